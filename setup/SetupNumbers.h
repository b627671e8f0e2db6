// The decimal mark of the numbers in a setup. A setup file and a
// SetupDocument write every number with "." so a file means the same on
// every machine; the windows show and take numbers with the user's mark.
// These convert at that edge. Only a text that reads as a number (by the
// engine's rules, parseNumber) changes, and then only in its mark: blanks,
// sign, leading zeros and exponent stay as typed, and a text that is not a
// number stays exactly as it is.
#pragma once

#include "setup/SetupDocument.h"

#include <string>
#include <string_view>

namespace zelmora::setup {

// A text of a setup file as it means a number: "75.5" stays, and "75,5" (a
// number only with a decimal comma, as versions before this one saved what
// was typed under a comma locale) becomes "75.5".
std::string fileNumberText(std::string_view text);

// A setup file's text as a field shows it to a user whose mark is
// `decimalMark`: "75.5" (or an older file's "75,5") shows as "75,5" under ','.
std::string fieldText(std::string_view fileText, char decimalMark);

// A field's text, typed with `decimalMark`, as the file keeps it: "75,5"
// under ',' becomes "75.5". Under ',' a "75.5" is not a number the window
// reads, so it stays as typed.
std::string fileText(std::string_view fieldText, char decimalMark);

// A document's text as a user whose mark is `decimalMark` would have typed
// it: a number written with "." gets `decimalMark`; every other text, an
// older file's "75,5" included, stays exactly as it is. For documents the
// program holds, whose numbers are all written with ".".
std::string typedText(std::string_view documentText, char decimalMark);

// The same for every text of a document (the loss, the channels' entries and
// the advanced window's readings); the rest is copied.
SetupDocument documentForFields(const SetupDocument& fromFile, char decimalMark);
SetupDocument documentForFile(const SetupDocument& fromFields, char decimalMark);
SetupDocument documentAsTyped(const SetupDocument& doc, char decimalMark);

// A document read from a file with every number as the current format
// writes it: fileNumberText() for every text.
SetupDocument withDecimalPoints(const SetupDocument& fromFile);

} // namespace zelmora::setup
