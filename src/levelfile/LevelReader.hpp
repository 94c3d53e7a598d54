// The checked reading of one JSON object's fields: each getter records what is wrong with the
// field under its JSON path and returns a harmless default, so that one pass over a file finds
// every problem. Private to the level file reader.
#pragma once

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/SceneModel/LevelData.hpp"

namespace rolvanes::levelfile::detail {

struct Range {
    double low;
    double high;
    bool lowOpen = false;  // the value must be above `low`, not merely at least it
};

class FieldReader {
  public:
    FieldReader(const nlohmann::json& object, std::string path, std::vector<std::string>& errors);
    // Reports every field of the object that no getter asked for.
    ~FieldReader();
    FieldReader(const FieldReader&) = delete;
    FieldReader& operator=(const FieldReader&) = delete;

    bool has(const char* key) const;
    double number(const char* key, Range range);
    double number(const char* key, Range range, double fallback);  // optional field
    int integer(const char* key, int low, int high);
    bool boolean(const char* key);
    bool boolean(const char* key, bool fallback);
    std::string text(const char* key, std::size_t maxLength);
    std::string text(const char* key, std::size_t maxLength, const std::string& fallback);
    game::LevelPoint point(const char* key, Range x, Range y);
    game::GroundMaterial material(const char* key, game::GroundMaterial fallback);
    // The field for a nested reader; null (with the error recorded) when it is missing.
    const nlohmann::json* field(const char* key);
    // The same for a field that may be left out: null when it is.
    const nlohmann::json* optionalField(const char* key);
    void error(const std::string& key, const std::string& what);
    std::string pathOf(const std::string& key) const;

  private:
    const nlohmann::json* take(const char* key, bool required);
    double checked(const nlohmann::json& v, const std::string& key, Range range);

    const nlohmann::json& object_;
    std::string path_;
    std::vector<std::string>& errors_;
    std::set<std::string> seen_;
};

}  // namespace rolvanes::levelfile::detail
