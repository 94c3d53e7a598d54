// Writing a file so that it is either wholly the new content or not there at all.
//
// Snapshots, replays and reports are read by other tools (and by people) while a run may be killed
// at any moment; a half-written file there is worse than none. Content goes to a temporary file
// beside the target (same directory, so the final rename never crosses a file system), is flushed
// to disk, and only then renamed over the target. On failure the temporary file is removed and the
// target is left exactly as it was.
//
// What is at the path decides where the bytes go: a symlink is followed (to its final target, the
// temporary file beside that), so a linked file keeps being the one written; anything that is not
// a regular file (a device, a FIFO, a directory) is refused, never replaced; a missing path is
// created. Temporary files are named "<target>.tmp-XXXXXX"; one left by a killed writer is
// recognised by that name (isTemporaryFileName).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace rolvanes::render {

// Receives the bytes of the file, possibly in several pieces; returns false to abandon the write.
using ByteSink = std::function<bool(const void* data, std::size_t size)>;

// Why a write failed: a one-line reason that names the path ("" on success), and the errno behind
// it (0 when there is none, as for a path that is not a regular file).
struct WriteResult {
    std::string error;
    int errorNumber = 0;
    bool ok() const { return error.empty(); }
};

// The file a write to `path` lands in: `path` itself, or the final target of a symlink chain
// (relative links resolved from their own directory). Sets `error` (and returns "") when the
// target exists and is not a regular file, or the chain does not end.
std::string resolveWriteTarget(const std::string& path, std::string& error);

// Calls `produce` with a sink that writes into the temporary file, then commits it to `path`.
// Returns an empty string on success, otherwise a one-line reason that names the path.
// `produce` returns false if it could not produce the whole content; nothing is committed then.
std::string writeFileAtomically(const std::string& path,
                                const std::function<bool(const ByteSink&)>& produce);

// The same for content already in memory.
std::string writeFileAtomically(const std::string& path, std::string_view content);

// The same, with the errno of the failure for callers that tell the player why.
WriteResult writeFileAtomicallyFor(const std::string& path, std::string_view content);

// True for a name (no directory) of the form this writer gives its temporary files.
bool isTemporaryFileName(std::string_view name);

}  // namespace rolvanes::render
