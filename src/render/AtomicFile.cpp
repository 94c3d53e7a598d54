/*
 * Replaces a file's content in one step, so that a reader sees either the old file or the complete
 * new one. The path is first followed through symbolic links to a regular file or a free name; the
 * content then goes to a temporary file beside it, which gets its permissions, is flushed and
 * closed, and is last renamed over the target. A failure before the rename leaves the target as it
 * was, and the temporary file is removed. The public functions differ only in how they take the
 * content and what they return.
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

// Shared by the writer and isTemporaryFileName, so that the names made by one are recognised by
// the other.
constexpr std::string_view kTemporaryInfix = ".tmp-";
constexpr std::size_t kTemporaryRandom = 6;  // mkstemp's XXXXXX
// As the kernel's own limit on a path's links, so a loop of links ends the same way open() would.
constexpr int kMaxLinks = 40;

std::string reason(const std::string& path, const char* what, int err) {
    return "cannot write " + path + ": " + what + " (" + std::strerror(err) + ")";
}

// write() may take fewer bytes than asked, so the loop moves on by what was taken, and a call
// interrupted by a signal is tried again. On false, errno still holds the cause for the caller.
bool writeAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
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

// Keeps the slash so that a name can be appended directly: "a/b/c" gives "a/b/". A bare name gives
// an empty string, which leaves the result relative to the working directory.
std::string directoryOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    return path.substr(0, slash + 1);
}

std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

WriteResult writeResolved(const std::string& path,
                          const std::function<bool(const ByteSink&)>& produce) {
    if (path.empty()) return {"cannot write a file with an empty name", EINVAL};
    std::string refusal;
    const std::string target = resolveWriteTarget(path, refusal);
    // A refusal carries 0 as its error number, so failure has to be read from the text and not
    // from the number.
    if (!refusal.empty()) return {refusal, 0};
    // Placed in the target's own directory because rename() cannot move a file from one file
    // system to another.
    std::string pattern = target + std::string(kTemporaryInfix) + "XXXXXX";
    // mkostemp writes the chosen name over the X's, so it needs a writable, null-terminated
    // buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        int err = errno;
        return {reason(path, "cannot create a temporary file beside it", err), err};
    }
    const std::string tmp(name.data());

    int writeError = 0;
    // After the first failure the sink refuses everything, so the first errno is the one reported,
    // and no later piece is written after a gap.
    ByteSink sink = [&](const void* data, std::size_t size) {
        if (writeError != 0) return false;
        if (!writeAll(fd, data, size)) {
            writeError = errno;
            return false;
        }
        return true;
    };
    // Takes the error number as an argument, so it is read before close() and unlink() can change
    // errno.
    auto fail = [&](const char* what, int err) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return WriteResult{reason(path, what, err), err};
    };
    bool produced = produce(sink);
    // Tested before the producer's own result: a producer usually returns false because the sink
    // did, and the real cause, such as a full disk, should win over the general EIO. It also
    // catches a producer that ignored the sink's answer.
    if (writeError != 0) return fail("write failed", writeError);
    if (!produced) return fail("the content could not be produced", EIO);
    // mkstemp makes the file private; a replaced file keeps its permissions, a new one gets the
    // usual readable-by-all of a document (umask cannot be read without a process-wide race).
    struct stat old {};
    mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    // Done before the rename, so the file never appears under its final name with the temporary
    // file's private mode.
    if (::fchmod(fd, mode) != 0) return fail("cannot set permissions", errno);
    // The data must reach the disk before the name does; after a crash the target could otherwise
    // be an empty or partial file.
    if (::fsync(fd) != 0) return fail("flush failed", errno);
    // Does not go through fail(), which would close the descriptor a second time.
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        return {reason(path, "close failed", err), err};
    }
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        return {reason(path, "rename failed", err), err};
    }
    return {};
}

}  // namespace

// Renaming over a symbolic link would replace the link itself, so the links are followed by hand
// and the final path returned. Anything there other than a regular file is refused, since the
// rename would put a plain file in place of a device or pipe.
std::string resolveWriteTarget(const std::string& path, std::string& error) {
    std::string at = path;
    // Forty links can be followed, and the forty-first look must find something that is not a
    // link.
    for (int links = 0; links <= kMaxLinks; ++links) {
        struct stat st {};
        // A link to a missing file ends here too, so the file is created where the link points.
        if (::lstat(at.c_str(), &st) != 0) {
            // Missing (or unreachable): the write itself says which.
            return at;
        }
        if (S_ISREG(st.st_mode)) return at;
        if (!S_ISLNK(st.st_mode)) {
            error = "cannot write " + path + ": it is " + kindOf(st.st_mode) +
                    ", not a regular file; it is left as it is";
            return {};
        }
        // The spare byte shows truncation: if readlink fills the whole buffer, the link has grown
        // since lstat and is refused. Some file systems report size 0 for links, hence the 255.
        std::vector<char> buf(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
        ssize_t n = ::readlink(at.c_str(), buf.data(), buf.size());
        if (n < 0 || static_cast<std::size_t>(n) >= buf.size()) {
            error = "cannot write " + path + ": its link cannot be read";
            return {};
        }
        std::string link(buf.data(), static_cast<std::size_t>(n));
        // A relative link counts from the directory that holds it: "/a/b/link" pointing to "../c"
        // becomes "/a/b/../c".
        at = !link.empty() && link.front() == '/' ? link : directoryOf(at) + link;
    }
    error = "cannot write " + path + ": too many levels of symbolic links";
    return {};
}

std::string writeFileAtomically(const std::string& path,
                                const std::function<bool(const ByteSink&)>& produce) {
    return writeResolved(path, produce).error;
}

std::string writeFileAtomically(const std::string& path, std::string_view content) {
    return writeFileAtomicallyFor(path, content).error;
}

WriteResult writeFileAtomicallyFor(const std::string& path, std::string_view content) {
    return writeResolved(
        path, [content](const ByteSink& sink) { return sink(content.data(), content.size()); });
}

// Recognises what a write leaves behind if it is cut off before the rename, such as
// "level.json.tmp-a1B2c3". The name must be longer than the 11 characters of the suffix, so
// ".tmp-a1B2c3" alone does not count.
bool isTemporaryFileName(std::string_view name) {
    if (name.size() <= kTemporaryInfix.size() + kTemporaryRandom) return false;
    std::string_view tail = name.substr(name.size() - kTemporaryRandom);
    std::string_view infix = name.substr(name.size() - kTemporaryRandom - kTemporaryInfix.size(),
                                         kTemporaryInfix.size());
    if (infix != kTemporaryInfix) return false;
    for (char c : tail) {
        // Spelled out as ASCII ranges because isalnum depends on the locale.
        bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alnum) return false;
    }
    return true;
}

}  // namespace rolvanes::render
