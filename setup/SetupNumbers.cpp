/*
 * Changes the decimal mark of number texts, one at a time or across a document. The four text
 * functions hold the rules for each direction, and the document functions pass one of them to
 * everyText, which applies it to a copy. A text that parseNumber refuses under the mark in
 * question is returned unchanged.
 */
#include "setup/SetupNumbers.h"

#include "engine/NumberText.h"

#include <algorithm>

namespace zelmora::setup {

namespace {

// A number has at most one mark, so changing every `from` changes that one.
std::string withMark(std::string_view text, char from, char to) {
    std::string changed(text);
    std::replace(changed.begin(), changed.end(), from, to);
    return changed;
}

// Takes the document by value, so the caller's stays as it was. Names, channel codes, near-field
// indices and flags are not converted. A text field added to SetupDocument that holds a number
// must be added here, or it keeps its old mark in all four document conversions.
template <typename Convert> SetupDocument everyText(SetupDocument doc, Convert convert) {
    doc.lossPerDoubling = convert(doc.lossPerDoubling);
    for (SetupChannel& channel : doc.channels) {
        for (const Family family : kFamilies) {
            channel[family] = convert(channel[family]);
        }
    }
    for (SetupMeasurement& row : doc.measurements) {
        row.nearSpl = convert(row.nearSpl);
        row.spotSpl = convert(row.spotSpl);
    }
    if (doc.reportTarget) {
        doc.reportTarget->target = convert(doc.reportTarget->target);
        doc.reportTarget->safetyMargin = convert(doc.reportTarget->safetyMargin);
    }
    for (SetupHeight& height : doc.heights) {
        for (std::string* text : {&height.amp, &height.sen, &height.dis}) {
            *text = convert(*text);
        }
    }
    SetupSubwoofers& subs = doc.subwoofers;
    for (std::string* text : {&subs.roomGain, &subs.lfeTarget}) {
        *text = convert(*text);
    }
    for (SetupSubwoofer& unit : subs.units) {
        for (std::string* text : {&unit.amp, &unit.sen, &unit.maxSpl, &unit.dis}) {
            *text = convert(*text);
        }
    }
    return doc;
}

} // namespace

std::string fileNumberText(std::string_view text) {
    // The point is tried first, so a text that already reads as a number is left alone. "75,5"
    // fails with '.', reads with ',' and becomes "75.5"; a word fails both and stays.
    if (!parseNumber(text, '.') && parseNumber(text, ',')) {
        return withMark(text, ',', '.');
    }
    return std::string(text);
}

std::string fieldText(std::string_view fileText, char decimalMark) {
    // Two steps: an older file's "75,5" first becomes "75.5", then gets the user's mark. Under '.'
    // it stops at "75.5".
    std::string text = fileNumberText(fileText);
    if (decimalMark != '.' && parseNumber(text, '.')) {
        return withMark(text, '.', decimalMark);
    }
    return text;
}

std::string fileText(std::string_view fieldText, char decimalMark) {
    if (decimalMark != '.' && parseNumber(fieldText, decimalMark)) {
        return withMark(fieldText, decimalMark, '.');
    }
    return std::string(fieldText);
}

std::string typedText(std::string_view documentText, char decimalMark) {
    // Unlike fieldText, this does not go through fileNumberText: under '.' a held "75,5" stays
    // "75,5" instead of turning into a number the user did not type.
    if (decimalMark != '.' && parseNumber(documentText, '.')) {
        return withMark(documentText, '.', decimalMark);
    }
    return std::string(documentText);
}

SetupDocument documentAsTyped(const SetupDocument& doc, char decimalMark) {
    return everyText(
        doc, [decimalMark](const std::string& text) { return typedText(text, decimalMark); });
}

SetupDocument withDecimalPoints(const SetupDocument& fromFile) {
    return everyText(fromFile, [](const std::string& text) { return fileNumberText(text); });
}

SetupDocument documentForFields(const SetupDocument& fromFile, char decimalMark) {
    return everyText(
        fromFile, [decimalMark](const std::string& text) { return fieldText(text, decimalMark); });
}

SetupDocument documentForFile(const SetupDocument& fromFields, char decimalMark) {
    return everyText(
        fromFields, [decimalMark](const std::string& text) { return fileText(text, decimalMark); });
}

} // namespace zelmora::setup
