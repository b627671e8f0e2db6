#include "hyperlink/host/ControlLocator.h"

#include "hyperlink/ControlRegistration.h"
#include "hyperlink/host/CheckedLibraryFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include <optional>

namespace zelmora::hyperlink {

namespace {

std::optional<ZlGuid> guidFromText(const QString& text) {
    const QUuid uuid(text);
    if (uuid.isNull())
        return std::nullopt;
    ZlGuid guid{uuid.data1, uuid.data2, uuid.data3, {}};
    for (int i = 0; i < 8; ++i)
        guid.data4[i] = uuid.data4[i];
    return guid;
}

} // namespace

QString ControlLocator::libraryFileName(const QString& baseName) {
#if defined(Q_OS_WIN)
    return baseName + QStringLiteral(".dll");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("lib") + baseName + QStringLiteral(".dylib");
#else
    return QStringLiteral("lib") + baseName + QStringLiteral(".so");
#endif
}

ControlSearch ControlLocator::locate(const ControlLocation& where) {
    namespace R = ControlRegistration;
    ControlSearch search;

    const QString beside =
        QDir(where.programFolder).filePath(libraryFileName(where.libraryBaseName));
    if (QFileInfo::exists(beside))
        search.candidates.push_back(
            {beside, where.knownClassId, QStringLiteral("program folder"), nullptr});
    else
        search.misses
            << QStringLiteral("no %1 in the program folder").arg(QDir::toNativeSeparators(beside));

    // An installed program keeps the library apart from the program, in a
    // folder of its own package; that copy is as much ours as one beside it.
    for (const QString& folder : where.installedFolders) {
        const QString installed = QDir(folder).filePath(libraryFileName(where.libraryBaseName));
        if (QFileInfo::exists(installed))
            search.candidates.push_back(
                {installed, where.knownClassId, QStringLiteral("installed folder"), nullptr});
        else
            search.misses << QStringLiteral("no %1 in the installed folder")
                                 .arg(QDir::toNativeSeparators(installed));
    }

    const QString recordPath = R::registrationFile(where.registryFolder, where.progId);
    QFile record(recordPath);
    if (!record.open(QIODevice::ReadOnly)) {
        search.misses
            << QStringLiteral("not registered (no %1)").arg(QDir::toNativeSeparators(recordPath));
        return search;
    }
    const QJsonObject fields = QJsonDocument::fromJson(record.readAll()).object();
    const QString progId = fields.value(QLatin1String(R::kKeyProgId)).toString();
    const auto classId = guidFromText(fields.value(QLatin1String(R::kKeyClassId)).toString());
    const QString libraryPath = fields.value(QLatin1String(R::kKeyLibraryPath)).toString();
    if (progId != where.progId || !classId || libraryPath.isEmpty()) {
        search.misses << QStringLiteral("registration %1 is damaged")
                             .arg(QDir::toNativeSeparators(recordPath));
        return search;
    }
    if (!QFileInfo::exists(libraryPath)) {
        search.misses << QStringLiteral("registered library %1 is missing")
                             .arg(QDir::toNativeSeparators(libraryPath));
        return search;
    }
    // The file is judged and loaded by its real path, so a link cannot be
    // turned elsewhere between the two.
    const QString realPath = QFileInfo(libraryPath).canonicalFilePath();
    // The same file found twice is tried once.
    for (const ControlCandidate& found : search.candidates) {
        if (QFileInfo(found.libraryPath).canonicalFilePath() == realPath)
            return search;
    }
    auto checked = CheckedLibraryFile::open(realPath);
    if (const auto* refusal = std::get_if<QString>(&checked)) {
        search.misses << QStringLiteral("%1 %2; not loading it")
                             .arg(QDir::toNativeSeparators(realPath), *refusal);
        return search;
    }
    search.candidates.push_back(
        {realPath, *classId, QStringLiteral("registration"),
         std::get<std::shared_ptr<const CheckedLibraryFile>>(std::move(checked))});
    return search;
}

} // namespace zelmora::hyperlink
