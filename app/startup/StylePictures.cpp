/*
 * Finds a style picture by its stem, first among the pixels built into the program and then in the
 * toolkit's own PNG resource. A null image from copiedStylePicture() is what sends stylePicture()
 * on to readStylePicture().
 */
#include "app/startup/StylePictures.h"

#include "StylePixels.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QResource>

namespace zelmora {

QString stylePicturePath(const QString& stem) {
    return QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1.png").arg(stem);
}

QImage copiedStylePicture(const QString& stem) {
    for (const stylepixels::Copy& copy : stylepixels::kCopies) {
        if (stem != QLatin1String(copy.name)) {
            continue;
        }
        const QFileInfo source(stylePicturePath(stem));
        if (source.size() != copy.sourceBytes ||
            source.lastModified().toSecsSinceEpoch() != copy.sourceSeconds) {
            return {};
        }
        const QResource pixels(QStringLiteral(":/zelmora/style/%1.argb32").arg(stem));
        // Four bytes a pixel with no padding: a picture 16 wide and 16 high has 64 bytes a line
        // and must be 1024 bytes long. Compressed or shorter data would make QImage read wrong
        // pixels or past the end.
        const qint64 bytesPerLine = qint64(copy.width) * 4;
        if (!pixels.isValid() || pixels.compressionAlgorithm() != QResource::NoCompression ||
            pixels.size() != bytesPerLine * copy.height) {
            return {};
        }
        // This constructor copies nothing; the const data makes QImage detach before any write.
        return QImage(pixels.data(), copy.width, copy.height, bytesPerLine,
                      QImage::Format_ARGB32_Premultiplied);
    }
    return {};
}

QImage readStylePicture(const QString& stem) {
    QImageReader reader(stylePicturePath(stem), "png");
    // Without this the reader asks every plug-in before its own PNG reader.
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QImage stylePicture(const QString& stem) {
    QImage copy = copiedStylePicture(stem);
    return copy.isNull() ? readStylePicture(stem) : copy;
}

} // namespace zelmora
