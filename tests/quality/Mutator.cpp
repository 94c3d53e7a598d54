/*
 * Damages a text sample in place by drawing random edits, each applied to the result of the one
 * before, so later edits see text that is already broken. Every choice comes from one generator
 * through its raw output or a bounded draw, and the number of draws depends on the text. A given
 * result therefore depends on the seed and on all earlier calls with their samples; reproducing a
 * late case means repeating the calls from construction.
 */
#include "Mutator.hpp"

#include <array>
#include <cctype>
#include <string_view>

namespace rolvanes::quality {

namespace {

// Numbers a reader must not take at face value.
constexpr std::array<std::string_view, 17> kNastyNumbers = {"99999999999999999999",
                                                            "9223372036854775807",
                                                            "9223372036854775806",
                                                            "-1",
                                                            "-9223372036854775808",
                                                            "1e308",
                                                            "1e400",
                                                            "nan",
                                                            "inf",
                                                            "-0",
                                                            "0x10",
                                                            "3.5",
                                                            "",
                                                            "007",
                                                            "2147483648",
                                                            "-2147483649",
                                                            "18446744073709551616"};

// [begin, end) of every line, newline excluded.
std::vector<std::pair<std::size_t, std::size_t>> lineSpans(const std::string& text) {
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    // `<=` lets a pass start at the very end, so even empty text yields one span and callers can
    // index the result without a check. "a\n" gives [0,1) and [2,2): the empty last span is the
    // place after the final newline.
    for (std::size_t pos = 0; pos <= text.size();) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        spans.emplace_back(pos, end);
        pos = end + 1;
    }
    return spans;
}

}  // namespace

Mutator::Mutator(std::uint64_t seed, std::vector<std::string> lines)
    : random_(seed), lines_(std::move(lines)) {}

// Gives 0 to n - 1. For n == 0 it returns 0 without a draw, which avoids a modulo by zero but is
// not a valid index into an empty container.
std::size_t Mutator::below(std::size_t n) {
    return n == 0 ? 0 : static_cast<std::size_t>(random_() % n);
}

std::string Mutator::mutate(const std::string& sample) {
    std::string text = sample;
    std::size_t edits = 1 + below(3);
    for (std::size_t i = 0; i < edits; ++i) {
        switch (below(5)) {
            case 0:
                flipBytes(text);
                break;
            case 1:
                truncate(text);
                break;
            case 2:
                insertLine(text);
                break;
            case 3:
                dropOrRepeatLine(text);
                break;
            default:
                replaceNumber(text);
                break;
        }
    }
    return text;
}

// Empty text has no byte to change, so it gains one instead. Otherwise one to four positions are
// drawn, and the same one may come up twice.
void Mutator::flipBytes(std::string& text) {
    if (text.empty()) {
        text.push_back(static_cast<char>(random_()));
        return;
    }
    std::size_t n = 1 + below(4);
    for (std::size_t i = 0; i < n; ++i) {
        char& c = text[below(text.size())];
        // Mostly one bit, now and then a whole byte: control characters, NULs and high bytes.
        c = below(4) == 0 ? static_cast<char>(random_()) : static_cast<char>(c ^ (1 << below(8)));
    }
}

void Mutator::truncate(std::string& text) {
    // The + 1 makes both ends possible: 0 empties the text, and its full size leaves it whole.
    text.resize(below(text.size() + 1));
}

void Mutator::insertLine(std::string& text) {
    auto spans = lineSpans(text);
    std::size_t at = spans[below(spans.size())].first;
    std::string line = lines_.empty() ? std::string() : lines_[below(lines_.size())];
    text.insert(at, line + "\n");
}

void Mutator::dropOrRepeatLine(std::string& text) {
    auto spans = lineSpans(text);
    auto [begin, end] = spans[below(spans.size())];
    std::string line = text.substr(begin, end - begin);
    // Takes the newline along with the line; the clamp covers a last line that has none.
    std::size_t cut = std::min(end + 1, text.size());
    switch (below(3)) {
        case 0:  // dropped
            text.erase(begin, cut - begin);
            break;
        case 1:  // repeated
            text.insert(begin, line + "\n");
            break;
        default: {  // moved elsewhere, so frames or settings may come out of order
            text.erase(begin, cut - begin);
            // The erase shifted the offsets, so the spans are computed again. The line may land
            // back where it was.
            auto rest = lineSpans(text);
            text.insert(rest[below(rest.size())].first, line + "\n");
            break;
        }
    }
}

void Mutator::replaceNumber(std::string& text) {
    std::vector<std::pair<std::size_t, std::size_t>> numbers;
    for (std::size_t i = 0; i < text.size();) {
        // A lone '-' counts as a number, and "2026-12-20" splits into 2026, -12 and -20. The cast
        // matters because flipped bytes can be negative as char, which isdigit does not accept.
        if (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '-') {
            std::size_t start = i++;
            while (i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) ||
                                       text[i] == '.' || text[i] == 'e'))
                ++i;
            numbers.emplace_back(start, i - start);
        } else {
            ++i;
        }
    }
    if (numbers.empty()) return;
    auto [at, length] = numbers[below(numbers.size())];
    text.replace(at, length, std::string(kNastyNumbers[below(kNastyNumbers.size())]));
}

}  // namespace rolvanes::quality
