// The eleven library sounds, registered under the names the game plays them by.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace runtime {
class Library;
struct SoundData;
}  // namespace runtime

namespace rolvanes::art {

struct SoundSymbol {
    std::string_view name;
    bool loops;  // played with a repeat count: must join end to start without a seam
    std::shared_ptr<const runtime::SoundData> data;
};

// Every sound, synthesized on first use and kept for the life of the process (they are
// immutable, so every context and every run shares them). The first call builds them on a few
// threads at once; later calls cost nothing.
const std::vector<SoundSymbol>& soundSymbols();

void registerSounds(runtime::Library& library);

}  // namespace rolvanes::art
