// The main window's tooltips, in one table.
#pragma once

class QWidget;

namespace zelmora {
namespace MainWindowToolTips {

// Gives every field, selector and button of the main window its tip.
void apply(QWidget& window);

} // namespace MainWindowToolTips
} // namespace zelmora
