#include "app/controls/ReadableColours.h"

#include <algorithm>
#include <cmath>

namespace zelmora {

namespace {

double linearChannel(double value) {
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

bool reads(const QColor& text, const QColor& background) {
    return contrastRatio(text, background) >= kReadableContrast;
}

} // namespace

double relativeLuminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * linearChannel(rgb.redF()) + 0.7152 * linearChannel(rgb.greenF()) +
           0.0722 * linearChannel(rgb.blueF());
}

double contrastRatio(const QColor& first, const QColor& second) {
    const double a = relativeLuminance(first);
    const double b = relativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor readableOn(const QColor& background, const QColor& preferred) {
    if (reads(preferred, background)) {
        return preferred;
    }
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return contrastRatio(white, background) >= contrastRatio(black, background) ? white : black;
}

QPalette linkLinePalette(const QPalette& palette, const QColor& linkColour) {
    // Decided on the active colours, so the line does not change its look
    // while its window is disabled.
    QPalette line = palette;
    const QColor face = palette.color(QPalette::Active, QPalette::Button);
    const QColor text = palette.color(QPalette::Active, QPalette::Text);
    if (reads(linkColour, face) && reads(text, face)) {
        line.setColor(QPalette::Base, face);
        return line;
    }
    QColor background = palette.color(QPalette::Active, QPalette::ButtonText);
    if (!reads(linkColour, background)) {
        background = QColor(Qt::white);
    }
    line.setColor(QPalette::Base, background);
    line.setColor(QPalette::Text, readableOn(background, face));
    return line;
}

} // namespace zelmora
