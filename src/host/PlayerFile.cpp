/*
 * Reads, checks and rewrites small files kept for the player, handing failures back as values.
 * Both load() and update() read through readRegularFile() and then checked(), which runs the
 * owner's parser and moves a rejected or oversized file out of the way. When it can get the lock,
 * update() holds it from before the read until after the write, so the merge works on content no
 * other instance is changing. The parsed state lives with the owner's callbacks; PlayerFile itself
 * keeps just the path and the size cap.
 */
#include "host/PlayerFile.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "render/AtomicFile.hpp"
#include "runtime/Trace.hpp"

namespace rolvanes::host {

namespace {

std::string because(int err) {
    return std::string(" (") + std::strerror(err) + ")";
}

// Closes a descriptor on every way out.
struct Descriptor {
    // -1 stands for no descriptor, so a failed open leaves nothing to close.
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// Local time to the second, as in 20261223-101500. Two calls within one second give the same
// stamp, which is why setAside() adds a counter.
std::string dateStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// Renames `from` to `to` only if `to` does not exist, atomically where the file system allows it.
int renameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // Just these two errors lead to the fallback below; others, EEXIST among them, go straight to
    // the caller.
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without the flag: a hard link cannot replace anything either.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return 0;
    }
    // link() also reports a taken name as EEXIST, so setAside() needs a single test for both ways.
    return errno;
}

}  // namespace

FileRead readRegularFile(const std::string& path, std::size_t maxBytes) {
    FileRead result;
    Descriptor file;
    file.fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (file.fd < 0) {
        int err = errno;
        // Missing is kept apart because update() writes a new file in that case, but refuses to
        // write over one it could not read.
        result.kind = err == ENOENT ? FileRead::Kind::Missing : FileRead::Kind::Unreadable;
        if (err != ENOENT) result.error = "cannot read " + path + because(err);
        return result;
    }
    struct stat st {};
    // Asks the open descriptor, not the path, so the file checked is the file read even if the
    // path is replaced in between.
    if (::fstat(file.fd, &st) != 0) {
        result.kind = FileRead::Kind::Unreadable;
        result.error = "cannot read " + path + because(errno);
        return result;
    }
    if (!S_ISREG(st.st_mode)) {
        result.kind = FileRead::Kind::NotRegular;
        result.error = "cannot read " + path + ": it is " +
                       (S_ISDIR(st.st_mode) ? "a directory" : "not a regular file");
        return result;
    }
    auto tooLarge = [&] {
        result.kind = FileRead::Kind::TooLarge;
        result.content.clear();
        result.error =
            "cannot read " + path + ": it is larger than " + std::to_string(maxBytes) + " bytes";
        return result;
    };
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return tooLarge();
    // The size can still change under us; the cap holds for what is actually read.
    result.content.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t got = 0;
    for (;;) {
        // The buffer starts one byte larger than the reported size: a file of 100 bytes fills 100
        // of 101, and the next read returns 0 without growing it. A full buffer means the file has
        // grown. It is then enlarged to at most maxBytes + 1, since one byte over the cap is
        // enough to refuse the file.
        if (got == result.content.size()) {
            if (got > maxBytes) return tooLarge();
            result.content.resize(std::min(maxBytes + 1, got * 2 + 4096));
        }
        ssize_t n = ::read(file.fd, result.content.data() + got, result.content.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            result.kind = FileRead::Kind::Unreadable;
            result.content.clear();
            result.error = "cannot read " + path + because(errno);
            return result;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got > maxBytes) return tooLarge();
    // Cuts off the unused tail, which resize() had filled with zero bytes.
    result.content.resize(got);
    result.kind = FileRead::Kind::Read;
    return result;
}

std::string setAside(const std::string& path, std::string& error) {
    const std::string base = path + ".damaged-" + dateStamp();
    // Tries "NAME.damaged-20261223-101500", then the same with "-2", "-3" and so on. Only a taken
    // name moves the counter on; another error ends the search, as a new name would not cure it.
    for (long n = 1;; ++n) {
        std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
        int err = renameNoReplace(path, aside);
        if (err == 0) return aside;
        if (err != EEXIST) {
            error = "cannot move " + path + " aside" + because(err);
            return {};
        }
    }
}

int removeStaleTemporaryFiles(const std::string& directory, std::chrono::seconds age) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::directory_iterator it(directory, ec);
    // A directory that is not there yet, or cannot be opened, counts as nothing to remove.
    if (ec) return 0;
    const std::time_t before = std::time(nullptr) - static_cast<std::time_t>(age.count());
    int removed = 0;
    // On an error increment(ec) makes the iterator the end iterator, so the loop stops instead of
    // throwing.
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (!render::isTemporaryFileName(it->path().filename().string())) continue;
        const std::string path = it->path().string();
        struct stat st {};
        // Our writer only ever leaves regular files; anything else of that name is not ours.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        // With an age of 60 seconds, a file changed 30 seconds ago stays, as its writer may still
        // be at work.
        if (st.st_mtime > before) continue;
        if (::unlink(path.c_str()) == 0) {
            ++removed;
            runtime::trace("files: removed " + path + ", left by an interrupted write");
        }
    }
    return removed;
}

