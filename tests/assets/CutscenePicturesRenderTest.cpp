// The cutscene stage makes its nine pictures and then lets go of everything it drew with: its
// multisampled target is megabytes that a campaign or a battle never draws into again.
#include "assets/CutscenePictures.h"
#include "platform/render/RenderTest.h"

#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/render/Graphics.h"
#include "platform/render/Sprite.h"
#include "platform/sdl/GlDevice.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <string>
#include <vector>

namespace {

using namespace Korvane;

class CutscenePicturesRenderTest : public RenderTest {};

TEST_F(CutscenePicturesRenderTest, TheStageHoldsNoTargetOnceItsPicturesAreMade) {
    if (!haveGl) GTEST_SKIP() << "no OpenGL context";
    engine::GlDevice* device = engine::GlDevice::Current();
    ASSERT_NE(device, nullptr);
    std::vector<engine::Ref<engine::Image>> images;
    for (int i = 0; i < CutscenePictures::kCount; ++i) {
        engine::Object& o = engine::Object::Create("Picture" + std::to_string(i));
        o.AddComponent<engine::RectTransform>();
        images.emplace_back(&o.AddComponent<engine::Image>());
    }
    CutscenePictures::Build(images);
    Step();
    ASSERT_FALSE(CutscenePictures::Done());
    EXPECT_EQ(device->TargetsHeld(), 1u) << "the stage draws into its target";

    for (int i = 0; i < 30 && !CutscenePictures::Done(); ++i) Step();
    ASSERT_TRUE(CutscenePictures::Done());
    for (const engine::Ref<engine::Image>& img : images)
        EXPECT_NE(img->GetSprite(), nullptr) << "each cutscene has its picture";
    // What the screen shows does not change as the stage goes; its target goes all the same.
    Step();
    engine::Graphics::RenderChangedFrame();
    EXPECT_EQ(device->TargetsHeld(), 0u);
}

}  // namespace
