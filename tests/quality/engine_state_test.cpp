// The engine keeps no state of its own outside the objects it is given: everything a world needs
// between calls lives in that world (its SweepContext, its objects), so two worlds never meet,
// not even on two threads. A mutable variable at namespace scope, a static data member or a
// function-local static that is not const would be shared by every world; this finds them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/SourceScan.hpp"

namespace fs = std::filesystem;

namespace {

// The exceptions, by file and name. The default random source is the engine's stand-in for the
// platform's one global random function; the material registry is by name for the whole process
// (every world reads the same materials) and locks its map.
const std::set<std::pair<std::string, std::string>> kShared = {
    {"resources/RandomSource.cpp", "source"},
    {"materials/MaterialFactory.cpp", "materials"},
};

// The text with comments, string and character literals blanked (lines kept), so that a word in
// prose or in a message is not taken for code.
std::string codeOnly(const std::string& text) {
    std::string out = text;
    enum { Code, Line, Block, String, Char } state = Code;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const char c = out[i];
        const char next = i + 1 < out.size() ? out[i + 1] : '\0';
        switch (state) {
            case Code:
                if (c == '/' && next == '/')
                    state = Line;
                else if (c == '/' && next == '*')
                    state = Block;
                else if (c == '"')
                    state = String;
                else if (c == '\'')
                    state = Char;
                if (state != Code && state != String && state != Char) out[i] = ' ';
                break;
            case Line:
                if (c == '\n')
                    state = Code;
                else
                    out[i] = ' ';
                break;
            case Block:
                if (c == '*' && next == '/') {
                    out[i] = out[i + 1] = ' ';
                    ++i;
                    state = Code;
                } else if (c != '\n') {
                    out[i] = ' ';
                }
                break;
            case String:
            case Char:
                if (c == '\\') {
                    out[i] = ' ';
                    if (i + 1 < out.size()) out[++i] = ' ';
                } else if (c == (state == String ? '"' : '\'')) {
                    state = Code;
                } else {
                    out[i] = ' ';
                }
                break;
        }
    }
    return out;
}

struct Finding {
    int line;
    std::string name;
    std::string text;
};

// Declarations that start with `inline`, `static` or `thread_local` and declare a variable: the
// declarator (up to the first `=`, `;` or `{`) has no parenthesis, so it is not a function, and
// neither `const` nor `constexpr` makes it read-only.
std::vector<Finding> mutableStatics(const std::string& code) {
    static const std::regex start(
        R"((?:^|[;{}])\s*((?:(?:inline|static|thread_local)\s+)+)([^;{}=]*)(?=[=;{]))");
    std::vector<Finding> found;
    for (auto it = std::sregex_iterator(code.begin(), code.end(), start);
         it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        const std::string declarator = m[2].str();
        if (declarator.find('(') != std::string::npos) continue;  // a function
        static const std::regex readOnly(R"(\b(const|constexpr|consteval|constinit\s+const)\b)");
        if (std::regex_search(declarator, readOnly)) continue;
        static const std::regex typeOnly(R"(^\s*(class|struct|enum|union|namespace|using)\b)");
        if (std::regex_search(declarator, typeOnly)) continue;
        static const std::regex lastWord(R"(([A-Za-z_]\w*)\s*(\[[^\]]*\]\s*)?$)");
        std::smatch name;
        const std::string head = declarator;
        std::regex_search(head, name, lastWord);
        const auto at = static_cast<std::size_t>(m.position(1));
        const int line = 1 + static_cast<int>(std::count(code.begin(), code.begin() + at, '\n'));
        found.push_back({line, name[1].str(), m[1].str() + declarator});
    }
    return found;
}

TEST(EngineState, NothingMutableIsSharedBetweenWorlds) {
    const fs::path root = fs::path(ROLVANES_SOURCE_DIR) / "keltoengine";
    std::vector<std::string> problems;
    std::set<std::pair<std::string, std::string>> seen;
    for (const fs::path& file : testsupport::sourceFiles(root, true)) {
        const std::string relative = fs::relative(file, root).generic_string();
        for (const Finding& f : mutableStatics(codeOnly(testsupport::readFile(file)))) {
            if (kShared.count({relative, f.name}) != 0) {
                seen.insert({relative, f.name});
                continue;
            }
            problems.push_back(relative + ":" + std::to_string(f.line) + ": " + f.text);
        }
    }
    for (const std::string& p : problems) ADD_FAILURE() << "state shared by every world: " << p;
    // An exception that no longer exists is taken off the list.
    for (const auto& allowed : kShared) {
        EXPECT_EQ(seen.count(allowed), 1u) << allowed.first << ": " << allowed.second;
    }
}

// The scan itself, on the kinds of declaration it must tell apart.
TEST(EngineState, TheScanFindsMutableStaticsOnly) {
    const std::string code = codeOnly(R"(
namespace n {
inline int counter = 0;
inline std::array<Memo, 256> memos;
inline constexpr int kLimit = 4;
inline const double kHalf = 0.5;
inline int twice(int x) { return 2 * x; }
static void helper();
// inline int commented = 0;
class A {
    static inline A* top = nullptr;
    static constexpr int kSize = 8;
    static int count();
};
int f() {
    static int calls = 0;
    static const int kOnce = 1;
    const char* text = "static int quoted = 0;";
    return ++calls;
}
thread_local int perThread = 0;
}
)");
    std::vector<std::string> names;
    for (const Finding& f : mutableStatics(code)) names.push_back(f.name);
    EXPECT_EQ(names, (std::vector<std::string>{"counter", "memos", "top", "calls", "perThread"}));
}

}  // namespace
