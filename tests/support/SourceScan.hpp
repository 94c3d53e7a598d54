// Reading the tree's own sources for the layering checks: which files there are, what each one
// includes, and which .cpp files the CMake lists of a folder build. The build's include path is all
// of src/, so nothing but these checks notices a stray include or a source left out of a list.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

namespace fs = std::filesystem;

inline std::string readFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The .hpp and .cpp files of `dir`, sorted so that reports come out in the same order every run.
inline std::vector<fs::path> sourceFiles(const fs::path& dir, bool recursive) {
    std::vector<fs::path> files;
    auto take = [&](const fs::directory_entry& entry) {
        const auto ext = entry.path().extension();
        if (entry.is_regular_file() && (ext == ".hpp" || ext == ".cpp"))
            files.push_back(entry.path());
    };
    if (recursive)
        for (const auto& entry : fs::recursive_directory_iterator(dir)) take(entry);
    else
        for (const auto& entry : fs::directory_iterator(dir)) take(entry);
    std::sort(files.begin(), files.end());
    return files;
}

// A standard header is named in angle brackets, without a folder or an extension.
inline bool isStandardHeader(const std::string& name) {
    return name.find('/') == std::string::npos && name.find('.') == std::string::npos;
}

struct Include {
    int line = 0;  // 1-based, as an editor shows it
    std::string name;
    bool angled = false;
};

// Every #include of a file, also indented ones and those inside #if blocks (a conditional include
// is still a dependency). A commented-out include is not one.
inline std::vector<Include> includesOf(const fs::path& file) {
    static const std::regex directive(R"(^\s*#\s*include\s*([<"])([^>"]*)[>"])");
    std::vector<Include> found;
    std::istringstream lines(readFile(file));
    std::string line;
    int number = 0;
    std::smatch m;
    while (std::getline(lines, line)) {
        ++number;
        if (std::regex_search(line, m, directive))
            found.push_back({number, m[2].str(), m[1].str() == "<"});
    }
    return found;
}

// The .cpp files that the CMake lists under `dir` (its CMakeLists.txt files and the *.cmake files
// they include) name, as normalised absolute paths. Comments are dropped first: a file that a
// comment merely mentions is not built. A relative name is relative to the nearest folder with a
// CMakeLists.txt, as target_sources() and add_library() read it from an included .cmake file;
// ${CMAKE_CURRENT_LIST_DIR} is the folder of the list file itself.
inline std::set<fs::path> cmakeListedSources(const fs::path& dir) {
    std::set<fs::path> listed;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        const fs::path& list = entry.path();
        if (!entry.is_regular_file() ||
            (list.filename() != "CMakeLists.txt" && list.extension() != ".cmake"))
            continue;
        fs::path base = list.parent_path();
        while (base != dir && !fs::exists(base / "CMakeLists.txt")) base = base.parent_path();

        std::istringstream lines(readFile(list));
        std::string line;
        while (std::getline(lines, line)) {
            line = line.substr(0, line.find('#'));
            std::replace_if(
                line.begin(), line.end(), [](char c) { return c == '(' || c == ')' || c == '"'; },
                ' ');
            std::istringstream words(line);
            std::string word;
            while (words >> word) {
                if (word.size() < 4 || word.compare(word.size() - 4, 4, ".cpp") != 0) continue;
                fs::path path;
                const std::pair<std::string, fs::path> roots[] = {
                    {"${CMAKE_CURRENT_LIST_DIR}/", list.parent_path()},
                    {"${CMAKE_CURRENT_SOURCE_DIR}/", base}};
                for (const auto& [var, root] : roots)
                    if (word.rfind(var, 0) == 0) path = root / word.substr(var.size());
                if (path.empty()) path = base / word;
                listed.insert(path.lexically_normal());
            }
        }
    }
    return listed;
}

}  // namespace testsupport
