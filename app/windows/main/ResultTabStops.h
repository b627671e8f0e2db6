// Tab stops of the result area. Each column is as wide as the widest text it
// can hold in the result font (its title cells included, the longest
// numbers from the engine's patterns), so no field ever passes the next
// column's stop and pushes the rest of its line one column along.
//
// Flow: the main window asks for the columns of the list (with its header)
// and of the details pane, turns them into stops for the room its boxes
// give, and hands these to the boxes' text options and to the list's
// delegate. The texts themselves keep one TAB between fields.
#pragma once

#include <QFontMetricsF>
#include <QList>
#include <QStringList>
#include <QTextOption>

#include <vector>

namespace zelmora {

// For each field of a result line, its two header cells and the widest
// texts it can show.
std::vector<QStringList> resultLineColumns();
// For each field of a details pane line, its title and the widest texts it
// can show.
std::vector<QStringList> detailsColumns();

// Where each column after the first starts, in pixels from the left edge of
// the first: every column gets its widest text plus at least a blank's
// width, and what is left of `availableWidth` is shared out evenly between
// the gaps, so the columns spread over the box as the design draws them.
QList<qreal> columnStarts(const QFontMetricsF& metrics, const std::vector<QStringList>& columns,
                          qreal availableWidth);

// Left-aligned stops at `starts`; a line's stops count from where its text
// starts, in the text boxes as in the list's rows.
QList<QTextOption::Tab> tabStops(const QList<qreal>& starts);

} // namespace zelmora
