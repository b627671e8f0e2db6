/*
 * Chooses text and background colours by measured contrast, keeping the wanted colour while it
 * reaches kReadableContrast and falling back to black, white or another palette colour when it
 * does not.
 */
#include "app/controls/ReadableColours.h"

#include <algorithm>
#include <cmath>

namespace zelmora {

namespace {

bool reads(const QColor& text, const QColor& background) {
    return contrastRatio(text, background) >= kReadableContrast;
}

} // namespace

QColor readableOn(const QColor& background, const QColor& preferred) {
    if (reads(preferred, background)) {
        return preferred;
    }
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    // The two ratios multiply to 21, so the better one is at least about 4.58 and passes 4.5 on
    // any opaque background.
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
    // Only the link is tested here, since its colour is fixed; the text colour is fitted to the
    // chosen background below.
    if (!reads(linkColour, background)) {
        background = QColor(Qt::white);
    }
    line.setColor(QPalette::Base, background);
    line.setColor(QPalette::Text, readableOn(background, face));
    return line;
}

} // namespace zelmora
