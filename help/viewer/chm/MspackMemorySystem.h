// The file and memory hooks libmspack runs on while it reads one compiled
// help file. The library reads the help file through a QFile, everything it
// unpacks lands in a byte buffer of this object instead of a file, and its
// working memory comes out of a fixed budget: a damaged or hostile file can
// neither make the library write anywhere nor allocate without bound.
//
// Data flow: the reader hands system() to mspack_create_chm_decompressor(),
// names the help file kInputName and the unpacked file kOutputName in the
// library's calls, and collects each unpacked file with startOutput() /
// takeOutput() around one extract call. Every call into the library runs
// inside a Scope of this object (see there why).
#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <mspack.h>

namespace zelmora::help {

class MspackMemorySystem {
public:
    // The names the library passes back to open(): the help file, and the
    // buffer an extract call writes to. Any other name fails to open.
    static constexpr char kInputName[] = "help file";
    static constexpr char kOutputName[] = "unpacked file";

    // `libraryBudgetBytes` bounds what the library may hold allocated at
    // once (its directory lists, chunk cache, decompression window).
    MspackMemorySystem(QString filePath, std::size_t libraryBudgetBytes);
    MspackMemorySystem(const MspackMemorySystem&) = delete;
    MspackMemorySystem& operator=(const MspackMemorySystem&) = delete;

    // What the library's constructors take; valid as long as this object.
    mspack_system* system() { return &system_; }

    // Makes this object the one the library's calls on this thread work
    // for, until the scope ends. The library copies the system structure
    // for its decompressor and calls the copy, so a hook cannot tell its
    // owner from the pointer it is given.
    class Scope {
    public:
        explicit Scope(MspackMemorySystem& system);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        MspackMemorySystem* previous_;
    };

    // The library reads `bytes` at `offset` of the help file in place of what
    // the file holds there: a reader can mend a header detail the library
    // is stricter about than the format's users.
    void overlayInput(qint64 offset, QByteArray bytes);

    // The next writes to kOutputName collect here, at most `limitBytes` in
    // all; a write that would go beyond fails, which ends the extraction.
    void startOutput(qint64 limitBytes);
    QByteArray takeOutput();

    // True when libmspack was built with the same file-offset size as this
    // program; the library must not be used otherwise.
    static bool libraryMatches();

private:
    struct Handle;

    static Handle* handleOf(mspack_file* file);
    static mspack_file* openFile(mspack_system* self, const char* name, int mode);
    static void closeFile(mspack_file* file);
    static int readFile(mspack_file* file, void* buffer, int bytes);
    static int writeFile(mspack_file* file, void* buffer, int bytes);
    static int seekFile(mspack_file* file, off_t offset, int mode);
    static off_t tellFile(mspack_file* file);
    static void message(mspack_file* file, const char* format, ...);
    static void* allocate(mspack_system* self, std::size_t bytes);
    static void freeBlock(void* block);
    static void copyBytes(void* source, void* destination, std::size_t bytes);

    static thread_local MspackMemorySystem* s_active;

    mspack_system system_;
    QString filePath_;
    qint64 overlayOffset_ = 0;
    QByteArray overlay_;
    std::size_t libraryBudgetBytes_;
    std::size_t libraryBytes_ = 0;
    QByteArray output_;
    qint64 outputLimit_ = 0;
};

} // namespace zelmora::help
