// The runtime sits at the bottom of the game with the engine: it may use the standard library and
// itself, nothing else. The include path of the build is all of src/, so a stray include of the
// renderer or a host would compile; this test is what keeps the layer clean.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> sourcesOf(const fs::path& dir) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const auto ext = entry.path().extension();
        if (ext == ".hpp" || ext == ".cpp") files.push_back(entry.path());
    }
    return files;
}

std::string read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A standard header is named in angle brackets, without a folder or an extension.
bool isStandardHeader(const std::string& name) {
    return name.find('/') == std::string::npos && name.find('.') == std::string::npos;
}

}  // namespace

TEST(Layering, RuntimeIncludesOnlyItselfAndTheStandardLibrary) {
    const fs::path dir = ROLVANES_RUNTIME_DIR;
    const auto files = sourcesOf(dir);
    ASSERT_GT(files.size(), 10u) << "no runtime sources found in " << dir;
    for (const fs::path& file : files) {
        std::istringstream lines(read(file));
        std::string line;
        int number = 0;
        while (std::getline(lines, line)) {
            ++number;
            if (line.rfind("#include", 0) != 0) continue;
            const auto open = line.find_first_of("<\"");
            const auto close = line.find_first_of(">\"", open + 1);
            ASSERT_NE(close, std::string::npos) << file.filename() << ":" << number;
            const std::string name = line.substr(open + 1, close - open - 1);
            if (line[open] == '"')
                EXPECT_EQ(name.rfind("runtime/", 0), 0u)
                    << file.filename() << ":" << number << " includes \"" << name
                    << "\", which is not part of the runtime";
            else
                EXPECT_TRUE(isStandardHeader(name))
                    << file.filename() << ":" << number << " includes <" << name
                    << ">, which is not a standard library header";
        }
    }
}

TEST(Layering, EveryRuntimeSourceIsInTheLibrarysExplicitList) {
    const fs::path dir = ROLVANES_RUNTIME_DIR;
    const std::string list = read(dir / "CMakeLists.txt");
    for (const fs::path& file : sourcesOf(dir)) {
        if (file.extension() != ".cpp") continue;
        EXPECT_NE(list.find("  " + file.filename().string() + "\n"), std::string::npos)
            << file.filename() << " is not built: add it to src/runtime/CMakeLists.txt";
    }
}
