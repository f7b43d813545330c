/*
 * Draws the chassis models found among ids 0 to 19 into one picture for looking over; it asserts
 * nothing.
 */
#include "platform/render/RenderTest.h"

#include "assets/models/MechModels.h"
#include "platform/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"

using namespace engine;

TEST_F(RenderTest, MechLineup) {
    Object& camObj = Object::Create("Camera");
    camObj.GetTransform().SetPosition({0, 2.6f, -5.0f});
    camObj.GetTransform().LookAt({0, 0.9f, 2.0f});
    camObj.AddComponent<Camera>().backgroundColor = {0.3f, 0.32f, 0.35f, 1};
    Object& sun = Object::Create("Sun");
    sun.GetTransform().SetEulerAngles({45, -30, 0});
    sun.AddComponent<Light>();
    int n = 0;
    for (int id = 0; id < 20; ++id) {
        if (!Korvane::MechModels::Exists(id)) continue;
        // Counts placed models, not ids, so a missing id leaves no hole. Ten fill a row, from x =
        // -5.625 to 5.625; the next row stands 2.5 further back and 1.9 higher.
        const int row = n / 10, col = n % 10;
        Object::Instantiate(Korvane::MechModels::Blueprint(id),
                            glm::vec3((col - 4.5f) * 1.25f, row * 1.9f, row * 2.5f),
                            glm::quat(glm::radians(glm::vec3(0, 180 + 25, 0))));
        ++n;
    }
    DrawFrame();
    SaveScreenshot("mech_lineup");
}
