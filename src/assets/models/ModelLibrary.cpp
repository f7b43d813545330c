/*
 * Gathers the blueprints of the separate model classes into one list and finds, names or registers
 * them by name. Nothing is kept between calls: Find, Names and RegisterResources each rebuild the
 * whole list through All, so repeated lookups repeat that work. A model that All leaves out can't
 * be reached through any of the three.
 */
#include "assets/models/ModelLibrary.h"

#include "assets/models/EffectModels.h"
#include "assets/models/HostileModels.h"
#include "assets/models/MechModels.h"
#include "assets/models/ObstacleModels.h"
#include "assets/models/StarMapModels.h"
#include "assets/models/TileModels.h"
#include "assets/models/WeaponModels.h"

#include "platform/Resources.h"

namespace Korvane {
namespace {
std::vector<engine::Blueprint> All() {
    std::vector<engine::Blueprint> all = {
        TileModels::HexTile(),        TileModels::HexTileCollider(), StarMapModels::PlayerShip(),
        EffectModels::ShieldBubble(), EffectModels::Sparks(),        EffectModels::Smoke()};
    // Ids without a chassis are skipped here, so the count may cover gaps.
    for (int id = 0; id < MechModels::kChassisCount; ++id)
        if (MechModels::Exists(id)) all.push_back(MechModels::Blueprint(id));
    for (int t = 0; t < WeaponModels::kTypes; ++t) all.push_back(WeaponModels::Blueprint(t));
    for (int k = 0; k < 5; ++k) all.push_back(HostileModels::Drone(k));
    for (int k : {0, 2, 3, 4}) all.push_back(HostileModels::Turret(k));
    for (const auto* list :
         {&ObstacleModels::Ground(), &ObstacleModels::Space(), &StarMapModels::Locations()})
        all.insert(all.end(), list->begin(), list->end());
    for (int t = 1; t <= 5; ++t) all.push_back(StarMapModels::FloatingObject(t));
    for (int f = 0; f < 3; ++f) all.push_back(StarMapModels::ShipModel(f));
    return all;
}
}  // namespace

engine::Blueprint ModelLibrary::Find(const std::string& nameOrPath) {
    const auto slash = nameOrPath.find_last_of('/');
    const std::string name = slash == std::string::npos ? nameOrPath : nameOrPath.substr(slash + 1);
    // Names must be unique: the first match is returned, as a copy, and would hide a later model
    // of the same name.
    for (engine::Blueprint& b : All())
        if (b.name == name) return b;
    return {};
}

std::vector<std::string> ModelLibrary::Names() {
    std::vector<std::string> names;
    for (const engine::Blueprint& b : All()) names.push_back(b.name);
    return names;
}

void ModelLibrary::RegisterResources() {
    for (engine::Blueprint& b : All()) engine::Resources::RegisterBlueprint(b.name, b);
}

}  // namespace Korvane
