#include "app/services/SaveFileChoice.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include <algorithm>
#include <functional>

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

SaveName asked(const QString& path, qsizetype type) {
    return {path, type, !path.isEmpty() && QFileInfo::exists(path)};
}

// The dialog, shown again after a "No" to the question; `name` decides what
// a returned name and the chosen type become.
std::optional<SavedFile>
runSaveDialog(QWidget& owner, const QString& title, const QString& suggested,
              const QList<FileType>& types,
              const std::function<SaveName(const QString& chosen, qsizetype type)>& name) {
    QFileDialog dialog(&owner, title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    QStringList filters;
    for (const FileType& type : types) {
        filters.append(type.filter());
    }
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.front());
    // The default suffix follows the type, so the dialog itself returns the
    // name that will be written where it can.
    dialog.setDefaultSuffix(types.front().suffixes.front());
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, &types, &filters](const QString& filter) {
                         const qsizetype index = filters.indexOf(filter);
                         if (index >= 0) {
                             dialog.setDefaultSuffix(types[index].suffixes.front());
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
        const SaveName final = name(dialog.selectedFiles().front(), type);
        if (!final.askBeforeReplacing || replaceConfirmed(owner, title, final.path)) {
            return SavedFile{final.path, final.type};
        }
        // "No": back to the dialog with the name the question was about.
        dialog.selectFile(QFileInfo(final.path).fileName());
    }
}

} // namespace

QString FileType::filter() const {
    QStringList patterns;
    for (const QString& suffix : suffixes) {
        patterns.append(QStringLiteral("*.") + suffix);
    }
    return QStringLiteral("%1 (%2)").arg(description, patterns.join(QLatin1Char(' ')));
}

QString withSuffix(const QString& path, const QString& suffix) {
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty()) {
        return path;
    }
    return path + QLatin1Char('.') + suffix;
}

SaveName finalSaveName(const QString& chosen, const QString& suffix) {
    return asked(withSuffix(chosen, suffix), 0);
}

SaveName finalExportName(const QString& chosen, const QList<FileType>& types,
                         qsizetype chosenType) {
    if (chosen.isEmpty()) {
        return asked(chosen, chosenType);
    }
    // QFileInfo's suffix is what follows the name's last dot, so
    // "report.final.pdf" is a PDF and "Home 5.1" has none of ours.
    const QString typed = QFileInfo(chosen).suffix();
    const auto named = std::find_if(types.begin(), types.end(), [&typed](const FileType& type) {
        return type.suffixes.contains(typed, Qt::CaseInsensitive);
    });
    if (!typed.isEmpty() && named != types.end()) {
        return asked(chosen, named - types.begin());
    }
    return asked(chosen + QLatin1Char('.') + types[chosenType].suffixes.front(), chosenType);
}

std::optional<SavedFile> chooseFileToSave(QWidget& owner, const QString& title,
                                          const QString& suggested, const FileType& type) {
    return runSaveDialog(owner, title, suggested, {type},
                         [&type](const QString& chosen, qsizetype) {
                             return finalSaveName(chosen, type.suffixes.front());
                         });
}

std::optional<SavedFile> chooseExportFile(QWidget& owner, const QString& title,
                                          const QString& suggested, const QList<FileType>& types) {
    return runSaveDialog(owner, title, suggested, types,
                         [&types](const QString& chosen, qsizetype type) {
                             return finalExportName(chosen, types, type);
                         });
}

} // namespace zelmora
