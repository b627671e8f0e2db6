// Tooltips: what a control means, in a home-theatre owner's words, with its
// unit and the values that make sense. Each window keeps its tips in one
// table of its own (MainWindowToolTips, AdvancedWindowToolTips,
// ReportWindowToolTips), applied once its controls exist; a field's
// accessible description stays its unit, which the tip only repeats.
#pragma once

#include "engine/ChannelSet.h"

#include <QString>

class QWidget;

namespace zelmora {
namespace ToolTips {

// A tip of one control, found by its object name.
struct Tip {
    const char* objectName;
    const char* text;
};

// Gives the control of `window` named `objectName` its tip, wrapped to a
// few lines, and the tip as its accessible description when it has none;
// false when the window has no such control.
bool set(QWidget& window, const QString& objectName, const QString& text);

// A channel as a tip names it: "the left front (LF)".
QString channelWords(Channel channel);

} // namespace ToolTips
} // namespace zelmora
