// Where the program finds the files it ships with: the help file and the
// folders that may hold its private libraries (the link control's, the
// plot's).
//
// A build tree and a copied program folder keep everything beside the
// program; an installed program keeps the help file in <prefix>/share/zelmora
// and the libraries in <prefix>/<libdir>/zelmora. Both layouts are answered from
// the program's own folder: the beside-the-program place first, then the
// installed one, reached through paths relative to the program's folder that
// the build derives from the install directories. No environment variable
// takes part, so an installed program behaves the same for every user.
#pragma once

#include <QString>
#include <QStringList>

namespace zelmora {

class InstallLayout {
public:
    explicit InstallLayout(QString programFolder);

    // The layout around the running program's folder.
    static InstallLayout ofThisProgram();

    const QString& programFolder() const { return programFolder_; }

    // The help file beside the program when it is there, else the installed
    // one when that is there. When neither exists, the one beside the
    // program: the help's missing-file warning then names the first place
    // looked at, as it did before there was an installed layout.
    QString helpFile() const;

    // The folders to look for a private library in, in order: the
    // program's folder, then the installed library folder. Whether the
    // library is really there is its loader's question.
    QStringList privateLibraryFolders() const;

private:
    QString installedFolder(const char* relativeToProgram) const;

    QString programFolder_;
};

} // namespace zelmora
