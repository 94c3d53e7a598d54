#pragma once

namespace keltoengine {

// Whether an assembly's reaction pass changes velocities. The mode of the assembly whose lists
// hold an object decides, not the object's own. setReactionMode clamps into 0..1.
struct ReactionModes {
    // Contacts are pushed apart and their events fire; velocities stay as the push left them.
    static constexpr int NONE = 0;
    // As NONE, plus bounce, friction and wheel traction.
    static constexpr int PHYSICAL = 1;
};

}  // namespace keltoengine
