/*
 * Builds a dark palette in three layers: shades derived from one grey, then the main roles, then
 * the disabled look. The order matters, because setColor() without a group writes the active,
 * inactive and disabled colours alike and would overwrite disabled ones set earlier.
 */
#include "app/controls/DarkPalette.h"

#include <QColor>

namespace zelmora {

QPalette darkPalette() {
    const QColor face(53, 53, 53);
    const QColor base(35, 35, 35);
    const QColor text(Qt::white);
    const QColor disabledText(127, 127, 127);
    // QPalette computes the roles not set below, such as the light and dark edges of frames, from
    // this button colour.
    QPalette palette(face);
    palette.setColor(QPalette::Window, face);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, face);
    palette.setColor(QPalette::ToolTipBase, base);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, disabledText);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, face);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, Qt::red);
    palette.setColor(QPalette::Link, QColor(42, 130, 218));
    palette.setColor(QPalette::Highlight, QColor(42, 130, 218));
    palette.setColor(QPalette::HighlightedText, Qt::black);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::Text, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, disabledText);
    // A disabled field takes the face colour, so it blends into the window instead of looking open
    // for entry.
    palette.setColor(QPalette::Disabled, QPalette::Base, face);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(80, 80, 80));
    palette.setColor(QPalette::Disabled, QPalette::HighlightedText, disabledText);
    return palette;
}

} // namespace zelmora
