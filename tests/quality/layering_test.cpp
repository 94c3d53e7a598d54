// The layers of the tree, as a test. Arrows only point down: the engine and the runtime know
// nothing of anything else, the game reaches its assets by symbol name only, the art reads nothing
// of the game but the level layout data, the renderer draws the runtime's display list, the hosts
// sit above the renderer, and the application is the one place that knows every module. The build
// puts all of src/ on the include path, so a stray include compiles; this is what catches it, and
// it catches a .cpp left out of the explicit source lists, which would silently never be built.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/SourceScan.hpp"

namespace fs = std::filesystem;
using testsupport::Include;

namespace {

// System libraries by the include prefixes they are reached through.
const std::vector<std::string> kCairo = {"cairo.h"};
const std::vector<std::string> kSdl = {"SDL.h", "SDL_"};
const std::vector<std::string> kJson = {"nlohmann/"};
const std::vector<std::string> kCli = {"CLI/"};
// The operating system's own interface: the atomic file writes (fsync, rename) and the URL
// opener (fork, exec, no shell). The lower layers keep to the C++ standard library.
// FFmpeg's libraries, for the video export only.
const std::vector<std::string> kFfmpeg = {"libavcodec/", "libavformat/", "libavutil/",
                                          "libswscale/", "libswresample/"};
const std::vector<std::string> kPosix = {"unistd.h", "fcntl.h", "sys/"};

struct Layer {
    std::string folder;    // under src/; a file belongs to the layer with the longest folder
    std::string cmakeDir;  // the folder whose CMake lists build the layer's .cpp files
    std::vector<std::string> may;     // include prefixes beyond the standard library
    std::vector<std::string> mayNot;  // narrower prefixes taken back out of `may`
};

std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

const std::vector<Layer>& layers() {
    static const std::vector<Layer> table = {
        {"keltoengine", "keltoengine", {"keltoengine/"}, {}},
        {"runtime", "runtime", {"runtime/"}, {}},
        {"game", "game", {"game/", "keltoengine/", "runtime/"}, {}},
        // A file, not a folder: the level layout tables are plain data, and the check follows
        // that header's own includes so the engine cannot come in behind it.
        {"art", "art", {"art/", "runtime/", "game/SceneModel/LevelData.hpp"}, {}},
        {"render", "render", join({{"render/", "runtime/"}, kCairo, kPosix}), {}},
        // What both hosts share (replays, the leaderboard file, the URL opener, silent audio) knows
        // neither host; the leaderboard is the one JSON file a host reads.
        {"host",
         "host",
         join({{"host/", "render/", "runtime/"}, kJson, kPosix}),
         {"host/sdl/", "host/headless/"}},
        {"host/sdl",
         "host",
         join({{"host/", "render/", "runtime/"}, kSdl, kPosix}),
         {"host/headless/"}},
        {"host/headless", "host", {"host/", "render/", "runtime/"}, {"host/sdl/"}},
        // The video export runs the headless host and draws as the window draws, without SDL.
        {"host/video",
         "host/video",
         join({{"host/", "render/", "runtime/"}, kFfmpeg, kPosix}),
         {"host/sdl/"}},
        // The level files: their JSON, and the plain level definition they are read into.
        {"levelfile",
         "levelfile",
         join(
             {{"levelfile/", "game/SceneModel/LevelDefinition.hpp", "game/SceneModel/LevelData.hpp",
               "game/SceneModel/LevelMedals.hpp", "game/SceneDisplay/PropCatalogue.hpp"},
              kJson}),
         {}},
        {"app",
         "app",
         join({{"app/", "host/", "art/", "game/", "render/", "runtime/", "keltoengine/",
                "levelfile/"},
               kJson,
               kCli}),
         {}},
    };
    return table;
}

// Includes that break a rule above and stand for now, each with what it is for and where it
// belongs. Listed, not waved through: KnownExceptionsAreStillThere fails once one goes away, so
// the list only ever shrinks.
struct Exception {
    std::string file;  // under src/
    std::string header;
    std::string why;
};

const std::vector<Exception>& exceptions() {
    static const std::vector<Exception> table = {
        {"host/sdl/HostOverlays.cpp", "cairo.h",
         "the quit confirmation, control pad and high-score table are drawn with cairo by the "
         "host itself; their painting belongs in render"},
        {"app/App.cpp", "SDL.h",
         "the application shuts SDL down itself (SDL_Quit); that belongs to the SDL host"},
    };
    return table;
}

bool startsWith(const std::string& s, const std::string& prefix) {
    return s.rfind(prefix, 0) == 0;
}

std::string underRoot(const fs::path& file, const fs::path& root) {
    return file.lexically_relative(root).generic_string();
}

const Layer* layerOf(const std::string& rel) {
    const Layer* best = nullptr;
    for (const Layer& layer : layers())
        if (startsWith(rel, layer.folder + "/") &&
            (!best || layer.folder.size() > best->folder.size()))
            best = &layer;
    return best;
}

// The prefix of `layer.may` that allows `inc`, or nullptr when none does.
const std::string* allowedBy(const Layer& layer, const Include& inc) {
    for (const std::string& no : layer.mayNot)
        if (startsWith(inc.name, no)) return nullptr;
    for (const std::string& prefix : layer.may)
        if (startsWith(inc.name, prefix)) return &prefix;
    return nullptr;
}

bool isException(const std::string& rel, const Include& inc) {
    for (const Exception& e : exceptions())
        if (e.file == rel && e.header == inc.name) return true;
    return false;
}

std::string spelled(const Include& inc) {
    return inc.angled ? "<" + inc.name + ">" : "\"" + inc.name + "\"";
}

class Checker {
  public:
    explicit Checker(fs::path root) : root_(std::move(root)) {}

