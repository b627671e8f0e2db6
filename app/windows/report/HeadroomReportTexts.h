// The headroom report's texts as the window shows them and the exported
// report prints them: the column titles, each channel's row and the line
// above the table. Numbers carry the decimal mark given; the verdicts are
// the engine's own words.
#pragma once

#include "HeadroomReport.h"

#include <QString>
#include <QStringList>

namespace zelmora {

// Shown in each number column of a channel without figures.
inline const QString kNoFigureText = QStringLiteral("—");

QStringList headroomColumnTitles();

// Channel, SPL, power, rating, margin, needed power, verdict (or, without
// figures, the reason).
QStringList headroomRowTexts(const ChannelHeadroom& channel, char decimalMark);

// Target + margin, All Spkrs and the limiting channel.
QString headroomSummaryText(const HeadroomReport& report, char decimalMark);

// An engine number text ("." for the decimal mark) with `decimalMark`.
QString withDecimalMark(const std::string& engineText, char decimalMark);

} // namespace zelmora
