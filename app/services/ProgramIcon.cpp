#include "app/services/ProgramIcon.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QResource>

#include <cmath>
#include <cstring>

namespace zelmora {

QIcon programIcon() {
    QIcon icon;
    const QDir sizes(QStringLiteral(":/zelmora/icon"));
    for (const QString& name : sizes.entryList(QDir::Files)) {
        // Square pictures of bare premultiplied ARGB pixels (see tools/IconPixels.cpp).
        const QByteArray pixels = QResource(sizes.filePath(name)).uncompressedData();
        const int side = static_cast<int>(std::lround(std::sqrt(pixels.size() / 4.0)));
        if (side == 0 || qsizetype(side) * side * 4 != pixels.size()) {
            continue;
        }
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        std::memcpy(image.bits(), pixels.constData(), static_cast<size_t>(pixels.size()));
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace zelmora
