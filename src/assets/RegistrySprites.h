#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

namespace Korvane {

class AbilityDB;
class MechDB;
class PerkIconDB;
class UnitItemDB;

// The icons of the item, ability, perk and mech registries, drawn from the icon font in one
// style: a dark rounded plate with a rim in the registry's colour and the glyph in cream. Each
// meaning of a registry gets a glyph of its own.
class RegistrySprites {
public:
    struct Entry {
        std::string registry;
        std::string name;
        std::shared_ptr<engine::Sprite> sprite;
    };

    // Fills every icon slot of the given registries (any may be none) and returns what it
    // drew, in registry order.
    static std::vector<Entry> Fill(UnitItemDB* items, AbilityDB* abilities, PerkIconDB* perks,
                                   MechDB* mechs);

    // One plate with one glyph, or `count` glyphs side by side (tier badges); none when the
    // icon font is missing the glyph.
    static std::shared_ptr<engine::Sprite> Badge(char32_t glyph, const glm::vec3& rim,
                                                 int count = 1);

    static constexpr int kPixels = 64;
};

}  // namespace Korvane
