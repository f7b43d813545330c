#include "platform/render/RenderTest.h"

#include "assets/models/MeshBuilder.h"
#include "platform/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

using namespace engine;
using Korvane::MeshBuilder;

namespace {

struct Stage {
    Camera* camera;
    Light* light;
};

Stage MakeStage() {
    Object& camObj = Object::Create("Camera");
    camObj.GetTransform().SetPosition({0, 2, -6});
    camObj.GetTransform().LookAt({0, 0, 0});
    Camera& cam = camObj.AddComponent<Camera>();
    cam.backgroundColor = {0, 0, 0.2f, 1};
    Object& lightObj = Object::Create("Sun");
    lightObj.GetTransform().SetEulerAngles({50, 30, 0});
    Light& light = lightObj.AddComponent<Light>();
    return {&cam, &light};
}

MeshRenderer& MakeBox(const std::string& name, const glm::vec3& pos, std::shared_ptr<Material> mat,
                      const glm::vec4& paint = MeshBuilder::kMain) {
    Object& o = Object::Create(name);
    o.GetTransform().SetPosition(pos);
    auto mesh = MeshBuilder().Paint(paint).BevelBox({1, 1, 1}, 0.1f).Build(name);
    return o.AddComponent<MeshRenderer>(mesh, std::move(mat));
}

}  // namespace

TEST_F(RenderTest, PaintedBoxShowsItsMainColourInTheMiddleOfTheScreen) {
    MakeStage();
    auto mat = std::make_shared<Material>(ShaderKind::Painted);
    mat->SetColor("_Color1", {1, 0, 0, 1});
    MakeBox("Box", {0, 0, 0}, mat);
    {
        Object& g = Object::Create("Ground");
        g.GetTransform().SetPosition({0, -0.5f, 0});
        auto ground = std::make_shared<Material>(ShaderKind::Lit);
        g.AddComponent<MeshRenderer>(MeshBuilder().Quad({10, 10}).Build("g"), ground);
    }
    DrawFrame();
    SaveScreenshot("gl_box");
    const glm::vec4 c = ScreenPixel(640, 360);
    EXPECT_GT(c.r, 0.3f);
    EXPECT_LT(c.g, 0.1f);
    EXPECT_LT(c.b, 0.1f);
    // Above the horizon only the camera's clear colour shows.
    const glm::vec4 sky = ScreenPixel(5, 715);
    EXPECT_NEAR(sky.b, 0.2f, 0.02f);
}
