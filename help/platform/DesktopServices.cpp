#include "help/platform/DesktopServices.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QOperatingSystemVersion>
#include <QUrlQuery>
#include <algorithm>

namespace zelmora::help {

FileSearchResult DesktopFileSearch::FindFirstFile(std::string_view path) {
    FileSearchResult result;
    QString text = QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()));
    if (text.isEmpty() || text.contains(QChar(u'\0'))) {
        result.badFileName = true;
        return result;
    }
    text.replace(u'\\', u'/');
    const QString cleaned = QDir::cleanPath(text);
    const QFileInfo info(cleaned);
    const QString name = info.fileName();
    if (name.contains(u'*') || name.contains(u'?')) {
        const QStringList matches = info.dir().entryList(
            {name}, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
        if (!matches.isEmpty()) {
            result.found = true;
            result.fileName = matches.front().toStdString();
        }
        return result;
    }
    if (info.exists()) {
        result.found = true;
        result.fileName = name.toStdString();
    }
    return result;
}

std::vector<std::string> DesktopFileSearch::namesIgnoringCase(std::string_view folder,
                                                              std::string_view name) {
    QString folderText = QString::fromUtf8(folder.data(), static_cast<qsizetype>(folder.size()));
    const QString wanted = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    std::vector<std::string> names;
    if (folderText.contains(QChar(u'\0')) || wanted.isEmpty()) {
        return names;
    }
    folderText.replace(u'\\', u'/');
    const QDir dir(folderText.isEmpty() ? QStringLiteral(".") : QDir::cleanPath(folderText));
    for (const QString& entry :
         dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)) {
        if (entry.compare(wanted, Qt::CaseInsensitive) == 0) {
            names.push_back(entry.toStdString());
        }
    }
    return names;
}

std::optional<OsVersionInfo> DesktopOsVersion::GetVersionEx() {
    const auto current = QOperatingSystemVersion::current();
    OsVersionInfo info;
    info.platformId = current.type() == QOperatingSystemVersion::Windows ? OsPlatformId::WindowsNt
                                                                         : OsPlatformId::NotWindows;
    info.majorVersion = static_cast<std::uint32_t>(std::max(0, current.majorVersion()));
    info.minorVersion = static_cast<std::uint32_t>(std::max(0, current.minorVersion()));
    return info;
}

ScreenPoint DesktopPointerPosition::GetCursorPos() {
    const QPoint position = QCursor::pos();
    return {position.x(), position.y()};
}

QUrl mailLinkForDesktop(const QUrl& link) {
    // An address that decodes to "…?attach=…" is cut there, so no mail
    // program can read a header out of it.
    QString addresses = link.path(QUrl::FullyDecoded);
    if (const qsizetype query = addresses.indexOf(u'?'); query >= 0) {
        addresses.truncate(query);
    }
    QUrlQuery kept;
    for (const auto& [key, value] : QUrlQuery(link).queryItems(QUrl::FullyDecoded)) {
        const QString header = key.toLower();
        if (header == QLatin1String("subject") || header == QLatin1String("body")) {
            kept.addQueryItem(header, value);
        }
    }
    QUrl safe;
    safe.setScheme(QStringLiteral("mailto"));
    safe.setPath(addresses, QUrl::DecodedMode);
    if (!kept.isEmpty()) {
        safe.setQuery(kept);
    }
    return safe;
}

std::string DesktopProgramFolder::path() {
    return QCoreApplication::applicationDirPath().toStdString();
}

} // namespace zelmora::help
