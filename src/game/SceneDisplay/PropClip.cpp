#include "game/SceneDisplay/PropClip.hpp"

#include "runtime/Library.hpp"

namespace rolvanes::game {

PropClip::PropClip(std::shared_ptr<const runtime::ClipDef> def) : MovieClip(std::move(def)) {
    addFrameScript(REST_FRAME, [this] { restFrame(); });
    addFrameScript(GONE_FRAME, [this] { removeFromParent(); });
    // Resting from the first moment, not only once frame 1's script has had its turn: a prop made
    // between frames would otherwise be a frame into its pickup before anyone touched it.
    stop();
}

PropClip::~PropClip() = default;

void PropClip::restFrame() {
    // Frame 1's script of a new clip runs late, at the end of the frame it was made in: a prop
    // picked up in that same frame must not be held on its resting picture by it.
    if (!pickedUp) stop();
}

void PropClip::PickUp() {
    pickedUp = true;
    play();
}

std::shared_ptr<const runtime::ClipDef> PropClip::symbolDef(std::string_view symbol) {
    return runtime::Library::current().clipDef(symbol);
}

}  // namespace rolvanes::game
