// The desktop's save dialog offering one or more file types: the path the
// user chose, always with the chosen type's suffix, and which type it is.
// Shared by Save As and the program's export dialogs.
//
// The suffix is added inside the dialog step, and the question whether to
// replace an existing file is asked here, about the name that will be
// written: typing "setup" where "setup.json" exists asks about
// "setup.json". The dialog itself is told not to ask, as Qt's and the
// desktops' dialogs ask about the name as typed (or about none).
#pragma once

#include <QList>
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
    qsizetype type = 0; // index into the types offered
};

// None when the user cancels. `types` is not empty; the first is chosen at
// the start.
std::optional<SavedFile> chooseFileToSave(QWidget& owner, const QString& title,
                                          const QString& suggested, const QList<FileType>& types);

// What a name a dialog returned becomes: the path written, with the
// suffix when the name has none, and whether the user must be asked before
// it is replaced, which is when a file of that name exists.
struct SaveName {
    QString path;
    bool askBeforeReplacing = false;
};
SaveName finalSaveName(const QString& chosen, const QString& suffix);

// `path` with `suffix` added when its name has none (an empty path stays
// empty).
QString withSuffix(const QString& path, const QString& suffix);

} // namespace zelmora
