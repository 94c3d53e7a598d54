// How every run's runtime context is set up before its program starts, in the executable and in
// the tools that build games of their own: seeded, and with text measured as cairo draws it, so
// that layout never depends on whether anything is drawn (a replay recorded in the window runs the
// same headless). A headless run has no one to answer a dialog or press a pad: its host services
// throw if the game ever calls one, and the game's guarded paths run.
#pragma once

#include <cstdint>

namespace runtime {
class Context;
}

namespace rolvanes::app {

void prepareContext(runtime::Context& context, std::uint64_t seed, bool headless);

}  // namespace rolvanes::app
