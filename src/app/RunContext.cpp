/*
 * Seeds the context and sets its text measurer for every run, but replaces the host services only
 * when headless, leaving a windowed run's as they are.
 */
#include "app/RunContext.hpp"

#include <memory>

#include "host/headless/MissingHostServices.hpp"
#include "render/CairoText.hpp"
#include "runtime/Context.hpp"

namespace rolvanes::app {

void prepareContext(runtime::Context& context, std::uint64_t seed, bool headless) {
    context.seedRandom(seed);
    context.setTextMeasurer(std::make_shared<render::CairoTextMeasurer>());
    if (headless) context.setHostServices(std::make_shared<host::MissingHostServices>());
}

}  // namespace rolvanes::app
