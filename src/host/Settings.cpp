/*
 * Reads the player's settings from JSON, one key at a time, and merges them back into the document
 * on disk. A missing or bad value leaves the default for that key alone; parseSettings fails as a
 * whole only when the text is no JSON object. SettingsFile loads in its constructor and saves when
 * change() brings different values, while an empty path keeps everything in memory. The names in
 * kInfo, padModeName and rendererName serve both reading and writing, so the two directions must
 * change together.
 */
#include "host/Settings.hpp"

#include <cstdlib>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "runtime/Keyboard.hpp"
#include "runtime/Trace.hpp"

namespace rolvanes::host {

namespace {

using nlohmann::json;

struct ActionInfo {
    const char* key;
    const char* label;
    int code;
};

// Indexed by the value of an Action, as are the bindings in Settings, so the rows must keep the
// order of that enum and of defaultBindings().
constexpr std::array<ActionInfo, kActions> kInfo{{
    {"forward", "Drive forwards", runtime::Keyboard::UP},
    {"backward", "Drive backwards", runtime::Keyboard::DOWN},
    {"noseUp", "Tilt nose-up", runtime::Keyboard::LEFT},
    {"noseDown", "Tilt nose-down", runtime::Keyboard::RIGHT},
    {"hop", "Hop", runtime::Keyboard::SPACE},
    {"pause", "Pause", 'P'},
    {"back", "Back", runtime::Keyboard::BACK},
}};

// Only reports the problem. The default stays in use because the readers leave `out` untouched
// when they return through here.
void fallBack(const std::string& key, const char* why) {
    runtime::trace("settings: " + key + " " + why + "; the default is used");
}

// The type is tested first, because get() on a string would throw. Reading as long long lets
// 4294967297 be refused as too large instead of wrapping to 1 in an int. A value written 50.0 is
// refused too, being a floating-point number in JSON.
void readVolume(const json& doc, const char* key, int& out) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > 100)
        return fallBack(key, "is not a whole number from 0 to 100");
    out = it->get<int>();
}

void readFlag(const json& doc, const char* key, bool& out) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    if (!it->is_boolean()) return fallBack(key, "is not true or false");
    out = it->get<bool>();
}

void readPadMode(const json& doc, PadMode& out) {
    auto it = doc.find("controlPad");
    if (it == doc.end()) return;
    // Compares with the names mergeSettings writes, so the spelling is kept in one place.
    for (PadMode m : {PadMode::Automatic, PadMode::On, PadMode::Off})
        if (it->is_string() && *it == padModeName(m)) {
            out = m;
            return;
        }
    fallBack("controlPad", "is not \"automatic\", \"on\" or \"off\"");
}

void readRenderer(const json& doc, RendererChoice& out) {
    auto it = doc.find("renderer");
    if (it == doc.end()) return;
    if (!it->is_string() || !rendererFromName(it->get<std::string>(), out))
        fallBack("renderer", "is not \"auto\", \"gpu\" or \"cpu\"");
}

// One action's binding; a bad part falls back to the action's default as a whole, so a half-read
// binding never leaves an action without a key.
void readBinding(const json& doc, int index, const NameChecks& names, ActionBinding& out) {
    // The full name is for messages, such as "bindings.hop.keys"; the lookup uses the short key
    // within the bindings object.
    std::string key = std::string("bindings.") + kInfo[static_cast<std::size_t>(index)].key;
    auto it = doc.find(kInfo[static_cast<std::size_t>(index)].key);
    if (it == doc.end()) return;
    if (!it->is_object()) return fallBack(key, "is not an object");
    // Collected apart and copied to `out` at the very end, so every early return leaves the
    // default binding whole. A part that is absent is no error and is taken over from `out`.
    ActionBinding b;
    if (auto keys = it->find("keys"); keys != it->end()) {
        if (!keys->is_array() || keys->size() > 2)
            return fallBack(key + ".keys", "is not a list of at most two key names");
        for (std::size_t i = 0; i < keys->size(); ++i) {
            const json& k = (*keys)[i];
            if (!k.is_string() || !names.isKey(k.get<std::string>()))
                return fallBack(key + ".keys", "holds something that is not a key name");
            b.keys[i] = k.get<std::string>();
        }
    } else {
        b.keys = out.keys;
    }
    if (auto button = it->find("button"); button != it->end()) {
        // An empty name skips isButton: it stands for an action without a gamepad button, and
        // mergeSettings writes it that way.
        bool none = button->is_string() && button->get<std::string>().empty();
        if (!button->is_string() || (!none && !names.isButton(button->get<std::string>())))
            return fallBack(key + ".button", "is not a gamepad button name");
        b.button = button->get<std::string>();
    } else {
        b.button = out.button;
    }
    out = b;
}

}  // namespace

// One row per action in the order of kInfo: two key names, then the gamepad button. An empty key
// slot is unused, and mergeSettings leaves it out of the list.
std::array<ActionBinding, kActions> Settings::defaultBindings() {
    return {{
        {{"Up", ""}, "dpup"},
        {{"Down", ""}, "dpdown"},
        {{"Left", ""}, "dpleft"},
        {{"Right", ""}, "dpright"},
        {{"Space", ""}, "a"},
        {{"P", "Pause"}, "start"},
        {{"Escape", ""}, "back"},
    }};
}

const char* actionKey(Action action) {
    return kInfo[static_cast<std::size_t>(action)].key;
}
const char* actionLabel(Action action) {
    return kInfo[static_cast<std::size_t>(action)].label;
}
int actionKeyCode(Action action) {
    return kInfo[static_cast<std::size_t>(action)].code;
}

