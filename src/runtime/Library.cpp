/*
 * Keeps three maps keyed by name, for clip definitions, sound data and class factories, and builds
 * instances from them on request. Clip and sound registration check their arguments up front, so
 * creation needs only a lookup that throws on an unknown name. createClip joins two of the maps:
 * it fetches the definition first, then a bound factory or a plain MovieClip turns it into an
 * instance.
 */
#include "runtime/Library.hpp"

#include "runtime/Context.hpp"
#include "runtime/MovieClip.hpp"

namespace runtime {

// The base class is initialised before symbol_, so the message is built from symbol before the
// move empties it.
UnknownSymbolError::UnknownSymbolError(std::string symbol)
    : std::runtime_error("the asset library has no symbol named '" + symbol + "'"),
      symbol_(std::move(symbol)) {}

void Library::registerClip(std::shared_ptr<const ClipDef> def) {
    if (!def || def->symbol.empty())
        throw std::invalid_argument("registerClip: a library clip needs a symbol name");
    // std::move is only a cast here; the pointer moves when the assignment runs, after def->symbol
    // has been read as the key.
    clips_[def->symbol] = std::move(def);
}

void Library::registerSound(std::string name, std::shared_ptr<const SoundData> data) {
    if (name.empty()) throw std::invalid_argument("registerSound: a library sound needs a name");
    if (!data) throw std::invalid_argument("registerSound: sound '" + name + "' has no data");
    if (data->channels != 1 && data->channels != 2)
        throw std::invalid_argument("registerSound: sound '" + name + "' must be mono or stereo");
    sounds_[std::move(name)] = std::move(data);
}

void Library::bindClass(std::string clipSymbol, ClassFactory factory) {
    // An empty factory removes the binding, so classes_ holds no empty function and createClip can
    // call what it finds unchecked.
    if (!factory) {
        classes_.erase(clipSymbol);
        return;
    }
    classes_[std::move(clipSymbol)] = std::move(factory);
}

bool Library::has(std::string_view name) const {
    return hasClip(name) || hasSound(name);
}

bool Library::hasClip(std::string_view name) const {
    return clips_.find(name) != clips_.end();
}

bool Library::hasSound(std::string_view name) const {
    return sounds_.find(name) != sounds_.end();
}

std::vector<std::string> Library::clipNames() const {
    std::vector<std::string> names;
    for (const auto& [name, def] : clips_) names.push_back(name);
    return names;
}

std::vector<std::string> Library::soundNames() const {
    std::vector<std::string> names;
    for (const auto& [name, data] : sounds_) names.push_back(name);
    return names;
}

std::shared_ptr<const ClipDef> Library::clipDef(std::string_view name) const {
    auto it = clips_.find(name);
    if (it == clips_.end()) throw UnknownSymbolError(std::string(name));
    return it->second;
}

std::shared_ptr<MovieClip> Library::createClip(std::string_view name) const {
    // Looked up before the binding: bindClass accepts a name that has no clip, and such a name
    // still throws here.
    std::shared_ptr<const ClipDef> def = clipDef(name);
    auto bound = classes_.find(name);
    if (bound != classes_.end()) return bound->second(std::move(def));
    return std::make_shared<MovieClip>(std::move(def));
}

Sound Library::createSound(std::string_view name) const {
    auto it = sounds_.find(name);
    if (it == sounds_.end()) throw UnknownSymbolError(std::string(name));
    return Sound(it->first, it->second);
}

Library& Library::current() {
    return Context::current().library();
}

}  // namespace runtime
