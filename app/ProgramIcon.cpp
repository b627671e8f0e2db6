#include "ProgramIcon.h"

#include <QDir>
#include <QImageReader>
#include <QPixmap>

namespace zelmora {

QIcon programIcon() {
    QIcon icon;
    const QDir sizes(QStringLiteral(":/zelmora/icon"));
    for (const QString& name : sizes.entryList(QDir::Files)) {
        QImageReader reader(sizes.filePath(name), "png");
        // Without this the reader asks every image plug-in whether it knows
        // the file before it tries its own PNG reader.
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (!image.isNull()) {
            icon.addPixmap(QPixmap::fromImage(image));
        }
    }
    return icon;
}

} // namespace zelmora
