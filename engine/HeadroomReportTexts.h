// The headroom report's words, one set for every place that shows them: the
// report window's table and summary, the HTML and PDF reports it exports,
// and zelmora-calc's text output. The column titles, each channel's row, the
// line above the table and the mark standing in for a missing figure.
//
// Flow: headroomReport() -> these texts -> the window (as QString) or
// zelmora-calc (aligned in columns). Numbers are the report's own texts
// with the decimal mark the caller gives ('.' for zelmora-calc, the user's
// for the window); verdicts and reasons are the engine's words. Every text
// is UTF-8.
#pragma once

#include "engine/HeadroomReport.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zelmora {

// In each number column of a channel without figures: an em dash (U+2014),
// one character of three bytes.
inline constexpr char kNoFigureText[] = "\xE2\x80\x94";

// Channel, SPL, power, rating, margin, needed power, verdict.
inline constexpr std::size_t kHeadroomColumnCount = 7;

// Whether `column` (0 = Channel … kHeadroomColumnCount - 1 = Verdict) holds
// a number, or kNoFigureText in its place: every column but the first and
// the last.
constexpr bool isHeadroomNumberColumn(std::size_t column) {
    return column > 0 && column + 1 < kHeadroomColumnCount;
}

// "Channel", "SPL (dB)", … "Verdict": kHeadroomColumnCount titles.
std::vector<std::string> headroomColumnTitles();

// kHeadroomColumnCount texts: the channel code, its five numbers and its
// verdict; without figures, kNoFigureText for each number and the reason in
// place of the verdict.
std::vector<std::string> headroomRowTexts(const ChannelHeadroom& channel, char decimalMark);

// One line, no line end: target + safety margin, All Spkrs and the limiting
// channel ("none" when no channel limits).
std::string headroomSummaryText(const HeadroomReport& report, char decimalMark);

// An engine number text, written with ".", with `decimalMark` instead.
std::string withDecimalMark(std::string engineText, char decimalMark);

} // namespace zelmora
