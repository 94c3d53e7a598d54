// Seeded mutations of a sample file, for feeding the game's file readers damaged input.
//
// Each call to mutate() applies one to three edits of the kinds that real damage and careless hand
// edits produce: flipped bytes, a cut-off tail, a line inserted, deleted, repeated or moved, and a
// number replaced by one that is huge, negative, fractional or not a number at all. The same seed
// gives the same sequence, so a failure names the case that reproduces it.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace rolvanes::quality {

class Mutator {
  public:
    // `lines` are whole lines that an edit may insert (without their newline).
    Mutator(std::uint64_t seed, std::vector<std::string> lines);

    std::string mutate(const std::string& sample);

  private:
    std::size_t below(std::size_t n);
    void flipBytes(std::string& text);
    void truncate(std::string& text);
    void insertLine(std::string& text);
    void dropOrRepeatLine(std::string& text);
    void replaceNumber(std::string& text);

    std::mt19937_64 random_;
    std::vector<std::string> lines_;
};

}  // namespace rolvanes::quality
