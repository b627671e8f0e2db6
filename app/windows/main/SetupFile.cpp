#include "app/windows/main/SetupFile.h"

#include "files/AtomicFileWriter.h"
#include "setup/SetupFileBytes.h"
#include "setup/SetupReader.h"
#include "setup/SetupWriter.h"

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
    auto bytes = setup::readSetupBytes(QFile::encodeName(path).toStdString());
    if (const auto* failure = std::get_if<setup::SetupBytesFailure>(&bytes)) {
        // The window has always named a folder in the toolkit's words.
        return notOpened(path, failure->problem == setup::SetupBytesProblem::Folder
                                   ? QStringLiteral("file to open is a directory")
                                   : QString::fromStdString(failure->reason));
    }
    auto read = setup::readSetupDocument(std::get<std::string>(bytes));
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
    const std::string text = setup::writeSetupDocument(doc);
    // A setup too large to be opened again is not saved at all.
    if (text.size() > setup::kMaxSetupBytes) {
        return SetupFileError{QStringLiteral("Saving the setup failed:\r\nit would be larger than "
                                             "a setup can be (more than 1 MiB); shorten the "
                                             "longest entries.")};
    }
    return writeTextFile(path, text, QStringLiteral("the setup"));
}

} // namespace zelmora
