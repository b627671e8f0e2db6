// The desktop's save dialog offering two file types: the path the user
// chose, with the chosen type's suffix when the name has none, and which
// of the two types it is. Shared by the program's export dialogs.
#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace zelmora {

struct FileType {
    QString filter; // as the dialog lists it, e.g. "PNG image (*.png)"
    QString suffix; // added to a name without one, e.g. "png"
};

struct SavedFile {
    QString path;
    bool secondType = false;
};

// None when the user cancels.
std::optional<SavedFile> chooseFileToSave(QWidget& owner, const QString& title,
                                          const QString& suggested, const FileType& first,
                                          const FileType& second);

// `path` with `suffix` added when its name has none (an empty path stays
// empty).
QString withSuffix(const QString& path, const QString& suffix);

} // namespace zelmora
