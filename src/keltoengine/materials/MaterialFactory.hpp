#pragma once

// The process-wide registry of materials by name, shared by every world and safe to use from
// worlds on several threads. Objects copy a material's values when they take it (setMaterial)
// and do not follow later changes here. Lookups hand out shared ownership, so a material replaced
// or removed while an object reads it stays valid for that reader.

#include <memory>
#include <string>

#include "keltoengine/materials/Material.hpp"

namespace keltoengine {

class MaterialFactory {
  public:
    // Replaces any material already stored under the name.
    static void addMaterial(const std::string& name, double friction, double bounce,
                            double traction = 1, int color = -1);
    // Null when the name was never added or has been removed.
    static std::shared_ptr<const Material> getMaterial(const std::string& name);
    static void removeMaterial(const std::string& name);
};

}  // namespace keltoengine