PlayerFile::PlayerFile(std::string path, std::size_t maxBytes)
    : path_(std::move(path)), maxBytes_(maxBytes) {}

std::optional<std::string> PlayerFile::readChecked(const Parse& parse) const {
    return checked(readRegularFile(path_, maxBytes_), parse);
}

std::optional<std::string> PlayerFile::checked(FileRead read, const Parse& parse) const {
    if (read.kind == FileRead::Kind::Missing) return std::nullopt;
    // `parse` runs only on a complete read and fills the owner's state as it goes, so a returned
    // value also means that the owner has taken the content in.
    if (read.ok() && parse(read.content)) return std::move(read.content);
    if (read.kind == FileRead::Kind::NotRegular || read.kind == FileRead::Kind::Unreadable) {
        runtime::trace("files: " + read.error + "; it is left as it is");
        return std::nullopt;
    }
    // Too large or not what it should be: kept for whoever wants to look, and a fresh one begins.
    std::string why;
    // Aims the rename at the file a symlink leads to rather than at the link. Without a resolved
    // target the path itself is tried.
    std::string target = render::resolveWriteTarget(path_, why);
    if (target.empty()) target = path_;
    std::string aside = setAside(target, why);
    if (aside.empty())
        runtime::trace("files: " + path_ + " is damaged and could not be moved aside: " + why +
                       "; a fresh one begins");
    else
        runtime::trace("files: " + path_ + " is damaged; kept as " + aside +
                       ", a fresh one begins");
    return std::nullopt;
}

bool PlayerFile::load(const Parse& parse) const {
    if (path_.empty()) return false;
    return readChecked(parse).has_value();
}

PlayerFileSave PlayerFile::update(const Parse& parse, const Merge& merge) const {
    if (path_.empty()) return {"no file to write to", 0};
    std::string refusal;
    // The lock, the read and the write all use the resolved target, so two instances reaching one
    // file through different links still share a lock.
    const std::string target = render::resolveWriteTarget(path_, refusal);
    if (!refusal.empty()) {
        runtime::trace("files: " + refusal);
        return {refusal, 0};
    }
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(target).parent_path(), ec);
    if (ec) {
        std::string why = "cannot create the directory of " + path_ + ": " + ec.message();
        runtime::trace("files: " + why);
        return {why, ec.value()};
    }
    // The lock file stays: removing it would let a third instance lock a new file while the
    // second still holds the old one.
    Descriptor lock;
    lock.fd = ::open((target + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
    if (lock.fd < 0) {
        runtime::trace("files: cannot open the lock file of " + path_ + because(errno) +
                       "; writing without it");
    } else {
        // A signal can interrupt the wait, hence the retry. The lock is released when `lock`
        // closes on return, after the write.
        while (::flock(lock.fd, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    FileRead now = readRegularFile(target, maxBytes_);
    if (now.kind == FileRead::Kind::Unreadable || now.kind == FileRead::Kind::NotRegular) {
        // What could not be read is not replaced blindly.
        runtime::trace("files: " + now.error + "; not written");
        return {now.error, 0};
    }
    // checked() finishes before `merge` is called, so `merge` may use what `parse` has just
    // stored.
    std::string content = merge(checked(std::move(now), parse));
    render::WriteResult written = render::writeFileAtomicallyFor(target, content);
    if (!written.ok()) runtime::trace("files: " + written.error);
    return {written.error, written.errorNumber};
}

std::string PlayerFileSave::forPlayer() const {
    // Zero and unlisted errors give an empty string; callers then show their message without a
    // cause.
    switch (errorNumber) {
        case ENOSPC:
        case EDQUOT:
            return "disk full";
        case EROFS:
            return "the disk is read-only";
        case EACCES:
        case EPERM:
            return "no permission";
        default:
            return {};
    }
}

}  // namespace rolvanes::host
