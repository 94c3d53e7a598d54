// The ghost of a level's fastest pass, one small binary file per level beside the progress file
// ("ghosts/levelN.ghost"): the header "rolvanes-ghost 2\n", the parts per frame and the frame
// count as two little-endian 32-bit words, then for every frame and part three little-endian
// 32-bit floats (the game's tank pose: each of its ten particles' place and a turn or flag). A
// pass of two minutes is about 430 kB.
//
// A file that is not exactly that (truncated, padded, a wrong header, too many frames) is set
// aside under a dated name like every damaged player file, and is replaced on the next best. So
// is a file of the first version, whose frames placed the parts of an older drawing.
#pragma once

#include <optional>
#include <string>

#include "host/PlayerFile.hpp"
#include "runtime/PlayerProgress.hpp"

namespace rolvanes::host {

class GhostFile {
  public:
    // Twenty minutes of play at 30 frames a second: far past any pass worth racing.
    static constexpr std::size_t kMaxFrames = 36000;
    static constexpr int kMaxParts = 64;

    static std::string encode(const runtime::PoseTrack& track);
    // The track in `bytes`, or none when they are not a ghost file.
    static std::optional<runtime::PoseTrack> decode(const std::string& bytes);

    explicit GhostFile(std::string path);

    std::optional<runtime::PoseTrack> load() const;
    PlayerFileSave save(const runtime::PoseTrack& track) const;

  private:
    PlayerFile file_;
};

}  // namespace rolvanes::host
