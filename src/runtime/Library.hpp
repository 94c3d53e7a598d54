// The asset library: symbols by name. The art registers clip and sound symbols; the game makes
// instances by name, also by names built at run time ("Pass" + std::to_string(level)). An
// unknown name throws UnknownSymbolError, whose message names the symbol.
//
// A game class with code of its own can be bound to a clip symbol (bindClass): every instance
// of that symbol the library makes, also one nested in another symbol's frames, is then made
// as that class.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/ClipDef.hpp"
#include "runtime/Sound.hpp"

namespace runtime {

class MovieClip;

class UnknownSymbolError : public std::runtime_error {
  public:
    explicit UnknownSymbolError(std::string symbol);
    const std::string& symbol() const { return symbol_; }

  private:
    std::string symbol_;
};

class Library {
  public:
    using ClassFactory =
        std::function<std::shared_ptr<MovieClip>(std::shared_ptr<const ClipDef> def)>;

    // Registers under def->symbol (std::invalid_argument when empty). A name registered again
    // replaces the earlier symbol.
    void registerClip(std::shared_ptr<const ClipDef> def);
    void registerSound(std::string name, std::shared_ptr<const SoundData> data);
    // Makes instances of `clipSymbol` through `factory` (given the symbol's definition).
    void bindClass(std::string clipSymbol, ClassFactory factory);

    bool has(std::string_view name) const;
    bool hasClip(std::string_view name) const;
    bool hasSound(std::string_view name) const;
    std::vector<std::string> clipNames() const;
    std::vector<std::string> soundNames() const;

    // The shared definition, for a game class that builds its own instance:
    //   Star::Star() : MovieClip(Library::current().clipDef("Star")) { ... }
    std::shared_ptr<const ClipDef> clipDef(std::string_view name) const;
    // A new instance (of the bound class, if any).
    std::shared_ptr<MovieClip> createClip(std::string_view name) const;
    // A new instance cast to a class; std::invalid_argument when the instance is not a T.
    template <class T>
    std::shared_ptr<T> create(std::string_view name) const {
        auto clip = std::dynamic_pointer_cast<T>(createClip(name));
        if (!clip)
            throw std::invalid_argument("symbol '" + std::string(name) +
                                        "' is not of the requested class");
        return clip;
    }
    Sound createSound(std::string_view name) const;

    // The library of the current context (std::logic_error when none).
    static Library& current();

  private:
    std::map<std::string, std::shared_ptr<const ClipDef>, std::less<>> clips_;
    std::map<std::string, std::shared_ptr<const SoundData>, std::less<>> sounds_;
    std::map<std::string, ClassFactory, std::less<>> classes_;
};

}  // namespace runtime
