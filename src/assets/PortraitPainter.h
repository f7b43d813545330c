#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

namespace Korvane {

class CrewDB;
class PortraitDB;

// Paints the faces of the game into textures: the encounter speakers, each dressed for its role
// with a badge of its side in the corner, and the crew, 16 faces of each sex that differ in skin,
// hair, facial hair, glasses and background.
class PortraitPainter {
public:
    enum class Hair { Bald, Buzz, Short, SidePart, Mohawk, Long, Bob, Ponytail, Bun, Hood };
    enum class Hat { None, PeakedCap, HardHat, WideBrim, Bandana, Beret };
    enum class Dress { Shirt, Suit, Uniform, Coat, Overalls, Cloak };

    // Everything a face is made of.
    struct Face {
        glm::vec3 background{0.2f, 0.25f, 0.3f};
        glm::vec3 skin{0.87f, 0.70f, 0.56f};
        glm::vec3 hair{0.25f, 0.16f, 0.10f};
        glm::vec3 eyes{0.25f, 0.35f, 0.45f};
        glm::vec3 clothes{0.3f, 0.3f, 0.35f};
        glm::vec3 trim{0.8f, 0.8f, 0.8f};  // tie, collar, epaulettes
        Hair hairStyle = Hair::Short;
        Hat hat = Hat::None;
        Dress dress = Dress::Shirt;
        bool female = false;
        bool beard = false;
        bool moustache = false;
        bool glasses = false;
        bool eyePatch = false;
        bool scar = false;
        bool headset = false;
        bool lipstick = false;
        float jaw = 1.0f;         // face width factor
        char32_t badge = 0;       // icon-font glyph in the lower right corner, 0 for none
        bool silhouette = false;  // an unknown speaker: a shadow with a question mark
    };

    static std::shared_ptr<engine::Sprite> Paint(const Face& face);

    // The eleven speakers and their recipes.
    static void FillSpeakers(PortraitDB& db);
    static std::vector<std::pair<std::string, Face>> SpeakerFaces();
    // 16 male and 16 female crew faces into the crew registry's lists.
    static void FillCrew(CrewDB& db);
    static Face CrewFace(bool female, int idx);

    static constexpr int kPixels = 128;
    static constexpr int kCrewPerSex = 16;
};

}  // namespace Korvane
