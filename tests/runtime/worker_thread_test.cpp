// What may be built off the runtime's thread (Runtime.hpp): symbol definitions with their
// drawings, which touch no context; everything that needs a context refuses a thread that has
// none rather than reaching into another thread's.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <thread>

#include "runtime/ClipDef.hpp"
#include "runtime/Context.hpp"
#include "runtime/Graphics.hpp"
#include "runtime/Library.hpp"
#include "runtime/MovieClip.hpp"
#include "runtime/Timer.hpp"

namespace {

TEST(WorkerThread, BuildsDefinitionsButReachesNoContext) {
    runtime::Context context;
    std::shared_ptr<const runtime::ClipDef> def;
    bool sawContext = true;
    bool timerRefused = false;
    bool clipRefused = false;
    std::thread worker([&] {
        runtime::Graphics g;
        g.beginFill(0xFF0000);
        g.drawRect(0, 0, 10, 10);
        runtime::ClipBuilder b("Square");
        b.frame().draw(g.share());
        def = b.build();
        sawContext = runtime::Context::currentOrNull() != nullptr;
        try {
            runtime::Timer t(100);
        } catch (const std::logic_error&) {
            timerRefused = true;
        }
        try {
            runtime::MovieClip clip;
        } catch (const std::logic_error&) {
            clipRefused = true;
        }
    });
    worker.join();
    EXPECT_FALSE(sawContext);
    EXPECT_TRUE(timerRefused);
    EXPECT_TRUE(clipRefused);
    // Handed over, the definition serves the runtime's thread like any other.
    context.library().registerClip(def);
    EXPECT_NE(context.library().createClip("Square"), nullptr);
}

}  // namespace
