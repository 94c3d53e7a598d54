/*
 * Reads the fields of one JSON object and notes every problem without stopping. Each getter goes
 * through take(), which marks the key as seen and finds its value, then checks type and range; a
 * failure is added to the caller's error list and a placeholder is returned. When the reader is
 * destroyed, it reports the keys that nobody asked for. A caller must therefore ask for every
 * field it allows, and look at the errors only after the reader is gone.
 */
#include "levelfile/LevelReader.hpp"

#include <cmath>
#include <sstream>

namespace rolvanes::levelfile::detail {

namespace {

// A stream prints 13600 as "13600", where std::to_string would give "13600.000000".
std::string show(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

}  // namespace

// Keeps references to the object and the error list, so both must outlive the reader; the
// destructor still uses them.
FieldReader::FieldReader(const nlohmann::json& object, std::string path,
                         std::vector<std::string>& errors)
    : object_(object), path_(std::move(path)), errors_(errors) {}

// Compares the object's keys with those the getters marked. A misspelt "raduis" thus gives two
// errors: "radius" missing, then "raduis" unknown.
FieldReader::~FieldReader() {
    if (!object_.is_object()) return;
    for (const auto& [key, value] : object_.items())
        if (!seen_.count(key)) error(key, "unknown field");
}

// An empty path is the file's top level: "title" there, "entries[12].radius" in an entry.
std::string FieldReader::pathOf(const std::string& key) const {
    return path_.empty() ? key : path_ + "." + key;
}

void FieldReader::error(const std::string& key, const std::string& what) {
    errors_.push_back(pathOf(key) + ": " + what);
}

bool FieldReader::has(const char* key) const {
    return object_.is_object() && object_.contains(key);
}

// Marks the key before looking it up, so a field with a bad value is not reported as unknown too.
// The pointer refers into the object being read and lasts no longer than it.
const nlohmann::json* FieldReader::take(const char* key, bool required) {
    seen_.insert(key);
    if (object_.is_object()) {
        auto it = object_.find(key);
        if (it != object_.end()) return &*it;
    }
    if (required) error(key, "missing");
    return nullptr;
}

const nlohmann::json* FieldReader::field(const char* key) {
    return take(key, true);
}

const nlohmann::json* FieldReader::optionalField(const char* key) {
    return take(key, false);
}

double FieldReader::checked(const nlohmann::json& v, const std::string& key, Range range) {
    if (!v.is_number()) {
        error(key, "must be a number");
        return range.low;
    }
    const double d = v.get<double>();
    // The parser gives no infinities or NaN, but a literal like 1e999 overflows to one.
    if (!std::isfinite(d)) {
        error(key, "must be a finite number");
        return range.low;
    }
    // With an open low end the bound itself fails: a surface radius of 0 is refused with "must be
    // above 0", while a mass of 0 passes. The bound is still returned as the placeholder, since
    // the recorded error already rejects the file.
    if (range.lowOpen ? !(d > range.low) : !(d >= range.low)) {
        error(key,
              std::string("must be ") + (range.lowOpen ? "above " : "at least ") + show(range.low));
        return range.low;
    }
    if (d > range.high) {
        error(key, "must be at most " + show(range.high));
        return range.high;
    }
    return d;
}

double FieldReader::number(const char* key, Range range) {
    const nlohmann::json* v = take(key, true);
    return v ? checked(*v, key, range) : range.low;
}

// The fallback skips the range check, so a caller can pass one outside the range to mean "not
// given".
double FieldReader::number(const char* key, Range range, double fallback) {
    const nlohmann::json* v = take(key, false);
    return v ? checked(*v, key, range) : fallback;
}

int FieldReader::integer(const char* key, int low, int high) {
    const nlohmann::json* v = take(key, true);
    if (!v) return low;
    // Goes by how the number is written: 3 is accepted, 3.0 is parsed as a floating-point value
    // and refused.
    if (!v->is_number_integer()) {
        error(key, "must be a whole number");
        return low;
    }
    // Compared in the wide type first, so that a number too large for int is refused instead of
    // being cut down to one that fits.
    const auto i = v->get<long long>();
    if (i < low || i > high) {
        error(key, "must be from " + std::to_string(low) + " to " + std::to_string(high));
        return low;
    }
    return static_cast<int>(i);
}

bool FieldReader::boolean(const char* key) {
    const nlohmann::json* v = take(key, true);
    if (v && !v->is_boolean()) error(key, "must be true or false");
    return v && v->is_boolean() && v->get<bool>();
}

// An absent field gives the fallback without an error; a present one takes the required path, so a
// wrong type is still reported.
bool FieldReader::boolean(const char* key, bool fallback) {
    if (!has(key)) {
        seen_.insert(key);
        return fallback;
    }
    return boolean(key);
}

std::string FieldReader::text(const char* key, std::size_t maxLength) {
    const nlohmann::json* v = take(key, true);
    if (!v) return {};
    if (!v->is_string()) {
        error(key, "must be a string");
        return {};
    }
    std::string s = v->get<std::string>();
    // The limit counts bytes, so a title with letters outside ASCII may hold fewer than 80
    // characters.
    if (s.size() > maxLength) {
        error(key, "must be at most " + std::to_string(maxLength) + " bytes long");
        s.resize(maxLength);
    }
    return s;
}

std::string FieldReader::text(const char* key, std::size_t maxLength, const std::string& fallback) {
    if (!has(key)) {
        seen_.insert(key);
        return fallback;
    }
    return text(key, maxLength);
}

// Each coordinate is checked under its own path, such as "start[1]", so two bad coordinates give
// two errors, x first.
game::LevelPoint FieldReader::point(const char* key, Range x, Range y) {
    const nlohmann::json* v = take(key, true);
    if (!v) return {x.low, y.low};
    if (!v->is_array() || v->size() != 2) {
        error(key, "must be a point [x, y]");
        return {x.low, y.low};
    }
    return {checked((*v)[0], std::string(key) + "[0]", x),
            checked((*v)[1], std::string(key) + "[1]", y)};
}

// Optional, but a value that is present must be one of the listed words: a non-string skips the
// search and ends in the same error as an unknown word.
game::GroundMaterial FieldReader::material(const char* key, game::GroundMaterial fallback) {
    const nlohmann::json* v = take(key, false);
    if (!v) return fallback;
    using game::GroundMaterial;
    static const std::pair<const char*, GroundMaterial> names[] = {
        {"none", GroundMaterial::None},
        {"sand", GroundMaterial::Sand},
        {"ice", GroundMaterial::Ice},
        {"road", GroundMaterial::Road},
        {"runUp", GroundMaterial::RunUp}};
    if (v->is_string())
        for (const auto& [name, m] : names)
            if (*v == name) return m;
    error(key, "must be one of \"none\", \"sand\", \"ice\", \"road\", \"runUp\"");
    return fallback;
}

}  // namespace rolvanes::levelfile::detail
