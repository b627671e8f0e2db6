#include "hyperlink/PointingHand.h"

#include <QPixmap>

#include <array>

namespace zelmora::hyperlink {

namespace {

// '.' transparent, 'K' outline, 'W' fill, 'G' shading between the fingers.
constexpr std::array<const char*, PointingHand::kSize> kRows = {
    "................................", //
    ".....KKK........................", //
    "....KWWWK.......................", //
    "....KWWWK.......................", //
    "....KWWWK.......................", //
    "....KWWWK.......................", //
    "....KWWWKKKK....................", //
    "....KWWWKWWWKKKK................", //
    "....KWWWKWWWKWWWKKK.............", //
    "....KWWWGWWWGWWWKWWK............", //
    ".KKKKWWWGWWWGWWWGWWK............", //
    "KWWWKWWWWWWWWWWWWWWK............", //
    "KWWWKWWWWWWWWWWWWWWK............", //
    ".KWWWWWWWWWWWWWWWWWK............", //
    "..KWWWWWWWWWWWWWWWWK............", //
    "..KWWWWWWWWWWWWWWWWK............", //
    "...KWWWWWWWWWWWWWWWK............", //
    "...KWWWWWWWWWWWWWWK.............", //
    "....KWWWWWWWWWWWWWK.............", //
    "....KWWWWWWWWWWWWWK.............", //
    ".....KWWWWWWWWWWWK..............", //
    ".....KWWWWWWWWWWWK..............", //
    ".....KKKKKKKKKKKKK..............", //
    "................................", //
    "................................", //
    "................................", //
    "................................", //
    "................................", //
    "................................", //
    "................................", //
    "................................", //
    "................................", //
};

// The classic 16-colour palette, with its first entry made transparent because
// a pointer image needs a see-through colour and black is used for the outline.
constexpr std::array<QRgb, 16> kPalette = {
    0x00000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
    0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF000000, 0xFFFFFFFF,
};

constexpr int kTransparent = 0;
constexpr int kGrey = 8;
constexpr int kBlack = 14;
constexpr int kWhite = 15;

int paletteIndex(char pixel) {
    switch (pixel) {
    case 'K':
        return kBlack;
    case 'W':
        return kWhite;
    case 'G':
        return kGrey;
    default:
        return kTransparent;
    }
}

} // namespace

QImage PointingHand::image() {
    QImage picture(kSize, kSize, QImage::Format_Indexed8);
    picture.setColorTable(QList<QRgb>(kPalette.begin(), kPalette.end()));
    for (int y = 0; y < kSize; ++y) {
        uchar* line = picture.scanLine(y);
        for (int x = 0; x < kSize; ++x)
            line[x] = static_cast<uchar>(paletteIndex(kRows[static_cast<std::size_t>(y)][x]));
    }
    return picture;
}

QCursor PointingHand::cursor() {
    return QCursor(QPixmap::fromImage(image()), kHotSpotX, kHotSpotY);
}

} // namespace zelmora::hyperlink
