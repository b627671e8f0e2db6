/*
 * Fills each replaceable function with a lambda that forwards its arguments to the real POSIX call
 * and hands back its result, leaving errno as that call set it.
 */
#include "files/FileSystemCalls.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace zelmora::files {

FileSystemCalls FileSystemCalls::posix() {
    FileSystemCalls calls;
    // The leading :: is needed: inside this member function a plain open or write would name the
    // std::function field instead.
    calls.open = [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); };
    calls.write = [](int fd, const void* data, std::size_t size) {
        return ::write(fd, data, size);
    };
    calls.fsync = [](int fd) { return ::fsync(fd); };
    calls.close = [](int fd) { return ::close(fd); };
    calls.fchmod = [](int fd, mode_t mode) { return ::fchmod(fd, mode); };
    calls.rename = [](const char* from, const char* to) { return ::rename(from, to); };
    calls.unlink = [](const char* path) { return ::unlink(path); };
    calls.stat = [](const char* path, struct stat* info) { return ::stat(path, info); };
    calls.lstat = [](const char* path, struct stat* info) { return ::lstat(path, info); };
    return calls;
}

} // namespace zelmora::files
