// Every chassis' icon and silhouette rendered on the game's icon stage: each fills most of its
// frame and has soft edges; the sheet of all of them is written for a look.
#include "assets/ChassisTemplates.h"
#include "assets/HangarAssets.h"
#include "core/KVIconSpriteCreator.h"
#include "core/KVUnit.h"
#include "core/MechDB.h"
#include "platform/render/RenderTest.h"

#include "platform/Object.h"
#include "platform/render/FramePlan.h"
#include "platform/render/PngFile.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

#include <algorithm>
#include <string>

namespace {

using namespace Korvane;

struct Coverage {
    float spanX = 0.0f, spanY = 0.0f;  // the opaque pixels' extent as a share of the frame
    int partial = 0;                   // pixels whose alpha lies strictly between 0 and 1
};

Coverage Measure(const engine::Texture& t) {
    int x0 = t.Width(), x1 = -1, y0 = t.Height(), y1 = -1;
    Coverage c;
    for (int y = 0; y < t.Height(); ++y)
        for (int x = 0; x < t.Width(); ++x) {
            const float a = t.GetPixel(x, y).a;
            if (a > 0.5f) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
            if (a > 0.02f && a < 0.98f) ++c.partial;
        }
    if (x1 >= x0) {
        c.spanX = static_cast<float>(x1 - x0 + 1) / static_cast<float>(t.Width());
        c.spanY = static_cast<float>(y1 - y0 + 1) / static_cast<float>(t.Height());
    }
    return c;
}

class MechIconRenderTest : public RenderTest {};

TEST_F(MechIconRenderTest, EveryChassisIconFillsItsFrameWithSoftEdges) {
    if (!haveGl) GTEST_SKIP() << "no OpenGL context";
    engine::Object& holder = engine::Object::Create("MechDB");
    auto& db = holder.AddComponent<MechDB>();
    ChassisTemplates::Populate(db, &holder.GetTransform());
    db.Init();
    HangarAssets::BuildIconStage();
    Step();
    DrawFrame();

    std::vector<std::shared_ptr<KVUnit>> mechs;
    for (int id = 0; id < 20; ++id)
        if (id != 5 && MechDB::GetTemplate(id)) mechs.push_back(std::make_shared<KVUnit>(id));
    ASSERT_EQ(mechs.size(), 19u);

    // A sheet: one row of icons over one row of silhouettes, on a mid grey to show the alpha.
    constexpr int n = 128;
    const int w = n * static_cast<int>(mechs.size());
    std::vector<std::uint8_t> sheet(static_cast<std::size_t>(w) * 2 * n * 4, 0);
    auto blit = [&](const engine::Texture& t, int col, int row) {
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const glm::vec4 p = t.GetPixel(x, y);
                const std::size_t o =
                    (static_cast<std::size_t>((row * n + y)) * w + col * n + x) * 4;
                for (int k = 0; k < 3; ++k)
                    sheet[o + k] = static_cast<std::uint8_t>(
                        255.0f * (p[k] * p.a + (row == 0 ? 0.35f : 0.75f) * (1.0f - p.a)));
                sheet[o + 3] = 255;
            }
    };
    for (std::size_t i = 0; i < mechs.size(); ++i) {
        // Asked from a routine, as the roster does, so the model is drawn before the first read.
        db.StartRoutine([mech = mechs[i]]() -> engine::Routine {
            co_await engine::NextFrame{};
            KVIconSpriteCreator::AssignIconToMech(mech, true);
        });
        // Each frame drawn, as the game's loop draws after its routines.
        for (int f = 0; f < 7; ++f) {
            Step();
            DrawFrame();
        }
        ASSERT_TRUE(mechs[i]->icon && mechs[i]->unknownIcon) << i;
        // Between icons the stage's camera draws nothing.
        engine::FramePlan plan;
        engine::FramePlanner::Build(plan);
        EXPECT_TRUE(std::none_of(plan.passes.begin(), plan.passes.end(),
                                 [](const engine::CameraPass& p) { return p.target; }))
            << "after chassis " << mechs[i]->ID;
        const engine::Texture& icon = *mechs[i]->icon->GetTexture();
        const engine::Texture& shadow = *mechs[i]->unknownIcon->GetTexture();
        EXPECT_EQ(icon.Width(), 128);
        for (const engine::Texture* t : {&icon, &shadow}) {
            const Coverage c = Measure(*t);
            // The larger extent spans at least 70% of the frame (the box the camera is fitted to
            // is a little larger than the mech's outline), the other at least 40%.
            EXPECT_GE(std::max(c.spanX, c.spanY), 0.7f)
                << "chassis " << mechs[i]->ID << (t == &icon ? " icon " : " silhouette ") << c.spanX
                << " x " << c.spanY << " partial " << c.partial;
            EXPECT_GE(std::min(c.spanX, c.spanY), 0.4f) << "chassis " << mechs[i]->ID;
            EXPECT_GT(c.partial, 20) << "chassis " << mechs[i]->ID;
        }
        blit(icon, static_cast<int>(i), 1);
        blit(shadow, static_cast<int>(i), 0);
    }
    EXPECT_TRUE(engine::PngFile::Write(
        std::filesystem::path(KORVANE_BUILD_DIR) / "screenshots" / "mech_icons.png", w, 2 * n,
        sheet));
}

}  // namespace
