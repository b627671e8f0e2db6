#include "hyperlink/Registration.h"

#include "files/AtomicFileWriter.h"
#include "hyperlink/ControlRegistration.h"
#include "hyperlink/HyperlinkIdentity.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <string_view>

namespace zelmora::hyperlink {

ZlResult Registration::registerHyperlink(const QString& registryFolder,
                                         const QString& libraryPath) {
    namespace R = ControlRegistration;
    if (registryFolder.isEmpty() || libraryPath.isEmpty() || !QDir().mkpath(registryFolder))
        return ZL_E_REGISTRATIONFAILED;

    QJsonObject record;
    record[QLatin1String(R::kKeyProgId)] = QStringLiteral(ZL_HYPERLINK_PROGID);
    record[QLatin1String(R::kKeyClassName)] = QStringLiteral(ZL_HYPERLINK_CLASS_NAME);
    record[QLatin1String(R::kKeyClassId)] = R::guidText(ZL_CLSID_Hyperlink);
    record[QLatin1String(R::kKeyInterfaceId)] = R::guidText(ZL_IID__Hyperlink);
    record[QLatin1String(R::kKeyEventInterfaceId)] = R::guidText(ZL_DIID___Hyperlink);
    record[QLatin1String(R::kKeyTypeLibraryId)] = R::guidText(ZL_LIBID_Tarvik);
    record[QLatin1String(R::kKeyTypeLibraryName)] = QStringLiteral(ZL_HYPERLINK_TYPELIB_NAME);
    record[QLatin1String(R::kKeyTypeLibraryVersion)] =
        QStringLiteral("%1.%2").arg(ZL_HYPERLINK_TYPELIB_MAJOR).arg(ZL_HYPERLINK_TYPELIB_MINOR);
    record[QLatin1String(R::kKeyMiscStatus)] = ZL_HYPERLINK_MISC_STATUS;
    record[QLatin1String(R::kKeyLibraryPath)] = QDir::cleanPath(QDir(libraryPath).absolutePath());

    // Written whole or not at all, so a host never reads half a record.
    const QByteArray bytes = QJsonDocument(record).toJson();
    const QString path = R::registrationFile(registryFolder, QStringLiteral(ZL_HYPERLINK_PROGID));
    const auto failure = files::AtomicFileWriter().write(
        QFile::encodeName(path).toStdString(),
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    return !failure || failure->contentsInPlace ? ZL_S_OK : ZL_E_REGISTRATIONFAILED;
}

ZlResult Registration::unregisterHyperlink(const QString& registryFolder) {
    namespace R = ControlRegistration;
    const QString path = R::registrationFile(registryFolder, QStringLiteral(ZL_HYPERLINK_PROGID));
    QFile file(path);
    if (!file.exists())
        return ZL_S_OK;
    if (file.open(QIODevice::ReadOnly)) {
        const QJsonObject record = QJsonDocument::fromJson(file.readAll()).object();
        file.close();
        const QString classId = record.value(QLatin1String(R::kKeyClassId)).toString();
        if (!classId.isEmpty() && classId != R::guidText(ZL_CLSID_Hyperlink))
            return ZL_S_OK;
    }
    return QFile::remove(path) ? ZL_S_OK : ZL_E_REGISTRATIONFAILED;
}

} // namespace zelmora::hyperlink
