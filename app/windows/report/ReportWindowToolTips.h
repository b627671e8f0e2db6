// The headroom report window's tooltips, in one table.
#pragma once

class QWidget;

namespace zelmora {
namespace ReportWindowToolTips {

// Gives every field and button of the headroom report window its tip.
void apply(QWidget& window);

} // namespace ReportWindowToolTips
} // namespace zelmora
