// Loads one of the program's private libraries (the plot, printing, the help
// viewer): looked
// for folder by folder, the first one that loads and answers this build's
// interface version wins. A library that is missing, cannot be loaded, is
// another library or belongs to another version gives no entry point and a
// sentence saying why, ready to show to the user.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace zelmora::loader {

struct PrivateLibraryEntry {
    // The library's name, version and entry functions, and what it gives
    // the user, as the sentence names it ("The plot", "The help viewer").
    QString fileName;
    const char* versionFunction = nullptr;
    int version = 0;
    const char* entryFunction = nullptr;
    QString feature;
};

struct PrivateLibraryLoad {
    QFunctionPointer entry = nullptr;
    QString error;
};

// Once loaded, a library stays for the rest of the run.
PrivateLibraryLoad loadPrivateLibrary(const QStringList& folders,
                                      const PrivateLibraryEntry& wanted);

} // namespace zelmora::loader
