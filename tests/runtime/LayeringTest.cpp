// The runtime sits at the bottom of the game with the engine: it may use the standard library and
// itself, nothing else. The include path of the build is all of src/, so a stray include of the
// renderer or a host would compile; this test is what keeps the layer clean.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/SourceScan.hpp"

namespace fs = std::filesystem;

TEST(Layering, RuntimeIncludesOnlyItselfAndTheStandardLibrary) {
    const fs::path dir = ROLVANES_RUNTIME_DIR;
    const auto files = testsupport::sourceFiles(dir, false);
    ASSERT_GT(files.size(), 10u) << "no runtime sources found in " << dir;
    for (const fs::path& file : files) {
        for (const testsupport::Include& inc : testsupport::includesOf(file)) {
            if (!inc.angled)
                EXPECT_EQ(inc.name.rfind("runtime/", 0), 0u)
                    << file.filename() << ":" << inc.line << " includes \"" << inc.name
                    << "\", which is not part of the runtime";
            else
                EXPECT_TRUE(testsupport::isStandardHeader(inc.name))
                    << file.filename() << ":" << inc.line << " includes <" << inc.name
                    << ">, which is not a standard library header";
        }
    }
}

TEST(Layering, EveryRuntimeSourceIsInTheLibrarysExplicitList) {
    const fs::path dir = ROLVANES_RUNTIME_DIR;
    const auto listed = testsupport::cmakeListedSources(dir);
    for (const fs::path& file : testsupport::sourceFiles(dir, false)) {
        if (file.extension() != ".cpp") continue;
        EXPECT_TRUE(listed.count(file.lexically_normal()))
            << file.filename() << " is not built: add it to src/runtime/CMakeLists.txt";
    }
}
