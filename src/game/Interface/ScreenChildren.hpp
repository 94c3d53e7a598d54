// Looking up the named children of an editor-drawn screen or bar. A missing child is a fault of
// the artwork, not of play, so it stops the game at once with a message that says which symbol
// lacks which child, instead of leaving a button that silently does nothing.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/DisplayObjectContainer.hpp"
#include "runtime/Sprite.hpp"

namespace rolvanes::game {

template <class T>
std::shared_ptr<T> requireChild(const runtime::DisplayObjectContainer& parent,
                                std::string_view symbol, std::string_view child) {
    auto found = parent.getChild<T>(child);
    if (!found)
        throw std::logic_error("the symbol '" + std::string(symbol) + "' has no child '" +
                               std::string(child) + "' of the kind the game expects");
    return found;
}

// Makes a button clickable as a whole, with the hand cursor over it.
inline void makeButton(runtime::Sprite& button) {
    button.buttonMode = true;
    button.useHandCursor = true;
    // The label inside must not become the click's target on its own.
    button.mouseChildren = false;
}

inline std::shared_ptr<runtime::Sprite> requireButton(const runtime::DisplayObjectContainer& parent,
                                                      std::string_view symbol,
                                                      std::string_view child) {
    auto button = requireChild<runtime::Sprite>(parent, symbol, child);
    makeButton(*button);
    return button;
}

}  // namespace rolvanes::game
