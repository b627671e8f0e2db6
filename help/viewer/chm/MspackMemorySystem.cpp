/*
 * Serves libmspack's file and memory calls through static hooks, which find the object they work
 * for in two ways. Opening a file and allocating take the thread's active object, set by a Scope;
 * the other file calls and freeBlock find their owner in the handle or block header made then.
 * Reads come from the help file with the overlay laid over them, while writes collect in one
 * buffer of the owner. Hooks report failure through their return value, null or -1.
 */
#include "help/viewer/chm/MspackMemorySystem.h"

#include <QFile>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

namespace zelmora::help {

struct MspackMemorySystem::Handle {
    MspackMemorySystem* owner;
    bool writes;
    // Every read handle has its own file and position: the library keeps
    // one open while it opens another to look something up.
    std::unique_ptr<QFile> input;
};

namespace {

// Each block the library allocates carries its owner and size in front, so
// freeBlock (which gets no system pointer) can give the bytes back to the budget.
struct alignas(std::max_align_t) BlockHeader {
    MspackMemorySystem* owner;
    std::size_t bytes;
};

} // namespace

MspackMemorySystem::MspackMemorySystem(QString filePath, std::size_t libraryBudgetBytes)
    : filePath_(std::move(filePath)), libraryBudgetBytes_(libraryBudgetBytes) {
    // The initialisers match mspack_system's members by position, so they must keep the order of
    // the library's struct; its last member has to be null.
    system_ = {&openFile, &closeFile, &readFile,  &writeFile, &seekFile, &tellFile,
               &message,  &allocate,  &freeBlock, &copyBytes, nullptr};
}

thread_local MspackMemorySystem* MspackMemorySystem::s_active = nullptr;

// Scopes nest: the former object is kept and comes back when this one ends, so they must end in
// reverse order on the thread that made them.
MspackMemorySystem::Scope::Scope(MspackMemorySystem& system)
    : previous_(std::exchange(s_active, &system)) {}

MspackMemorySystem::Scope::~Scope() {
    s_active = previous_;
}

bool MspackMemorySystem::libraryMatches() {
    int result = MSPACK_ERR_OK;
    MSPACK_SYS_SELFTEST(result);
    return result == MSPACK_ERR_OK;
}

void MspackMemorySystem::overlayInput(qint64 offset, QByteArray bytes) {
    overlayOffset_ = offset;
    overlay_ = std::move(bytes);
}

void MspackMemorySystem::startOutput(qint64 limitBytes) {
    output_.clear();
    outputLimit_ = limitBytes;
}

QByteArray MspackMemorySystem::takeOutput() {
    // With the limit back at 0 and the buffer empty, a write of even one byte fails until
    // startOutput is called again.
    outputLimit_ = 0;
    return std::exchange(output_, QByteArray());
}

MspackMemorySystem::Handle* MspackMemorySystem::handleOf(mspack_file* file) {
    return reinterpret_cast<Handle*>(file);
}

mspack_file* MspackMemorySystem::openFile(mspack_system*, const char* name, int mode) {
    MspackMemorySystem* owner = s_active;
    if (!owner || !name) {
        return nullptr;
    }
    if (mode == MSPACK_SYS_OPEN_READ && std::strcmp(name, kInputName) == 0) {
        auto input = std::make_unique<QFile>(owner->filePath_);
        if (!input->open(QIODevice::ReadOnly)) {
            return nullptr;
        }
        return reinterpret_cast<mspack_file*>(new Handle{owner, false, std::move(input)});
    }
    if (mode == MSPACK_SYS_OPEN_WRITE && std::strcmp(name, kOutputName) == 0) {
        // No file stands behind an output handle: input stays null, so reading and seeking must
        // check `writes` before they touch it. Opening does not empty the buffer; startOutput
        // does.
        return reinterpret_cast<mspack_file*>(new Handle{owner, true, nullptr});
    }
    return nullptr;
}

void MspackMemorySystem::closeFile(mspack_file* file) {
    delete handleOf(file);
}

int MspackMemorySystem::readFile(mspack_file* file, void* buffer, int bytes) {
    Handle* handle = handleOf(file);
    if (!handle || handle->writes || bytes < 0) {
        return -1;
    }
    const qint64 start = handle->input->pos();
    const qint64 got = handle->input->read(static_cast<char*>(buffer), bytes);
    const MspackMemorySystem* owner = handle->owner;
    if (got > 0 && !owner->overlay_.isEmpty()) {
        // Only the part where the bytes just read and the overlay meet is replaced. A read of 100
        // bytes at 50 with a 4-byte overlay at 96 gives from 96 and to 100, so 4 bytes go to
        // buffer + 46. Using `got` rather than `bytes` keeps the overlay from adding data past the
        // end of the file.
        const qint64 from = std::max(start, owner->overlayOffset_);
        const qint64 to = std::min(start + got, owner->overlayOffset_ + owner->overlay_.size());
        if (from < to) {
            std::memcpy(static_cast<char*>(buffer) + (from - start),
                        owner->overlay_.constData() + (from - owner->overlayOffset_),
                        static_cast<std::size_t>(to - from));
        }
    }
    return static_cast<int>(got);
}

int MspackMemorySystem::writeFile(mspack_file* file, void* buffer, int bytes) {
    Handle* handle = handleOf(file);
    if (!handle || !handle->writes || bytes < 0) {
        return -1;
    }
    MspackMemorySystem* owner = handle->owner;
    if (bytes > owner->outputLimit_ - owner->output_.size()) {
        return -1;
    }
    owner->output_.append(static_cast<const char*>(buffer), bytes);
    return bytes;
}

int MspackMemorySystem::seekFile(mspack_file* file, off_t offset, int mode) {
    Handle* handle = handleOf(file);
    if (!handle || handle->writes) {
        return -1;
    }
    qint64 base = 0;
    switch (mode) {
    case MSPACK_SYS_SEEK_START:
        break;
    case MSPACK_SYS_SEEK_CUR:
        base = handle->input->pos();
        break;
    case MSPACK_SYS_SEEK_END:
        base = handle->input->size();
        break;
    default:
        return -1;
    }
    // Offsets come straight from the file's headers and may be anything.
    qint64 target = 0;
    if (__builtin_add_overflow(base, static_cast<qint64>(offset), &target) || target < 0) {
        return -1;
    }
    return handle->input->seek(target) ? 0 : -1;
}

off_t MspackMemorySystem::tellFile(mspack_file* file) {
    Handle* handle = handleOf(file);
    if (!handle) {
        return -1;
    }
    // Writes only append, so the length collected so far is the output position.
    return handle->writes ? static_cast<off_t>(handle->owner->output_.size())
                          : static_cast<off_t>(handle->input->pos());
}

void MspackMemorySystem::message(mspack_file*, const char*, ...) {
    // The library's warnings name details of a damaged file; whether the
    // file can be used is decided from its results, not from these.
}

void* MspackMemorySystem::allocate(mspack_system*, std::size_t bytes) {
    MspackMemorySystem* owner = s_active;
    // Comparing with what is left, instead of adding first, keeps a huge request from wrapping
    // round; libraryBytes_ never exceeds the budget, so the subtraction cannot wrap either. The
    // block header is not counted.
    if (!owner || bytes > owner->libraryBudgetBytes_ - owner->libraryBytes_) {
        return nullptr;
    }
    void* block = std::malloc(sizeof(BlockHeader) + bytes);
    if (!block) {
        return nullptr;
    }
    owner->libraryBytes_ += bytes;
    auto* header = static_cast<BlockHeader*>(block);
    *header = {owner, bytes};
    // BlockHeader's alignment makes its size a multiple of the strictest one, so the address
    // behind it suits any ordinary type, as malloc's own does.
    return header + 1;
}

void MspackMemorySystem::freeBlock(void* block) {
    if (!block) {
        return;
    }
    BlockHeader* header = static_cast<BlockHeader*>(block) - 1;
    header->owner->libraryBytes_ -= header->bytes;
    std::free(header);
}

void MspackMemorySystem::copyBytes(void* source, void* destination, std::size_t bytes) {
    // The library's hook takes the source first, memcpy the destination.
    std::memcpy(destination, source, bytes);
}

} // namespace zelmora::help
