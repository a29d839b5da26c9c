/*
 * Replaces and reads whole files through POSIX calls, reporting failure as false plus a message. A
 * replacement runs in a fixed order: resolve a link, write a temporary, flush it, close it, ask
 * the caller's hook, rename, then sync the folder. Each step runs only if the earlier ones
 * succeeded, except the close, which releases the descriptor either way.
 */
#include "stage/core/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace stage {
namespace {
namespace fs = std::filesystem;

// Reads errno, so it must run before any other call that could change it, such as the close() on
// an error path.
std::string Why(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

bool WriteAll(int fd, const std::string& text, std::string& error) {
    size_t done = 0;
    while (done < text.size()) {
        // A write may take only part of the text: if 4 of 10 bytes go out, the next round starts
        // at offset 4 with 6 left.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of 0 bytes sets no errno, so one is supplied for the message.
            if (n == 0) errno = ENOSPC;
            error = Why("cannot write the file");
            return false;
        }
        done += size_t(n);
    }
    return true;
}

// The folder's entry of the rename reaches the disk too.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    // The rename has already happened by now, so a failure here is not reported.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool ReplaceFileContents(const std::string& path, const std::string& text, std::string& error,
                         const FileReplaceOptions& options) {
    fs::path target = fs::path(path);
    // rename() would replace the link itself, so the path is resolved first; a dangling link ends
    // in an error.
    if (struct stat link{}; ::lstat(target.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        std::error_code ec;
        target = fs::canonical(target, ec);
        if (ec) {
            error = "cannot follow the link: " + ec.message();
            return false;
        }
    }
    mode_t mode = 0644;
    if (struct stat st{}; ::stat(target.c_str(), &st) == 0) mode = st.st_mode & 07777;
    // Appended: GCC 12 misreads "." + std::string as overlapping copies (-Wrestrict).
    std::string tempName = ".";
    tempName.append(target.filename().string()).append(".").append(std::to_string(::getpid()));
    // For "a/b.json" and process 42 this is "a/.b.json.42.tmp". Sharing the target's folder keeps
    // the rename within one directory.
    const fs::path temp = target.parent_path() / (tempName + ".tmp");
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
        error = Why("cannot create a temporary file beside it");
        return false;
    }
    bool ok = WriteAll(fd, text, error);
    // Flushed before the rename, so that the final name does not reach the disk ahead of its
    // contents.
    if (ok && ::fsync(fd) != 0) {
        error = Why("cannot flush the file to the disk");
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        error = Why("cannot close the file");
        ok = false;
    }
    if (ok && options.beforeRename) ok = options.beforeRename(error);
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        error = Why("cannot replace the file");
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(target.parent_path());
    return true;
}

bool ReadWholeFile(const std::string& path, std::string& text, std::string& error) {
    // Non-blocking, so a FIFO or device cannot hold the reader; anything but a regular file
    // is refused.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = Why("cannot open the file");
        return false;
    }
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = "not a regular file";
        return false;
    }
    // Cleared only once the file is open and accepted; a read error further on leaves the part
    // read so far in it.
    text.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = Why("cannot read the file");
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        text.append(buffer, size_t(n));
    }
    ::close(fd);
    return true;
}

}  // namespace stage
