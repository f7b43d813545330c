#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace engine {
class Camera;
class Image;
class Object;
class RenderTexture;
}  // namespace engine

namespace Korvane {

// The nine cutscene pictures, rendered from the game's own models (ships, planets, mechs) on a
// stage far below the star map, on a layer of its own with its own lights, so that no other
// camera sees it and its lights touch nothing else. The stage sets up one picture per frame,
// reads the frame drawn into its target back into a sprite on the next, hands the sprite to
// its image and removes itself once all nine are done. Without drawing (the headless backend)
// the pictures stay blank.
class CutscenePictures : public engine::Component {
public:
    static constexpr int kCount = 9;  // cutscenes 0 to 8
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 448;
    static constexpr int kLayer = 20;

    // Makes the stage for the images of cutscenes 0 to 8 (in that order).
    static CutscenePictures& Build(std::vector<engine::Ref<engine::Image>> images);
    // The stage of the scene has finished (or there is none).
    static bool Done();

    void OnCreate() override;
    void OnStart() override;

    std::vector<engine::Ref<engine::Image>> images;
    engine::Ref<engine::Camera> cam;

    static engine::Ref<CutscenePictures> instance;

private:
    engine::Routine RenderAll();
    // Puts cutscene idx's models, lights and camera pose on the stage.
    void Compose(int idx, engine::Object& set);
};

}  // namespace Korvane
