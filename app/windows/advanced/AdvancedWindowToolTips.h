// The advanced window's tooltips, in one table.
#pragma once

class QWidget;

namespace zelmora {
namespace AdvancedWindowToolTips {

// Gives every field, selector, check box and button of the advanced window
// its tip.
void apply(QWidget& window);

} // namespace AdvancedWindowToolTips
} // namespace zelmora
