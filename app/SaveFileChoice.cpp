#include "SaveFileChoice.h"

#include <QFileDialog>
#include <QFileInfo>

namespace zelmora {

// The dialog does not add the suffix of the chosen filter on every desktop;
// a name without one gets it, so the file opens in the right program.
QString withSuffix(const QString& path, const QString& suffix) {
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty()) {
        return path;
    }
    return path + QLatin1Char('.') + suffix;
}

std::optional<SavedFile> chooseFileToSave(QWidget& owner, const QString& title,
                                          const QString& suggested, const FileType& first,
                                          const FileType& second) {
    QString filter = first.filter;
    const QString path = QFileDialog::getSaveFileName(
        &owner, title, suggested, first.filter + QStringLiteral(";;") + second.filter, &filter);
    if (path.isEmpty()) {
        return std::nullopt;
    }
    const bool secondType = filter == second.filter;
    return SavedFile{withSuffix(path, secondType ? second.suffix : first.suffix), secondType};
}

} // namespace zelmora