    // One line per offending include (file:line, what it includes, which layer may not), and
    // one per source file that belongs to no layer at all.
    std::vector<std::string> includeOffences() {
        for (const fs::path& file : testsupport::sourceFiles(root_, true)) {
            const std::string rel = underRoot(file, root_);
            const Layer* layer = layerOf(rel);
            if (!layer) {
                offences_.push_back("src/" + rel + " belongs to no layer: give its folder a row");
                continue;
            }
            std::set<std::string> followed;
            check(*layer, file, "src/" + rel, followed);
        }
        return offences_;
    }

    // One line per .cpp that no CMake list of its layer names.
    std::vector<std::string> unlistedSources() const {
        std::map<std::string, std::set<fs::path>> listed;
        std::vector<std::string> unlisted;
        for (const fs::path& file : testsupport::sourceFiles(root_, true)) {
            if (file.extension() != ".cpp") continue;
            const std::string rel = underRoot(file, root_);
            const Layer* layer = layerOf(rel);
            if (!layer) continue;  // reported by includeOffences
            auto [it, fresh] = listed.try_emplace(layer->cmakeDir);
            if (fresh) it->second = testsupport::cmakeListedSources(root_ / layer->cmakeDir);
            if (!it->second.count(file.lexically_normal()))
                unlisted.push_back("src/" + rel + " is in no CMake source list under src/" +
                                   layer->cmakeDir + ", so it is never built");
        }
        return unlisted;
    }

  private:
    // `where` says how the includes of `file` were reached, for the report.
    void check(const Layer& layer, const fs::path& file, const std::string& where,
               std::set<std::string>& followed) {
        const std::string rel = underRoot(file, root_);
        for (const Include& inc : testsupport::includesOf(file)) {
            if (inc.angled && testsupport::isStandardHeader(inc.name)) continue;
            if (isException(rel, inc)) continue;
            const std::string* prefix = allowedBy(layer, inc);
            if (!prefix) {
                offences_.push_back(where + ":" + std::to_string(inc.line) + " includes " +
                                    spelled(inc) + ", which " + layer.folder + " may not use");
                continue;
            }
            // A single file let in from another layer: what it includes counts as included here.
            const bool singleFile = prefix->back() != '/' && prefix->find('/') != std::string::npos;
            if (singleFile && !inc.angled && followed.insert(inc.name).second &&
                fs::exists(root_ / inc.name))
                check(layer, root_ / inc.name,
                      where + ":" + std::to_string(inc.line) + " -> src/" + inc.name, followed);
        }
    }

