// Small helpers for the host's own screens, which are instances of library symbols that the host
// fills in and draws over the stage (the "Quit?" dialog, the high-score table, the settings).
#pragma once

#include <memory>
#include <string>

#include "runtime/Library.hpp"
#include "runtime/MovieClip.hpp"
#include "runtime/TextField.hpp"

namespace rolvanes::host {

// Sets a named text field's text, leaving it untouched (so its picture stays cached) when equal.
inline void setText(runtime::MovieClip& clip, const std::string& name, const std::string& text) {
    if (auto field = clip.getChild<runtime::TextField>(name); field && field->text != text)
        field->text = text;
}

inline void setShown(runtime::MovieClip& clip, const std::string& name, bool shown) {
    if (auto object = clip.getChildByName(name)) object->visible = shown;
}

// An instance of a library symbol, or null where the library has none (a bare runtime in tests).
inline std::shared_ptr<runtime::MovieClip> instance(const runtime::Library* library,
                                                    const char* symbol) {
    if (!library || !library->hasClip(symbol)) return nullptr;
    return library->createClip(symbol);
}

}  // namespace rolvanes::host
