// A real full disk for a test: a small tmpfs mounted on a folder of the
// test's own, one old file put on it and the rest of its room taken by a
// filler, so the next write of even one byte fails with ENOSPC, as on a
// disk that is full. Mounting needs root (CAP_SYS_ADMIN); where it cannot
// mount, fill() says why and the test skips naming that reason.
#pragma once

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace zelmora::testing {

class FullDisk {
public:
    FullDisk() = default;
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    ~FullDisk() {
        if (mounted_) {
            ::umount2(folder_.c_str(), MNT_DETACH);
        }
    }

    // Mounts the disk on `folder` (made if missing), writes `oldContents` to
    // `fileName` on it and fills the rest. Empty on success, else why not.
    std::string fill(const std::string& folder, const std::string& fileName,
                     const std::string& oldContents) {
        folder_ = folder;
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
            return "cannot make " + folder + ": " + std::strerror(errno);
        }
        if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0) {
            return "a full disk is a tmpfs this test mounts, which needs root: " +
                   std::string(std::strerror(errno));
        }
        mounted_ = true;
        file_ = folder + "/" + fileName;
        if (!writeWhole(file_, oldContents)) {
            return "cannot write the old file: " + std::string(std::strerror(errno));
        }
        const int filler = ::open((folder + "/filler").c_str(), O_WRONLY | O_CREAT, 0600);
        if (filler < 0) {
            return "cannot make the filler: " + std::string(std::strerror(errno));
        }
        const std::vector<char> block(4096, 'x');
        std::size_t size = block.size();
        while (size > 0) {
            if (::write(filler, block.data(), size) < 0) {
                if (errno != ENOSPC) {
                    ::close(filler);
                    return "cannot fill the disk: " + std::string(std::strerror(errno));
                }
                // The last blocks may take less than a page.
                size /= 2;
            }
        }
        ::close(filler);
        return {};
    }

    // The old file's path.
    const std::string& file() const { return file_; }

private:
    static bool writeWhole(const std::string& path, const std::string& contents) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) {
            return false;
        }
        const bool written =
            ::write(fd, contents.data(), contents.size()) == static_cast<ssize_t>(contents.size());
        return ::close(fd) == 0 && written;
    }

    std::string folder_;
    std::string file_;
    bool mounted_ = false;
};

} // namespace zelmora::testing
