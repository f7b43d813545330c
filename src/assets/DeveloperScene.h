#pragma once

#include <string>

namespace engine {
class Object;
}

namespace Korvane {

// The developer scenes: the weapon effect tester with its test mech and target, the on-screen
// log, the reel prototype and the class-wide state check ("Korvane_DevEffects"), and the three
// icon sheets ("Korvane_DevPerkIcons", "Korvane_DevModuleIcons", "Korvane_DevAbilityIcons").
// Only the developer program and the tests register them; they turn the developer switch on.
class DeveloperScene {
public:
    static constexpr const char* kEffects = "Korvane_DevEffects";
    static constexpr const char* kPerkIcons = "Korvane_DevPerkIcons";
    static constexpr const char* kModuleIcons = "Korvane_DevModuleIcons";
    static constexpr const char* kAbilityIcons = "Korvane_DevAbilityIcons";

    static void RegisterScenes();

    static void BuildEffects();
    static void BuildPerkIcons();
    static void BuildModuleIcons();
    static void BuildAbilityIcons();
};

}  // namespace Korvane
