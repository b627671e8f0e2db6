// The POSIX calls AtomicFileWriter makes, as replaceable functions, so
// tests can make any one of them fail (a full disk, a failing fsync) and
// the program uses the real ones.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <functional>

namespace zelmora::files {

// Each function behaves as the POSIX call of its name: -1 and errno on failure.
struct FileSystemCalls {
    std::function<int(const char* path, int flags, mode_t mode)> open;
    std::function<ssize_t(int fd, const void* data, std::size_t size)> write;
    std::function<int(int fd)> fsync;
    std::function<int(int fd)> close;
    std::function<int(int fd, mode_t mode)> fchmod;
    std::function<int(const char* from, const char* to)> rename;
    std::function<int(const char* path)> unlink;
    std::function<int(const char* path, struct stat* info)> stat;
    std::function<int(const char* path, struct stat* info)> lstat;

    // The process's real calls.
    static FileSystemCalls posix();
};

} // namespace zelmora::files
