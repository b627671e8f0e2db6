/*
 * CheckedLibraryFile.h - a library file named by a registration record, opened
 * and judged before anything of it is loaded.
 *
 * Loading runs a library's initialisers before any of its exports can be
 * checked, so a record, which only says where a library is, is trusted no
 * further than the file it names: a plain file of the user's own or of the
 * system's that nobody else can change, in folders nobody else can change
 * either (a folder others may write to lets them put another file in its
 * place; a sticky one, like /tmp, does not). The file is judged on the open
 * descriptor, and loaded through that same descriptor, so what was judged is
 * what runs, whatever is put at its path in between.
 */
#pragma once

#include <QString>

#include <memory>
#include <variant>

namespace zelmora::hyperlink {

class CheckedLibraryFile {
public:
    // `realPath` has its links resolved. The open, checked file, or why it
    // must not be loaded ("is writable by other users").
    static std::variant<std::shared_ptr<const CheckedLibraryFile>, QString>
    open(const QString& realPath);

    ~CheckedLibraryFile();
    CheckedLibraryFile(const CheckedLibraryFile&) = delete;
    CheckedLibraryFile& operator=(const CheckedLibraryFile&) = delete;

    // The name the dynamic loader opens this very file by, valid while this
    // object lives.
    QString loadName() const;

private:
    CheckedLibraryFile(int descriptor, QString realPath);

    int descriptor_;
    QString realPath_;
};

} // namespace zelmora::hyperlink
