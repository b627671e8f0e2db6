// The desktop's save dialog offering one or more file types: the path the
// user chose, with the suffix it will be written under, and which type it
// is. Save As offers one type; the program's exports offer several.
//
// An export's format follows the name: a name ending in a suffix of one of
// the offered types is that type, whichever type the dialog's list shows,
// as a user who types "plot.svg" means a drawing; any other name gets the
// chosen type's suffix and is written as that type (finalExportName, the
// one rule every export keeps).
//
// The suffix is added inside the dialog step, and the question whether to
// replace an existing file is asked here, about the name that will be
// written: typing "setup" where "setup.json" exists asks about
// "setup.json". The dialog itself is told not to ask, as Qt's and the
// desktops' dialogs ask about the name as typed (or about none).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace zelmora {

struct FileType {
    QString description; // as the dialog lists it, e.g. "Web page"
    // Without the dot, e.g. "html", "htm"; the first is the one a name is
    // given.
    QStringList suffixes;

    // The dialog's filter: "Web page (*.html *.htm)".
    QString filter() const;
};

struct SavedFile {
    QString path;
    qsizetype type = 0; // index into the types offered
};

// Save As: the name as the user gave it, with the type's suffix when it has
// none. None when the user cancels. `type` has at least one suffix.
std::optional<SavedFile> chooseFileToSave(QWidget& owner, const QString& title,
                                          const QString& suggested, const FileType& type);

// An export: the name and the type its suffix names (finalExportName). None
// when the user cancels. `types` is not empty; the first is chosen at the
// start.
std::optional<SavedFile> chooseExportFile(QWidget& owner, const QString& title,
                                          const QString& suggested, const QList<FileType>& types);

// What a name a dialog returned becomes: the path written, its type among
// those offered, and whether the user must be asked before it is replaced,
// which is when a file of that name exists.
struct SaveName {
    QString path;
    qsizetype type = 0;
    bool askBeforeReplacing = false;
};
// For Save As: the suffix added when the name has none.
SaveName finalSaveName(const QString& chosen, const QString& suffix);
// For an export: the type whose suffix the name ends in, in any case
// ("Plot.SVG"); else the chosen type, its first suffix added ("results.txt"
// becomes "results.txt.csv", "Home 5.1" "Home 5.1.pdf").
SaveName finalExportName(const QString& chosen, const QList<FileType>& types, qsizetype chosenType);

// `path` with `suffix` added when its name has none (an empty path stays
// empty).
QString withSuffix(const QString& path, const QString& suffix);

} // namespace zelmora
