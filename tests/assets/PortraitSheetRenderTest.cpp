// A sheet of every painted portrait, drawn by the real renderer, for the eye.
#include "assets/InterfaceRoot.h"
#include "assets/PortraitPainter.h"
#include "core/CrewDB.h"
#include "encounters/PortraitDB.h"
#include "platform/render/RenderTest.h"

#include "platform/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <set>

namespace {

using engine::Object;
using engine::RectTransform;

// Anchors and pivot both sit at the top left corner, so pos leads from the parent's top left
// corner to that of the new rect: y is negative going down, and {20, -152} lies 20 in and 152
// below. The caller hangs its graphic on the same object through GetObject().
RectTransform& Rect(const std::string& name, engine::Transform& parent, glm::vec2 pos,
                    glm::vec2 size) {
    Object& o = Object::Create(name, &parent);
    auto& r = o.AddComponent<RectTransform>();
    r.SetAnchors({0, 1}, {0, 1});
    r.SetPivot({0, 1});
    r.SetSizeDelta(size);
    r.SetAnchoredPosition(pos);
    return r;
}

void Picture(engine::Transform& parent, const std::string& name, glm::vec2 pos, float size,
             const std::shared_ptr<engine::Sprite>& sprite) {
    auto& img = Rect(name, parent, pos, {size, size}).GetObject().AddComponent<engine::Image>();
    img.SetSprite(sprite);
    img.SetRaycastTarget(false);
}

void Caption(engine::Transform& parent, const std::string& text, glm::vec2 pos) {
    auto& t = Rect(text, parent, pos, {140, 24}).GetObject().AddComponent<engine::Text>();
    t.SetText(text);
    t.SetFontSize(16);
    t.SetRaycastTarget(false);
}

class PortraitSheetRenderTest : public RenderTest {};

TEST_F(PortraitSheetRenderTest, SpeakersAndCrewFaces) {
    if (!haveGl) GTEST_SKIP();
    Object& cam = Object::Create("Camera");
    cam.AddComponent<engine::Camera>().backgroundColor = {0.10f, 0.13f, 0.18f, 1.0f};
    const auto made = Korvane::InterfaceRoot::Build(nullptr, false);
    Step();
    engine::Transform& canvas = made.canvas->GetTransform();

    Object& holder = Object::Create("Portraits");
    auto& speakers = holder.AddComponent<Korvane::PortraitDB>();
    auto& crew = holder.AddComponent<Korvane::CrewDB>();
    Korvane::PortraitPainter::FillSpeakers(speakers);
    Korvane::PortraitPainter::FillCrew(crew);

    const auto faces = Korvane::PortraitPainter::SpeakerFaces();
    // The loop below pairs these with SpeakerFaces() by index alone, so both must keep the same
    // order, and faces may not be longer than this array. A swapped pair would still pass the
    // pixel count and show only as a wrong caption on the sheet.
    const Korvane::PortraitDB::SpritePtr speakerSprites[] = {
        speakers.liasion,    speakers.hq,       speakers.hammerTech, speakers.bandit,
        speakers.Westman,    speakers.Ridora,   speakers.Federation, speakers.Alliance,
        speakers.TradeUnion, speakers.Unknown1, speakers.Unknown2};
    for (std::size_t i = 0; i < faces.size(); ++i) {
        // Pictures 128 wide at a pitch of 142 leave 14 between them; the caption starts 4 below
        // the picture, as 20 + 128 + 4 = 152.
        const float x = 20.0f + 142.0f * static_cast<float>(i);
        Picture(canvas, faces[i].first, {x, -20}, 128, speakerSprites[i]);
        Caption(canvas, faces[i].first, {x, -152});
    }
    for (int i = 0; i < Korvane::PortraitPainter::kCrewPerSex; ++i) {
        // A pitch of 98 for faces 90 wide leaves 8 between them, and the rows at -200 and -300
        // stand 10 apart. Both icon lists must hold at least kCrewPerSex sprites.
        const float x = 20.0f + 98.0f * static_cast<float>(i);
        Picture(canvas, "m" + std::to_string(i), {x, -200}, 90,
                crew.mIconList[static_cast<std::size_t>(i)]);
        Picture(canvas, "f" + std::to_string(i), {x, -300}, 90,
                crew.fIconList[static_cast<std::size_t>(i)]);
    }
    // No two faces of the sheet share their pixels.
    std::set<std::vector<std::uint8_t>> pixels;
    // The set compares pixel contents, not texture pointers, so two separate textures with the
    // same picture count once.
    for (const auto& s : speakerSprites) pixels.insert(s->GetTexture()->Pixels());
    for (const auto& s : crew.mIconList) pixels.insert(s->GetTexture()->Pixels());
    for (const auto& s : crew.fIconList) pixels.insert(s->GetTexture()->Pixels());
    // Eleven speakers and 32 crew icons: one equal pair would give 42. A face added to or taken
    // from the lists changes this sum too.
    EXPECT_EQ(pixels.size(), 11u + 32u);
    Step();
    Step();
    SaveScreenshot("portrait_sheet");
}

}  // namespace
