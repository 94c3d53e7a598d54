// Writes every synthesized sound as a WAV file, and how long each took to make, so the sounds can
// be listened to and their cost watched while they are being tuned.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "art/sounds/SoundArt.hpp"
#include "art/sounds/Sounds.hpp"

namespace {

// False when the file could not be written whole.
bool writeWav(const std::string& path, const rolvanes::art::sounds::Pcm& pcm) {
    // Nothing is checked on the way: if the file can't be opened, the stream stays in its failed
    // state, the writes do nothing, and the result at the end is false.
    std::ofstream f(path, std::ios::binary);
    // Copies the number's bytes as they lie in memory. WAV wants the low byte first, so this needs
    // a little-endian machine.
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    // Two bytes a sample, so one second of 44100 samples is 88200 bytes.
    const std::uint32_t bytes = static_cast<std::uint32_t>(pcm.size() * 2);
    f.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte heading: 36 bytes of header follow it, then the
    // samples.
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    // The format block is 16 bytes long: plain PCM, one channel, the sample rate, bytes per
    // second, bytes per sample and bits per sample. A change to the rate or the sample width has
    // to be made in all the fields that depend on it.
    u32(16);
    u16(1);
    u16(1);
    u32(44100);
    u32(44100 * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(bytes);
    f.write(reinterpret_cast<const char*>(pcm.data()), bytes);
    // Closing flushes what is still buffered, so a full disk shows in the state tested next.
    f.close();
    return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace rolvanes::art::sounds;
    const std::string dir = argc > 1 ? argv[1] : ".";
    struct Entry {
        const char* name;
        Pcm (*make)();
    };
    // The names become the file names, so they have to differ from one another.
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
        // Squared as doubles, since the sum of so many 16-bit squares would overflow an int.
        for (auto v : pcm) sum += static_cast<double>(v) * v;
        // Relative to full scale: a steady level of 16384 gives 0.5, printed as about -6.0 dBFS.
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
    // The makes added up one by one, to set against the parallel build timed next.
    std::printf("one after another: %.2f ms\n", total);
    // What start-up pays: the library's own parallel build.
    auto t0 = std::chrono::steady_clock::now();
    const auto& symbols = rolvanes::art::soundSymbols();
    std::printf(
        "start-up (parallel): %.2f ms for %zu sounds\n",
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count(),
        symbols.size());
}
