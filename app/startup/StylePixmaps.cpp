#include "app/startup/StylePixmaps.h"

#include "app/startup/StylePictures.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPixmap>
#include <QPixmapCache>
#include <QString>

#include <cstring>

namespace zelmora {

namespace {

// The toolkit writes the numbers of its cache keys byte by byte from the
// least significant, low half-byte first.
template <class T> QString keyDigits(T value) {
    static constexpr char16_t kDigits[] = u"0123456789abcdef";
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    QString digits;
    for (unsigned char byte : bytes) {
        digits += QChar(kDigits[byte & 0xf]);
        digits += QChar(kDigits[byte >> 4]);
    }
    return digits;
}

// The key QPixmap::load() files a picture under: its path, its time and size,
// and the pixmap kind (0, an ordinary pixmap).
QString loadKey(const QFileInfo& file) {
    return QStringLiteral("qt_pixmap") + file.absoluteFilePath() +
           keyDigits(static_cast<quint32>(file.lastModified().toSecsSinceEpoch())) +
           keyDigits(static_cast<quint64>(file.size())) + keyDigits(quint32{0});
}

} // namespace

bool primeStylePixmaps() {
    const QFileInfo frame(stylePicturePath(QStringLiteral("fusion_groupbox")));
    const QImage copy = copiedStylePicture(QStringLiteral("fusion_groupbox"));
    const QImage image = copy.isNull() ? readStylePicture(QStringLiteral("fusion_groupbox")) : copy;
    if (!image.isNull()) {
        QPixmapCache::insert(loadKey(frame), QPixmap::fromImage(image));
    }
    return !copy.isNull();
}

} // namespace zelmora