    fs::path root_;
    std::vector<std::string> offences_;
};

std::string report(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "\n  " + line;
    return text;
}

const fs::path kSource = ROLVANES_SOURCE_DIR;

TEST(Layering, EveryIncludeKeepsToItsLayer) {
    ASSERT_GT(testsupport::sourceFiles(kSource, true).size(), 200u) << "no sources in " << kSource;
    const auto offences = Checker(kSource).includeOffences();
    EXPECT_TRUE(offences.empty()) << offences.size()
                                  << " include(s) cross a layer:" << report(offences);
}

TEST(Layering, EveryCppIsInItsLayersSourceList) {
    const auto unlisted = Checker(kSource).unlistedSources();
    EXPECT_TRUE(unlisted.empty()) << report(unlisted);
}

TEST(Layering, KnownExceptionsAreStillThere) {
    for (const Exception& e : exceptions()) {
        bool found = false;
        for (const Include& inc : testsupport::includesOf(kSource / e.file))
            found = found || inc.name == e.header;
        EXPECT_TRUE(found) << "src/" << e.file << " no longer includes " << e.header
                           << ": take it off the exceptions";
    }
}

// The checks themselves, on a small planted tree: each rule has to bite, and what the layers may
// use has to pass.
class LayeringOfAPlantedTree : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("rolvanes-layering-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root_);
        for (const Layer& layer : layers()) fs::create_directories(root_ / layer.folder);
    }
    void TearDown() override { fs::remove_all(root_); }

    void plant(const std::string& rel, const std::string& text) {
        fs::create_directories((root_ / rel).parent_path());
        std::ofstream(root_ / rel) << text;
    }

    fs::path root_;
};

TEST_F(LayeringOfAPlantedTree, EachLayerRuleBites) {
    struct Case {
        std::string file;
        std::string include;  // as written after #include
        bool offends;
    };
    const Case cases[] = {
        {"keltoengine/core/A.hpp", "\"runtime/Stage.hpp\"", true},
        {"keltoengine/core/B.hpp", "<SDL.h>", true},
        {"keltoengine/core/C.hpp", "\"keltoengine/core/MyVector.hpp\"", false},
        {"runtime/A.hpp", "\"keltoengine/core/MyVector.hpp\"", true},
        {"runtime/B.cpp", "<cairo.h>", true},
        {"runtime/C.cpp", "<unistd.h>", true},
        {"game/Tank/A.cpp", "\"art/Art.hpp\"", true},
        {"game/Tank/B.cpp", "\"render/Renderer.hpp\"", true},
        {"game/Tank/C.cpp", "<nlohmann/json.hpp>", true},
        {"game/Tank/D.cpp", "\"keltoengine/core/KeltoEngine.hpp\"", false},
        {"art/A.cpp", "\"game/Main.hpp\"", true},
        {"art/B.cpp", "\"game/SceneModel/LevelTables.hpp\"", true},
        {"art/C.cpp", "\"keltoengine/core/MyVector.hpp\"", true},
        {"render/A.cpp", "\"game/Main.hpp\"", true},
        {"render/B.cpp", "\"keltoengine/core/MyVector.hpp\"", true},
        {"render/C.cpp", "\"host/Replay.hpp\"", true},
        {"render/D.cpp", "<SDL.h>", true},
        {"render/E.cpp", "<cairo.h>", false},
        {"host/A.cpp", "\"host/sdl/WindowHost.hpp\"", true},
        {"host/B.cpp", "<SDL.h>", true},
        {"host/C.cpp", "\"game/Main.hpp\"", true},
        {"host/headless/A.cpp", "\"host/sdl/WindowHost.hpp\"", true},
        {"host/headless/B.cpp", "\"art/Art.hpp\"", true},
        {"host/headless/C.cpp", "\"render/Renderer.hpp\"", false},
        {"host/sdl/A.cpp", "\"host/headless/HeadlessHost.hpp\"", true},
        {"host/sdl/B.cpp", "<cairo.h>", true},
        {"host/sdl/C.cpp", "<SDL_mixer.h>", false},
        {"host/sdl/D.cpp", "<nlohmann/json.hpp>", true},
        {"host/headless/D.cpp", "<unistd.h>", true},
        {"app/A.cpp", "<SDL.h>", true},
        {"app/B.cpp", "\"keltoengine/core/KeltoEngine.hpp\"", false},
        {"app/C.cpp", "<CLI/CLI.hpp>", false},
    };
    for (const Case& c : cases) plant(c.file, "#pragma once\n\n  #  include " + c.include + "\n");
    const auto offences = Checker(root_).includeOffences();
    for (const Case& c : cases) {
        bool reported = false;
        for (const std::string& line : offences)
            reported = reported || startsWith(line, "src/" + c.file + ":3 includes ");
        EXPECT_EQ(reported, c.offends) << c.file << " including " << c.include << report(offences);
    }
    size_t expected = 0;
    for (const Case& c : cases) expected += c.offends;
    EXPECT_EQ(offences.size(), expected) << report(offences);
}