const char* padModeName(PadMode mode) {
    switch (mode) {
        case PadMode::On:
            return "on";
        case PadMode::Off:
            return "off";
        case PadMode::Automatic:
            break;
    }
    return "automatic";
}

const char* rendererName(RendererChoice choice) {
    switch (choice) {
        case RendererChoice::Gpu:
            return "gpu";
        case RendererChoice::Cpu:
            return "cpu";
        case RendererChoice::Auto:
            break;
    }
    return "auto";
}

// `out` changes only on a match, which readRenderer relies on to keep the default.
bool rendererFromName(const std::string& name, RendererChoice& out) {
    for (RendererChoice c : {RendererChoice::Auto, RendererChoice::Gpu, RendererChoice::Cpu})
        if (name == rendererName(c)) {
            out = c;
            return true;
        }
    return false;
}

bool parseSettings(const std::string& text, const NameChecks& names, Settings& out) {
    // With exceptions off, broken text gives a discarded value, which is no object, so it fails
    // the same test as a valid list or number.
    json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!doc.is_object()) return false;
    Settings s;
    readVolume(doc, "musicVolume", s.musicVolume);
    readVolume(doc, "effectsVolume", s.effectsVolume);
    readFlag(doc, "fullscreen", s.fullscreen);
    readFlag(doc, "keepAspect", s.keepAspect);
    readPadMode(doc, s.controlPad);
    readFlag(doc, "pauseOnFocusLoss", s.pauseOnFocusLoss);
    readRenderer(doc, s.renderer);
    if (auto b = doc.find("bindings"); b != doc.end()) {
        if (!b->is_object())
            fallBack("bindings", "is not an object");
        else
            for (int i = 0; i < kActions; ++i)
                readBinding(*b, i, names, s.bindings[static_cast<std::size_t>(i)]);
    }
    // Replaces all of `out` at once. The reading began from fresh defaults, so a key missing in
    // the text returns to its default and does not keep what `out` held before.
    out = s;
    return true;
}

// Starts from the document on disk, so keys this code does not know survive a save. Without a
// current text, or with one that is no object, it starts from an empty object.
std::string mergeSettings(const std::string* current, const Settings& s) {
    json doc = current ? json::parse(*current, nullptr, false) : json();
    if (!doc.is_object()) doc = json::object();
    doc["musicVolume"] = s.musicVolume;
    doc["effectsVolume"] = s.effectsVolume;
    doc["fullscreen"] = s.fullscreen;
    doc["keepAspect"] = s.keepAspect;
    doc["controlPad"] = padModeName(s.controlPad);
    doc["pauseOnFocusLoss"] = s.pauseOnFocusLoss;
    doc["renderer"] = rendererName(s.renderer);
    // Indexing creates a null entry when the key is missing, which the next test turns into an
    // object, as it does a value of the wrong type.
    json& bindings = doc["bindings"];
    if (!bindings.is_object()) bindings = json::object();
    for (int i = 0; i < kActions; ++i) {
        const ActionBinding& b = s.bindings[static_cast<std::size_t>(i)];
        json& entry = bindings[kInfo[static_cast<std::size_t>(i)].key];
        if (!entry.is_object()) entry = json::object();
        json keys = json::array();
        for (const std::string& k : b.keys)
            if (!k.empty()) keys.push_back(k);
        entry["keys"] = keys;
        entry["button"] = b.button;
    }
    return doc.dump(2) + "\n";
}

std::string SettingsFile::defaultPath() {
    namespace fs = std::filesystem;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    fs::path base;
    // A relative XDG_CONFIG_HOME is ignored and HOME tried next: "/cfg" gives
    // "/cfg/rolvanes/settings.json", while "cfg" leads to ".config" under HOME.
    if (config && *config && fs::path(config).is_absolute()) {
        base = config;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = fs::path(home) / ".config";
    } else {
        return {};
    }
    return (base / "rolvanes" / "settings.json").string();
}

SettingsFile::SettingsFile(std::string path, NameChecks names)
    : file_(std::move(path), kMaxFileBytes), names_(std::move(names)) {
    if (file_.path().empty()) return;
    removeStaleTemporaryFiles(std::filesystem::path(file_.path()).parent_path().string());
    auto parse = [this](const std::string& text) { return parseSettings(text, names_, settings_); };
    // When load() does not succeed, the settings in memory are written out at once, so a file is
    // there from the start.
    if (!file_.load(parse)) save();
}

void SettingsFile::change(const Settings& settings) {
    if (settings == settings_) return;
    // Set before saving, so the player's choice holds for this run even if the write fails.
    settings_ = settings;
    save();
}

void SettingsFile::save() {
    if (file_.path().empty()) return;
    // update() needs a parser too, but parsing into settings_ would overwrite the values about to
    // be saved, so the result goes into a throwaway object.
    Settings ignored;
    auto parse = [this, &ignored](const std::string& text) {
        return parseSettings(text, names_, ignored);
    };
    PlayerFileSave saved = file_.update(parse, [this](const std::optional<std::string>& current) {
        return mergeSettings(current ? &*current : nullptr, settings_);
    });
    if (saved.ok()) {
        lastError_.clear();
        return;
    }
    std::string cause = saved.forPlayer();
    lastError_ = "Settings not saved" + (cause.empty() ? std::string() : ": " + cause);
    // Traced for the first failure only, as the flag is not reset here; lastError_ is renewed with
    // each failure and cleared by the next successful save.
    if (!failureLogged_) runtime::trace("settings: " + saved.error);
    failureLogged_ = true;
}

}  // namespace rolvanes::host
