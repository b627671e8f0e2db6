#include "SetupFile.h"

#include "AtomicFileWriter.h"
#include "SetupReader.h"
#include "SetupWriter.h"

#include <QDir>
#include <QFile>

namespace zelmora {

namespace {

QString shownPath(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// The library's reasons are sentence tails ("channels.CF.amp must be ...");
// some end with their own full stop.
QString sentence(QString reason) {
    if (!reason.endsWith(QLatin1Char('.'))) {
        reason += QLatin1Char('.');
    }
    return reason;
}

SetupFileError notOpened(const QString& path, const QString& reason) {
    return {QStringLiteral("The setup \"%1\" could not be opened:\r\n%2")
                .arg(shownPath(path), sentence(reason))};
}

} // namespace

std::variant<setup::SetupDocument, SetupFileError> readSetupFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return notOpened(path, file.errorString());
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        // A folder opens but cannot be read.
        return notOpened(path, file.errorString());
    }
    auto read = setup::readSetupDocument(bytes.toStdString());
    if (const auto* error = std::get_if<setup::SetupError>(&read)) {
        return notOpened(path, QString::fromStdString(error->message));
    }
    return std::get<setup::SetupDocument>(std::move(read));
}

std::optional<SetupFileError> writeTextFile(const QString& path, std::string_view contents,
                                            const QString& what) {
    const files::AtomicFileWriter writer;
    const auto failure = writer.write(QFile::encodeName(path).toStdString(), contents);
    if (!failure) {
        return std::nullopt;
    }
    return SetupFileError{QStringLiteral("Saving %1 failed:\r\n%2")
                              .arg(what, sentence(QString::fromStdString(failure->message)))};
}

std::optional<SetupFileError> writeSetupFile(const QString& path, const setup::SetupDocument& doc) {
    return writeTextFile(path, setup::writeSetupDocument(doc), QStringLiteral("the setup"));
}

} // namespace zelmora
