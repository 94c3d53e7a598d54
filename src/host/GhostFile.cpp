#include "host/GhostFile.hpp"

#include <bit>
#include <cstdint>
#include <cstring>

namespace rolvanes::host {

namespace {

constexpr char kHeader[] = "rolvanes-ghost 2\n";
constexpr std::size_t kHeaderSize = sizeof kHeader - 1;

void putWord(std::string& out, std::uint32_t w) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((w >> (8 * i)) & 0xff));
}

std::uint32_t getWord(const std::string& in, std::size_t at) {
    std::uint32_t w = 0;
    for (int i = 0; i < 4; ++i)
        w |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return w;
}

std::size_t sizeFor(std::size_t parts, std::size_t frames) {
    return kHeaderSize + 8 + parts * frames * 3 * 4;
}

}  // namespace

std::string GhostFile::encode(const runtime::PoseTrack& track) {
    const std::size_t frames = track.frames();
    std::string out(kHeader, kHeaderSize);
    out.reserve(sizeFor(static_cast<std::size_t>(track.parts), frames));
    putWord(out, static_cast<std::uint32_t>(track.parts));
    putWord(out, static_cast<std::uint32_t>(frames));
    const std::size_t values = frames * static_cast<std::size_t>(track.parts) * 3;
    for (std::size_t i = 0; i < values; ++i)
        putWord(out, std::bit_cast<std::uint32_t>(track.values[i]));
    return out;
}

std::optional<runtime::PoseTrack> GhostFile::decode(const std::string& bytes) {
    if (bytes.size() < kHeaderSize + 8 || bytes.compare(0, kHeaderSize, kHeader) != 0)
        return std::nullopt;
    const std::uint32_t parts = getWord(bytes, kHeaderSize);
    const std::uint32_t frames = getWord(bytes, kHeaderSize + 4);
    if (parts == 0 || parts > kMaxParts || frames > kMaxFrames) return std::nullopt;
    if (bytes.size() != sizeFor(parts, frames)) return std::nullopt;
    runtime::PoseTrack track;
    track.parts = static_cast<int>(parts);
    const std::size_t values = static_cast<std::size_t>(parts) * frames * 3;
    track.values.resize(values);
    for (std::size_t i = 0; i < values; ++i)
        track.values[i] = std::bit_cast<float>(getWord(bytes, kHeaderSize + 8 + i * 4));
    return track;
}

GhostFile::GhostFile(std::string path) : file_(std::move(path), sizeFor(kMaxParts, kMaxFrames)) {}

std::optional<runtime::PoseTrack> GhostFile::load() const {
    std::optional<runtime::PoseTrack> track;
    if (file_.path().empty()) return track;
    file_.load([&track](const std::string& bytes) {
        track = decode(bytes);
        return track.has_value();
    });
    return track;
}

PlayerFileSave GhostFile::save(const runtime::PoseTrack& track) const {
    if (track.parts <= 0 || track.parts > kMaxParts || track.frames() > kMaxFrames)
        return PlayerFileSave{"a ghost of " + std::to_string(track.frames()) + " frames of " +
                                  std::to_string(track.parts) + " parts is not kept",
                              0};
    // The newer best replaces whatever is there; a damaged file is still set aside first.
    return file_.update([](const std::string& bytes) { return decode(bytes).has_value(); },
                        [&track](const std::optional<std::string>&) { return encode(track); });
}

}  // namespace rolvanes::host