TEST_F(LayeringOfAPlantedTree, TheLevelDataMayNotBringTheEngineIntoTheArt) {
    plant("game/SceneModel/LevelData.hpp",
          "#pragma once\n#include <span>\n#include \"keltoengine/core/MyVector.hpp\"\n");
    plant("art/GroundShapes.hpp", "#pragma once\n#include \"game/SceneModel/LevelData.hpp\"\n");
    const auto offences = Checker(root_).includeOffences();
    ASSERT_EQ(offences.size(), 1u) << report(offences);
    EXPECT_EQ(offences[0],
              "src/art/GroundShapes.hpp:2 -> src/game/SceneModel/LevelData.hpp:3 includes "
              "\"keltoengine/core/MyVector.hpp\", which art may not use");
}

TEST_F(LayeringOfAPlantedTree, AFolderWithoutARowIsReported) {
    plant("audio/Mixer.cpp", "#include <vector>\n");
    const auto offences = Checker(root_).includeOffences();
    ASSERT_EQ(offences.size(), 1u) << report(offences);
    EXPECT_EQ(offences[0], "src/audio/Mixer.cpp belongs to no layer: give its folder a row");
}

TEST_F(LayeringOfAPlantedTree, ASourceNamedOnlyInACommentIsNotBuilt) {
    plant("keltoengine/CMakeLists.txt",
          "add_library(keltoengine STATIC keltoengine.cpp)\n"
          "include(core.cmake)\n");
    plant("keltoengine/core.cmake",
          "# Step.cpp comes later\n"
          "target_sources(keltoengine PRIVATE\n  ${CMAKE_CURRENT_LIST_DIR}/core/World.cpp)\n");
    plant("game/CMakeLists.txt",
          "add_library(rolvanes_game STATIC)\ninclude(Tank/sources.cmake)\n");
    plant("game/Tank/sources.cmake", "target_sources(rolvanes_game PRIVATE Tank/Tank.cpp)\n");
    for (const char* cpp :
         {"keltoengine/keltoengine.cpp", "keltoengine/core/World.cpp", "keltoengine/core/Step.cpp",
          "game/Tank/Tank.cpp", "game/Tank/Check.cpp"})
        plant(cpp, "");
    const auto unlisted = Checker(root_).unlistedSources();
    ASSERT_EQ(unlisted.size(), 2u) << report(unlisted);
    EXPECT_TRUE(startsWith(unlisted[0], "src/game/Tank/Check.cpp is in no CMake source list"));
    EXPECT_TRUE(
        startsWith(unlisted[1], "src/keltoengine/core/Step.cpp is in no CMake source list"));
}

}  // namespace
