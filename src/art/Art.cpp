/*
 * Fills a library with all sounds and symbols, overlapping the two slow parts on the first call.
 */
#include "art/Art.hpp"

#include <future>
#include <string>

#include "art/ArtParts.hpp"
#include "art/HostPanelArt.hpp"
#include "art/SettingsArt.hpp"
#include "art/sounds/SoundArt.hpp"
#include "runtime/Library.hpp"

namespace rolvanes::art {

void registerSounds(runtime::Library& library) {
    for (const SoundSymbol& s : soundSymbols()) library.registerSound(std::string(s.name), s.data);
}

void registerAll(runtime::Library& library) {
    // The first time, the scenery is drawn while the sounds are synthesized.
    auto scenery = std::async(std::launch::async, [] { sceneryDefs(); });
    registerSounds(library);
    // Waits for the drawing to end and rethrows here an exception thrown in the task.
    scenery.get();
    registerTank(library);
    registerProps(library);
    registerScene(library);
    registerBackground(library);
    registerBranding(library);
    registerScreens(library);
    registerStateBar(library);
    registerLevelSelect(library);
    registerDecorations(library);
    registerScenery(library);
    registerHostPanels(library);
    registerSettingsScreen(library);
}

}  // namespace rolvanes::art
