/*
 * Keeps materials in one map that the three static methods share, with no locking.
 */
#include "keltoengine/materials/MaterialFactory.hpp"

#include <unordered_map>

namespace keltoengine {

namespace {

// The map is built on the first call, so it is ready even for callers that run during static
// initialisation.
std::unordered_map<std::string, std::shared_ptr<const Material>>& registry() {
    static std::unordered_map<std::string, std::shared_ptr<const Material>> materials;
    return materials;
}

}  // namespace

void MaterialFactory::addMaterial(const std::string& name, double friction, double bounce,
                                  double traction, int color) {
    // A new object replaces the pointer, so holders of the old material keep its values.
    registry()[name] = std::make_shared<const Material>(name, friction, bounce, traction, color);
}

std::shared_ptr<const Material> MaterialFactory::getMaterial(const std::string& name) {
    // find() is used because operator[] would insert a null entry for an unknown name.
    const auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second;
}

void MaterialFactory::removeMaterial(const std::string& name) {
    registry().erase(name);
}

}  // namespace keltoengine
