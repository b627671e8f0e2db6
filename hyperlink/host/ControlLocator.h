/*
 * ControlLocator.h - where a host looks for the library of a control class: the
 * program's own folder first, then the folders an installed program keeps its
 * private libraries in, then the class's registration record.
 *
 * locate() only looks; it loads nothing. Each place that holds the class gives a
 * candidate (library path and class identifier); each place that does not gives
 * a short reason, so the caller can say in one line why the control is missing.
 * A registered library is a candidate only as its real file (links resolved),
 * opened and checked (CheckedLibraryFile), to be loaded through that open file;
 * otherwise the reason names the file and what is wrong with it.
 */
#pragma once

#include "hyperlink/ControlAbi.h"
#include "hyperlink/host/CheckedLibraryFile.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace zelmora::hyperlink {

struct ControlCandidate {
    QString libraryPath;
    ZlGuid classId;
    QString origin; // "program folder", "installed folder" or "registration"
    // A registered library, opened and checked: it is loaded through this,
    // never by its path again. Null for the program's own folders.
    std::shared_ptr<const CheckedLibraryFile> checkedFile;
};

struct ControlSearch {
    std::vector<ControlCandidate> candidates; // in the order to try them
    QStringList misses;                       // why each place had nothing
};

struct ControlLocation {
    QString progId;
    QString libraryBaseName; // file name without platform prefix and suffix
    ZlGuid knownClassId;     // used for a library found beside the program
    QString programFolder;
    QStringList installedFolders; // looked in after the program folder, same class id
    QString registryFolder;
};

namespace ControlLocator {

ControlSearch locate(const ControlLocation& where);
// "Hyperlink" -> "libHyperlink.so" on this platform.
QString libraryFileName(const QString& baseName);

} // namespace ControlLocator

} // namespace zelmora::hyperlink
