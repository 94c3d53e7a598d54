/*
 * Replaces a file in one step, so that the path never shows half-written content. The producer
 * writes through a sink into a temporary file, which is given its permissions, flushed, closed and
 * finally renamed over the target. Both overloads return an empty string on success and a message
 * on failure.
 */
#include "render/AtomicFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace rolvanes::render {

namespace {

std::string reason(const std::string& path, const char* what, int err) {
    return "cannot write " + path + ": " + what + " (" + std::strerror(err) + ")";
}

bool writeAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        // A write may accept fewer bytes than asked, so the loop advances by n; an interrupted
        // call is simply retried.
        ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::string writeFileAtomically(const std::string& path,
                                const std::function<bool(const ByteSink&)>& produce) {
    if (path.empty()) return "cannot write a file with an empty name";
    // Staying in the target's directory keeps the final rename within one file system.
    std::string pattern = path + ".tmp-XXXXXX";
    // mkstemp overwrites the X characters in place and needs a writable, null-terminated buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) return reason(path, "cannot create a temporary file beside it", errno);
    const std::string tmp(name.data());

    int writeError = 0;
    ByteSink sink = [&](const void* data, std::size_t size) {
        // The first error sticks: later calls are refused, so a producer that ignores a false
        // result cannot leave a gap unnoticed.
        if (writeError != 0) return false;
        if (!writeAll(fd, data, size)) {
            writeError = errno;
            return false;
        }
        return true;
    };
    // The error code arrives by value, before close and unlink can change errno.
    auto fail = [&](const char* what, int err) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return reason(path, what, err);
    };
    bool produced = produce(sink);
    // Checked ahead of the producer's own result, so the message names the system error instead of
    // the generic EIO.
    if (writeError != 0) return fail("write failed", writeError);
    if (!produced) return fail("the content could not be produced", EIO);
    // mkstemp makes the file private; a replaced file keeps its permissions, a new one gets the
    // usual readable-by-all of a document (umask cannot be read without a process-wide race).
    struct stat old {};
    mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    if (::fchmod(fd, mode) != 0) return fail("cannot set permissions", errno);
    // Flushing before the rename keeps the new name from pointing at data not yet stored.
    if (::fsync(fd) != 0) return fail("flush failed", errno);
    // This path does not use fail, which would close the descriptor a second time.
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        return reason(path, "close failed", err);
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        return reason(path, "rename failed", err);
    }
    return {};
}

std::string writeFileAtomically(const std::string& path, std::string_view content) {
    return writeFileAtomically(
        path, [content](const ByteSink& sink) { return sink(content.data(), content.size()); });
}

}  // namespace rolvanes::render
