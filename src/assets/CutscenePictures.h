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
// camera sees it and its lights touch nothing else. A picture is made only when a cutscene
// first needs it: the stage is built for the first one asked for, sets up one picture per
// frame, reads the frame drawn into its target back into a sprite on the next, hands the
// sprite to its image and removes itself (its camera, target and sets) once nothing more is
// asked for. A scene in which no cutscene shows never builds it. Without drawing (the headless
// backend) no stage is built and the pictures stay blank.
class CutscenePictures : public engine::Component {
public:
    static constexpr int kCount = 9;  // cutscenes 0 to 8
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 448;
    static constexpr int kLayer = 20;

    // Asks for cutscene idx's picture in `image`. The set goes up on the stage in the next
    // frame's routines and is read back on the frame after, so a cutscene asking on the frame
    // it opens waits two or three frames for it; a picture asked for while another is on the
    // stage follows one frame after it. An image that has its picture, or is already waiting for
    // it, and an idx outside 0 to 8 ask nothing; so does everything without drawing.
    static void Request(int idx, engine::Ref<engine::Image> image);
    // Whether `image` shows its picture or never will (no drawing): nothing to wait for.
    static bool Ready(const engine::Image* image);
    // No picture is on its way (the stage has gone, or was never built).
    static bool Done();

    void OnCreate() override;
    void OnStart() override;

    static engine::Ref<CutscenePictures> instance;

private:
    struct Wanted {
        int idx;
        engine::Ref<engine::Image> image;
    };
    static CutscenePictures& Build();

    engine::Routine RenderQueued();
    // Puts cutscene idx's models, lights and camera pose on the stage.
    void Compose(int idx, engine::Object& set);

    engine::Ref<engine::Camera> cam;
    std::vector<Wanted> wanted_;
    bool rendering_ = false;
};

}  // namespace Korvane
