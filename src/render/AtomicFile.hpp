// Writing a file so that it is either wholly the new content or not there at all.
//
// Snapshots, replays and reports are read by other tools (and by people) while a run may be killed
// at any moment; a half-written file there is worse than none. Content goes to a temporary file
// beside the target (same directory, so the final rename never crosses a file system), is flushed
// to disk, and only then renamed over the target. On failure the temporary file is removed and the
// target is left exactly as it was.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace rolvanes::render {

// Receives the bytes of the file, possibly in several pieces; returns false to abandon the write.
using ByteSink = std::function<bool(const void* data, std::size_t size)>;

// Calls `produce` with a sink that writes into the temporary file, then commits it to `path`.
// Returns an empty string on success, otherwise a one-line reason that names the path.
// `produce` returns false if it could not produce the whole content; nothing is committed then.
std::string writeFileAtomically(const std::string& path,
                                const std::function<bool(const ByteSink&)>& produce);

// The same for content already in memory.
std::string writeFileAtomically(const std::string& path, std::string_view content);

}  // namespace rolvanes::render
