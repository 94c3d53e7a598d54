// The one way the game reads and writes the files it keeps for the player (the high-score table
// now; settings, progress and ghosts as they come), and the checked read behind every file an
// option names.
//
// Reading takes regular files only, opened without blocking (a named pipe at the path must not
// hang the game before its window is up) and never past a size cap (a link to /dev/zero must not
// eat the memory). A player's file that cannot be used (too large, or content its owner rejects)
// is set aside as "NAME.damaged-YYYYMMDD-HHMMSS" (with "-2", "-3" … when that name is taken; none
// is ever overwritten) and a fresh one begins. A path that is not a regular file is left alone:
// it is not ours to move, and nothing is written to it.
//
// Writing goes through render's atomic writer (temporary file beside the target, fsync, rename;
// symlinks followed). A change is a read-merge-write under an advisory lock (flock on
// "NAME.lock" beside the target), re-reading the file under the lock, so two instances of the
// game each keep what the other wrote. The game never stops because of a file: every failure is
// a debug-log line and a result the caller can show.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace rolvanes::host {

struct FileRead {
    enum class Kind { Read, Missing, NotRegular, TooLarge, Unreadable };
    Kind kind = Kind::Missing;
    std::string content;  // for Read
    std::string error;    // one line naming the path, for all but Read and Missing
    bool ok() const { return kind == Kind::Read; }
};

// Reads a regular file of at most `maxBytes` bytes (symlinks followed).
FileRead readRegularFile(const std::string& path, std::size_t maxBytes);

// Moves a damaged file aside under a dated name of its own. Returns the new name, or "" (with
// the reason in `error`) when it could not be moved.
std::string setAside(const std::string& path, std::string& error);

// Removes the atomic writer's temporary files ("NAME.tmp-XXXXXX") in `directory` that were last
// changed more than `age` ago: what a killed writer left behind. A writer of another running
// instance finishes well within that age. Returns how many were removed.
int removeStaleTemporaryFiles(const std::string& directory,
                              std::chrono::seconds age = std::chrono::seconds(60));

struct PlayerFileSave {
    std::string error;    // "" when written
    int errorNumber = 0;  // the errno behind `error`, 0 when there is none
    bool ok() const { return error.empty(); }
    // The cause in a player's words ("disk full"), or "" when there is no short way to say it.
    std::string forPlayer() const;
};

class PlayerFile {
  public:
    // Reads `text` into the owner's state; false when the text is not a valid file of its kind.
    using Parse = std::function<bool(const std::string& text)>;
    // Given what is on disk now (none: missing or set aside), the full new content to write.
    using Merge = std::function<std::string(const std::optional<std::string>& current)>;

    PlayerFile(std::string path, std::size_t maxBytes);

    const std::string& path() const { return path_; }

    // Reads the file into the owner through `parse`. Missing: false, nothing logged. Too large or
    // rejected by `parse`: set aside, false. Not a regular file or unreadable: logged, false.
    bool load(const Parse& parse) const;

    // Locked read-merge-write. The current content goes through the same checks as load()
    // (so a damaged file is set aside, and `merge` sees none), then `merge` makes the new
    // content, which is written atomically. The directory is created when missing.
    PlayerFileSave update(const Parse& parse, const Merge& merge) const;

  private:
    std::optional<std::string> readChecked(const Parse& parse) const;
    std::optional<std::string> checked(FileRead read, const Parse& parse) const;

    std::string path_;
    std::size_t maxBytes_;
};

}  // namespace rolvanes::host
