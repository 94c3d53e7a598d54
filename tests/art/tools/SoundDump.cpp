// Writes every synthesized sound as a WAV file, and how long each took to make, so the sounds can
// be listened to and their cost watched while they are being tuned; and WorstOverlaps.wav, the
// loudest moments of play mixed as the game mixes them (what the mix tests measure).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "art/sounds/SoundArt.hpp"
#include "art/sounds/Sounds.hpp"
#include "runtime/AudioMixer.hpp"
#include "support/WorstOverlaps.hpp"

namespace {

// False when the file could not be written whole.
bool writeWav(const std::string& path, const rolvanes::art::sounds::Pcm& pcm, int channels = 1) {
    // Binary mode keeps sample bytes that equal a newline from being translated on platforms that
    // do so. If the open fails, the writes do nothing and the stream stays failed until the
    // return.
    std::ofstream f(path, std::ios::binary);
    // Both helpers write the value's bytes as they lie in memory. WAV fields are little-endian, so
    // the header comes out right on a little-endian host.
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    // Two bytes per sample, with stereo counted over both channels because pcm is interleaved:
    // 44100 mono samples make 88200 bytes.
    const std::uint32_t bytes = static_cast<std::uint32_t>(pcm.size() * 2);
    f.write("RIFF", 4);
    // The RIFF size counts what follows this field: 4 bytes for WAVE, 24 for the format chunk and
    // 8 for the data chunk's header make 36, plus the samples.
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(static_cast<std::uint16_t>(channels));
    u32(44100);
    u32(44100 * 2 * static_cast<std::uint32_t>(channels));
    u16(static_cast<std::uint16_t>(2 * channels));
    u16(16);
    f.write("data", 4);
    u32(bytes);
    f.write(reinterpret_cast<const char*>(pcm.data()), bytes);
    // Closing flushes the buffer, so a disk that fills up at the last moment still shows in the
    // state returned below.
    f.close();
    return static_cast<bool>(f);
}

// The overlap timeline through the game's own mixer, as the window would play it.
rolvanes::art::sounds::Pcm mixWorstOverlaps(int& fullScale) {
    using namespace rolvanes;
    runtime::AudioMixer mixer(44100);
    // An unknown name gives a null pointer, which goes to play as it is.
    auto find = [](std::string_view name) {
        for (const auto& s : art::soundSymbols())
            if (s.name == name) return s.data;
        return std::shared_ptr<const runtime::SoundData>();
    };
    const int total = static_cast<int>(soundcheck::kWorstOverlapsMs * 44.1);
    std::vector<float> stereo(static_cast<std::size_t>(2 * total), 0.0f);
    int done = 0;
    // Cues must come in time order and none after kWorstOverlapsMs, or the frame counts given to
    // mix turn negative.
    for (const auto& cue : soundcheck::kWorstOverlaps) {
        const int at = static_cast<int>(cue.atMs * 44.1);
        // Mixes the stretch before the cue, so the new voice starts on its own frame. With cues at
        // 0 and 100 ms the first call mixes 0 frames and the second 4410. Offsets double because
        // left and right alternate.
        mixer.mix(stereo.data() + 2 * done, at - done);
        done = at;
        const int voice = mixer.play(find(cue.symbol), 0, cue.plays);
        // Set before the next mix, so no frame of the engine is heard at the default volume and
        // pitch.
        if (cue.symbol == "EngineSound")
            mixer.setVoiceTransform(voice,
                                    {soundcheck::kFullDriveVolume, soundcheck::kFullDrivePitch});
    }
    mixer.mix(stereo.data() + 2 * done, total - done);
    art::sounds::Pcm pcm(stereo.size());
    fullScale = 0;
    for (std::size_t i = 0; i < stereo.size(); ++i) {
        // The scale is symmetric: -1.0 becomes -32767, and -32768 does not occur.
        const long v = std::lround(std::clamp(stereo[i], -1.0f, 1.0f) * 32767.0f);
        pcm[i] = static_cast<std::int16_t>(v);
        // Counts samples, not frames, so a moment with both channels at the limit adds two.
        fullScale += v >= 32767 || v <= -32767;
    }
    return pcm;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace rolvanes::art::sounds;
    // The directory must exist already, since opening a file does not create it.
    const std::string dir = argc > 1 ? argv[1] : ".";
    struct Entry {
        const char* name;
        Pcm (*make)();
    };
    const Entry entries[] = {{"StartSound", startMusic},      {"GameSound", gameMusic},
                             {"EngineSound", engineLoop},     {"StarSound", starEffect},
                             {"BombSound", bombEffect},       {"JerricanSound", jerricanEffect},
                             {"StartupSound", startupEffect}, {"TankBrokenSound", tankBrokenEffect},
                             {"PatchSound", patchEffect},     {"GameOverSound", gameOverEffect},
                             {"WinnerSound", winnerEffect}};
    double total = 0.0;
    for (const Entry& e : entries) {
        auto t0 = std::chrono::steady_clock::now();
        Pcm pcm = e.make();
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                        .count();
        total += ms;
        double sum = 0;
        for (auto v : pcm) sum += static_cast<double>(v) * v;
        // A maker has to return at least one sample, as the mean, front() and back() need one. A
        // constant level of 16384 gives 0.5, printed as -6.0 dBFS.
        const double rms = std::sqrt(sum / static_cast<double>(pcm.size())) / 32768.0;
        std::printf("%-16s %7.2f s  %6.2f ms  rms %6.1f dBFS  first %6d last %6d\n", e.name,
                    static_cast<double>(pcm.size()) / 44100.0, ms, 20 * std::log10(rms),
                    pcm.front(), pcm.back());
        const std::string path = dir + "/" + e.name + ".wav";
        if (!writeWav(path, pcm)) {
            std::fprintf(stderr, "art_sound_dump: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    std::printf("one after another: %.2f ms\n", total);
    // What start-up pays: the library's own parallel build.
    auto t0 = std::chrono::steady_clock::now();
    // Timed ahead of mixWorstOverlaps, whose lookups call soundSymbols as well.
    const auto& symbols = rolvanes::art::soundSymbols();
    std::printf(
        "start-up (parallel): %.2f ms for %zu sounds\n",
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count(),
        symbols.size());
    int fullScale = 0;
    const Pcm overlaps = mixWorstOverlaps(fullScale);
    double top = 0;
    for (auto v : overlaps) top = std::max(top, std::fabs(v / 32768.0));
    std::printf("WorstOverlaps    %7.2f s  peak %6.1f dBFS  %d samples at full scale\n",
                static_cast<double>(overlaps.size()) / 2 / 44100.0, 20 * std::log10(top),
                fullScale);
    if (!writeWav(dir + "/WorstOverlaps.wav", overlaps, 2)) {
        std::fprintf(stderr, "art_sound_dump: cannot write %s/WorstOverlaps.wav\n", dir.c_str());
        return 1;
    }
}
