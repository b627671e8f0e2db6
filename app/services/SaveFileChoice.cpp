#include "app/services/SaveFileChoice.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include <algorithm>

namespace zelmora {

namespace {

// Asked in the words of Qt's own dialog, which the desktop's users know.
bool replaceConfirmed(QWidget& parent, const QString& title, const QString& path) {
    return QMessageBox::warning(&parent, title,
                                QFileDialog::tr("%1 already exists.\nDo you want to replace it?")
                                    .arg(QFileInfo(path).fileName()),
                                QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No) == QMessageBox::Yes;
}

} // namespace

QString withSuffix(const QString& path, const QString& suffix) {
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty()) {
        return path;
    }
    return path + QLatin1Char('.') + suffix;
}

SaveName finalSaveName(const QString& chosen, const QString& suffix) {
    const QString path = withSuffix(chosen, suffix);
    return {path, !path.isEmpty() && QFileInfo::exists(path)};
}

std::optional<SavedFile> chooseFileToSave(QWidget& owner, const QString& title,
                                          const QString& suggested, const QList<FileType>& types) {
    QFileDialog dialog(&owner, title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    QStringList filters;
    for (const FileType& type : types) {
        filters.append(type.filter);
    }
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(types.front().filter);
    // The default suffix follows the type, so the dialog itself returns the
    // name that will be written where it can.
    dialog.setDefaultSuffix(types.front().suffix);
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, &types](const QString& filter) {
                         const qsizetype index = dialog.nameFilters().indexOf(filter);
                         if (index >= 0) {
                             dialog.setDefaultSuffix(types[index].suffix);
                         }
                     });
    const QFileInfo suggestion(suggested);
    if (!suggested.isEmpty()) {
        dialog.setDirectory(suggestion.absolutePath());
        dialog.selectFile(suggestion.fileName());
    }
    for (;;) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return std::nullopt;
        }
        const qsizetype type = std::max<qsizetype>(0, filters.indexOf(dialog.selectedNameFilter()));
        const SaveName name = finalSaveName(dialog.selectedFiles().front(), types[type].suffix);
        if (!name.askBeforeReplacing || replaceConfirmed(owner, title, name.path)) {
            return SavedFile{name.path, type};
        }
        // "No": back to the dialog with the name the question was about.
        dialog.selectFile(QFileInfo(name.path).fileName());
    }
}

} // namespace zelmora
