/*
 * Synthesizes a table of sounds once and hands out one shared list in the table's order. Two
 * worker threads render the first two entries while the calling thread renders the rest. The
 * results are wrapped as sound data only after both workers finish.
 */
#include "art/sounds/SoundArt.hpp"

#include <future>

#include "art/sounds/Sounds.hpp"
#include "runtime/Sound.hpp"

namespace rolvanes::art {
namespace {

struct Recipe {
    std::string_view name;
    bool loops;
    sounds::Pcm (*make)();
};

// The two tunes take most of the time, so each gets a thread of its own and the rest share one.
constexpr Recipe kRecipes[] = {
    {"StartSound", true, sounds::startMusic},
    {"GameSound", true, sounds::gameMusic},
    {"EngineSound", true, sounds::engineLoop},
    {"StarSound", false, sounds::starEffect},
    {"BombSound", false, sounds::bombEffect},
    {"JerricanSound", false, sounds::jerricanEffect},
    {"StartupSound", false, sounds::startupEffect},
    {"TankBrokenSound", false, sounds::tankBrokenEffect},
    {"PatchSound", false, sounds::patchEffect},
    {"GameOverSound", false, sounds::gameOverEffect},
    {"WinnerSound", false, sounds::winnerEffect},
};

std::shared_ptr<const runtime::SoundData> wrap(sounds::Pcm pcm) {
    auto data = std::make_shared<runtime::SoundData>();
    data->channels = 1;
    data->samples = std::move(pcm);
    return data;
}

std::vector<SoundSymbol> synthesizeAll() {
    constexpr size_t n = std::size(kRecipes);
    std::vector<sounds::Pcm> made(n);
    // Each task writes only its own element of a vector already at full size, so no lock is
    // needed.
    auto menu = std::async(std::launch::async, [&] { made[0] = kRecipes[0].make(); });
    auto game = std::async(std::launch::async, [&] { made[1] = kRecipes[1].make(); });
    for (size_t i = 2; i < n; ++i) made[i] = kRecipes[i].make();
    // Waits for the worker and rethrows anything it threw; its element must not be read before
    // this.
    menu.get();
    game.get();

    std::vector<SoundSymbol> symbols;
    symbols.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        symbols.push_back({kRecipes[i].name, kRecipes[i].loops, wrap(std::move(made[i]))});
    }
    return symbols;
}

}  // namespace

const std::vector<SoundSymbol>& soundSymbols() {
    // Initialized once even when several threads call together; the others wait for it.
    static const std::vector<SoundSymbol> symbols = synthesizeAll();
    return symbols;
}

}  // namespace rolvanes::art
