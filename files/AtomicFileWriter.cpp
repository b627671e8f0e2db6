#include "files/AtomicFileWriter.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <system_error>
#include <utility>
#include <vector>

namespace zelmora::files {

namespace {

// Tries this many names before giving up on finding a free one.
constexpr int kTemporaryNameAttempts = 100;

FileWriteError failure(const std::string& path, int error, std::string_view extra = {}) {
    std::string message = "cannot write '" + path + "': " + std::generic_category().message(error);
    message += extra;
    return FileWriteError{std::move(message)};
}

FileWriteError inPlace(FileWriteError error) {
    error.contentsInPlace = true;
    return error;
}

// The folder part and the name part of `path`: "a/b/c" gives "a/b" and "c";
// a path without "/" lies in ".".
std::pair<std::string, std::string> splitPath(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) {
        return {".", path};
    }
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// A name no one else is likely to use at the same moment; O_EXCL settles
// the rare clash. Hidden, so a file manager does not flash it.
std::string temporaryName(const std::string& folder, const std::string& name, int attempt) {
    static std::atomic<unsigned> counter{0};
    const auto tick = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    return folder + "/." + name + "." + std::to_string(getpid()) + "-" + std::to_string(counter++) +
           "-" + std::to_string((tick + attempt) % 1000000) + ".tmp";
}

// The process id in `entry` when it is one of this writer's temporaries
// for `name`, exactly ".NAME.PID-COUNTER-TICK.tmp" with three runs of
// digits; nothing for any other file.
std::optional<pid_t> temporaryOwner(std::string_view entry, const std::string& name) {
    const std::string prefix = "." + name + ".";
    constexpr std::string_view kSuffix = ".tmp";
    if (entry.size() <= prefix.size() + kSuffix.size() || !entry.starts_with(prefix) ||
        !entry.ends_with(kSuffix)) {
        return std::nullopt;
    }
    const std::string_view middle =
        entry.substr(prefix.size(), entry.size() - prefix.size() - kSuffix.size());
    int runs = 0;
    bool inRun = false;
    for (const char c : middle) {
        if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
            runs += inRun ? 0 : 1;
            inRun = true;
        } else if (c == '-' && inRun) {
            inRun = false;
        } else {
            return std::nullopt;
        }
    }
    const std::string_view pidText = middle.substr(0, middle.find('-'));
    if (runs != 3 || !inRun || pidText.size() > 9) {
        return std::nullopt;
    }
    return static_cast<pid_t>(std::stol(std::string(pidText)));
}

// Removes the temporaries an earlier save of `name` left behind when its
// process was killed. Only a temporary whose process is gone for certain
// goes (kill(pid, 0) answers ESRCH): one of this process, of a live
// process, or of another user's process (EPERM) may still be written.
void removeStaleTemporaries(const FileSystemCalls& calls, const std::string& folder,
                            const std::string& name) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return;
    }
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(dir)) {
        const auto owner = temporaryOwner(entry->d_name, name);
        if (owner && *owner > 0 && *owner != getpid() && ::kill(*owner, 0) != 0 && errno == ESRCH) {
            stale.push_back(folder + "/" + entry->d_name);
        }
    }
    ::closedir(dir);
    for (const std::string& path : stale) {
        // A folder where it cannot be removed keeps it; the save goes on.
        calls.unlink(path.c_str());
    }
}

// Writes all of `contents` to `fd`, continuing short writes. Returns 0 or
// the errno of the failure.
int writeAll(const FileSystemCalls& calls, int fd, std::string_view contents) {
    std::size_t written = 0;
    while (written < contents.size()) {
        const ssize_t n = calls.write(fd, contents.data() + written, contents.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (n == 0) {
            // A write that takes nothing and reports no error would repeat forever.
            return EIO;
        }
        written += static_cast<std::size_t>(n);
    }
    return 0;
}

// The file a symbolic link at `path` finally points to, so the link
// survives the rename; `path` itself when it is no link or leads nowhere.
std::string linkTarget(const FileSystemCalls& calls, const std::string& path) {
    struct stat info {};
    if (calls.lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
        return path;
    }
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) {
        return path;
    }
    std::string target = resolved;
    std::free(resolved);
    return target;
}

} // namespace

AtomicFileWriter::AtomicFileWriter(FileSystemCalls calls) : calls_(std::move(calls)) {}

std::optional<FileWriteError> AtomicFileWriter::writeInPlace(const std::string& path,
                                                             const std::string& target,
                                                             std::string_view contents) const {
    const int fd = calls_.open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC, 0);
    if (fd < 0) {
        return failure(path, errno);
    }
    if (const int error = writeAll(calls_, fd, contents)) {
        calls_.close(fd);
        return failure(path, error);
    }
    // Pipes and character devices cannot be synced (EINVAL); what they
    // took is delivered.
    if (calls_.fsync(fd) != 0 && errno != EINVAL) {
        const int error = errno;
        calls_.close(fd);
        return failure(path, error);
    }
    if (calls_.close(fd) != 0) {
        return failure(path, errno);
    }
    return std::nullopt;
}

std::optional<FileWriteError> AtomicFileWriter::write(const std::string& path,
                                                      std::string_view contents) const {
    if (splitPath(path).second.empty()) {
        return failure(path, EISDIR);
    }
    const std::string target = linkTarget(calls_, path);
    const auto [folder, name] = splitPath(target);
    if (name.empty() || name == "." || name == "..") {
        return failure(path, EISDIR);
    }

    // The old file's permissions carry over; a new file gets what any
    // program's new file gets, 0666 less the umask, which open() applies.
    struct stat old {};
    const bool exists = calls_.stat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        return writeInPlace(path, target, contents);
    }
    const bool replacing = exists;
    // Before the new temporary, so a disk that a killed save filled has its
    // room back for this one.
    removeStaleTemporaries(calls_, folder, name);

    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < kTemporaryNameAttempts && fd < 0; ++attempt) {
        temporary = temporaryName(folder, name, attempt);
        fd = calls_.open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            return failure(path, errno);
        }
    }
    if (fd < 0) {
        return failure(path, EEXIST);
    }

    // From here a failure closes (once) and removes the temporary, keeping
    // the first error.
    bool temporaryOpen = true;
    const auto abandon = [&](int error) {
        if (temporaryOpen) {
            calls_.close(fd);
        }
        calls_.unlink(temporary.c_str());
        return failure(path, error);
    };

    if (replacing && calls_.fchmod(fd, old.st_mode & 07777) != 0) {
        return abandon(errno);
    }
    if (const int error = writeAll(calls_, fd, contents)) {
        return abandon(error);
    }
    if (calls_.fsync(fd) != 0) {
        return abandon(errno);
    }
    temporaryOpen = false;
    // A file system may report a failed write only at close (NFS, quota).
    if (calls_.close(fd) != 0) {
        return abandon(errno);
    }
    if (calls_.rename(temporary.c_str(), target.c_str()) != 0) {
        return abandon(errno);
    }

    const int folderFd = calls_.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (folderFd < 0) {
        return inPlace(failure(path, errno, " (saved, but its folder could not be synced)"));
    }
    // Some file systems cannot sync a folder at all (EINVAL); their renames
    // are as durable as they get.
    const bool synced = calls_.fsync(folderFd) == 0 || errno == EINVAL;
    const int syncError = errno;
    calls_.close(folderFd);
    if (!synced) {
        return inPlace(failure(path, syncError, " (saved, but its folder could not be synced)"));
    }
    return std::nullopt;
}

} // namespace zelmora::files
