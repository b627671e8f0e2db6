/*
 * Reads a whole setup into a string from a path or a stream, and gives back either the bytes or a
 * failure with its reason. Both ways use a buffer one byte longer than the limit, so a full buffer
 * means too much input. The path version checks the opened descriptor with fstat rather than the
 * path, so what is checked is what is read.
 */
#include "setup/SetupFileBytes.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace zelmora::setup {

namespace {

std::string systemReason(int error) {
    return std::generic_category().message(error);
}

SetupBytesFailure tooLarge() {
    return {SetupBytesProblem::TooLarge,
            "it is larger than a setup can be (more than 1 MiB); choose a setup file"};
}

// Closes the descriptor on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    // A copy would close the same descriptor a second time, perhaps after the number had been
    // given to another file.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

std::variant<std::string, SetupBytesFailure> readSetupBytes(const std::string& path) {
    // O_NONBLOCK: opening a pipe nobody writes to would wait for a writer.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) {
        return SetupBytesFailure{SetupBytesProblem::NotOpened, systemReason(errno)};
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
        return SetupBytesFailure{SetupBytesProblem::NotReadable, systemReason(errno)};
    }
    // Opening a folder for reading succeeds, so it has to be caught here; no call has failed,
    // hence the reason is made from EISDIR instead of errno.
    if (S_ISDIR(info.st_mode)) {
        return SetupBytesFailure{SetupBytesProblem::Folder, systemReason(EISDIR)};
    }
    if (!S_ISREG(info.st_mode)) {
        return SetupBytesFailure{SetupBytesProblem::NotAFile,
                                 "it is not a file but a device, a pipe or a socket; choose a "
                                 "setup file"};
    }
    if (info.st_size < 0 || static_cast<std::size_t>(info.st_size) > kMaxSetupBytes) {
        return tooLarge();
    }
    // One byte more than a setup may hold tells a file that grew since fstat.
    std::string bytes(kMaxSetupBytes + 1, '\0');
    std::size_t used = 0;
    // A read may return fewer bytes than asked for, so this goes on until the end of the file (0)
    // or a full buffer. A read interrupted by a signal is tried again.
    while (used < bytes.size()) {
        const ssize_t got = ::read(file.get(), bytes.data() + used, bytes.size() - used);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return SetupBytesFailure{SetupBytesProblem::NotReadable, systemReason(errno)};
        }
        if (got == 0) {
            break;
        }
        used += static_cast<std::size_t>(got);
    }
    if (used > kMaxSetupBytes) {
        return tooLarge();
    }
    bytes.resize(used);
    return bytes;
}

std::variant<std::string, SetupBytesFailure> readSetupBytes(std::istream& in) {
    std::string bytes(kMaxSetupBytes + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A setup shorter than the buffer also sets the stream's fail and end bits, so testing more
    // than bad() would refuse ordinary input.
    if (in.bad()) {
        return SetupBytesFailure{SetupBytesProblem::NotReadable, "the stream could not be read"};
    }
    const auto used = static_cast<std::size_t>(in.gcount());
    if (used > kMaxSetupBytes) {
        return tooLarge();
    }
    bytes.resize(used);
    return bytes;
}

} // namespace zelmora::setup
