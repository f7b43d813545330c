/*
 * Pictures a model on a stage and stores the result as an icon sprite. Each job is a coroutine
 * that switches the camera on, places the model at this component's position and rotation, fits
 * the camera, waits a frame for it to draw, and copies the render target with GetIcon. A company
 * mech is shown as a temporary copy of its template, while a battle unit is itself moved onto the
 * stage and put back afterwards. Models can vanish during a wait, so they are held by references
 * that are tested again before use.
 */
#include "core/KVIconSpriteCreator.h"

#include "core/KVUnit.h"
#include "presentation/TorsoRandomRotate.h"
#include "tactics/units/Unit.h"

#include <string>
#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

namespace Korvane {

engine::Ref<KVIconSpriteCreator> KVIconSpriteCreator::instance;

KORVANE_REGISTER_RESET(KVIconSpriteCreator) {
    KVIconSpriteCreator::instance = nullptr;
}

namespace {

// Room left around the model, as a share of the frame.
constexpr float kMargin = 1.04f;

// Picks a box corner from the three low bits of i: 5 is binary 101 and gives max x, min y, max z.
glm::vec3 Corner(const engine::Bounds& b, int i) {
    return {(i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z};
}

TorsoRandomRotate* TorsoOf(const engine::Object& model) {
    const auto found = model.GetComponentsInChildren<TorsoRandomRotate>(true);
    return found.empty() ? nullptr : found.front();
}

}  // namespace

void KVIconSpriteCreator::OnCreate() {
    if (instance && instance.Get() != this) {
        engine::Object::Destroy(&GetObject());
        return;
    }
    instance = this;
    thisT = &GetTransform();
    GetObject().MarkPersistent();
}

void KVIconSpriteCreator::SetActive(const engine::Ref<engine::Object>& obj, bool on) {
    if (engine::Object* o = obj.Get()) o->SetActive(on);
}

void KVIconSpriteCreator::Drawing(bool on) {
    // A count, not a flag: with two overlapping jobs it goes 1, 2, 1, 0, and the camera stays on
    // until the second ends. The floor at 0 keeps a surplus end from cancelling the next start.
    drawing_ = std::max(0, drawing_ + (on ? 1 : -1));
    if (engine::Camera* c = cam.Get()) c->SetEnabled(drawing_ > 0);
}

std::shared_ptr<engine::Sprite> KVIconSpriteCreator::GetIcon() {
    const KVIconSpriteCreator* self = instance.Get();
    const engine::Camera* c = self ? self->cam.Get() : nullptr;
    if (!c) return nullptr;
    // Uncompressed 32-bit pixels: an icon loses nothing and needs no compression step.
    auto tex = std::make_shared<engine::Texture>(self->width, self->height, false);
    // ReadPixels is given no source, so the camera's target is made the active one first. It holds
    // what was drawn last, which is why the routines wait a frame after changing the stage.
    engine::RenderTexture::SetActive(c->targetTexture);
    tex->ReadPixels(0, 0, self->width, self->height, 0, 0);
    tex->Apply();
    tex->Pack();  // only drawn; mostly the clear background around the model
    return engine::Sprite::Create(tex, {0.5f, 0.5f});
}

void KVIconSpriteCreator::FitCamera(const engine::Object& model) {
    engine::Camera* c = cam.Get();
    if (!c) return;
    engine::Bounds box;
    for (const engine::MeshRenderer* r : model.GetComponentsInChildren<engine::MeshRenderer>(false))
        box.Encapsulate(r->WorldBounds());
    // A model without mesh bounds leaves the camera as it was.
    if (box.Empty()) return;
    engine::Transform& ct = c->GetTransform();
    const glm::vec3 fwd = ct.Forward(), right = ct.Right(), up = ct.Up();
    const glm::vec3 centre = box.Center();
    const float aspect = static_cast<float>(width) / static_cast<float>(std::max(1, height));
    if (c->projection == engine::Camera::Projection::Orthographic) {
        float half = 0.0f, depth = 0.0f;
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 d = Corner(box, i) - centre;
            // Sideways reach is divided by the aspect so that both directions compare as half
            // heights. A box 4 wide and 2 high, seen straight on in a square picture, gives 2, and
            // the size becomes 2.08.
            half =
                std::max({half, std::abs(glm::dot(d, up)), std::abs(glm::dot(d, right)) / aspect});
            depth = std::max(depth, std::abs(glm::dot(d, fwd)));
        }
        c->orthographicSize = half * kMargin;
        // Puts the nearest corner one unit beyond the near plane, so nothing of the box is clipped
        // in front.
        ct.SetPosition(centre - fwd * (depth + c->nearClip + 1.0f));
        return;
    }
    // The nearest distance behind the centre from which every corner of the box lies inside the
    // view: a corner off to the side by l and nearer by d needs l / (distance - d) <= tan.
    const float tanY = std::tan(glm::radians(c->fieldOfView) * 0.5f) / kMargin;
    const float tanX = tanY * aspect;
    float distance = 0.0f;
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 d = Corner(box, i) - centre;
        // This value grows away from the camera. Each corner has an opposite one with the same
        // sideways reach and the negated depth, so the maximum over all eight comes out the same
        // for either sign.
        const float nearer = glm::dot(d, fwd);
        // For a cube of side 2 seen straight on, with a 60 degree view and a square picture, tanY
        // is about 0.555 and the distance 1 / 0.555 + 1, about 2.8.
        distance = std::max({distance, std::abs(glm::dot(d, up)) / tanY + nearer,
                             std::abs(glm::dot(d, right)) / tanX + nearer});
    }
    ct.SetPosition(centre - fwd * distance);
}

// ---- Company mechs -------------------------------------------------------------------------

void KVIconSpriteCreator::AssignIconToMech(const std::shared_ptr<KVUnit>& mech,
                                           bool GetUnknownImage) {
    KVIconSpriteCreator* self = instance.Get();
    if (!self || !mech) return;
    self->StartRoutine(self->MechRoutine(mech, GetUnknownImage));
}

// Takes the shared pointer by value: the starter does not wait, so a reference could dangle after
// the first frame, and the copy keeps the mech alive until its icons are stored.
engine::Routine KVIconSpriteCreator::MechRoutine(std::shared_ptr<KVUnit> mech,
                                                 bool GetUnknownImage) {
    Drawing(true);
    SetActive(glow, true);
    engine::Ref<Unit> model;
    if (const Unit* tmpl = mech->unitTemplate.Get()) {
        engine::Object& obj = engine::Object::Instantiate(tmpl->GetObject());
        obj.GetTransform().SetPosition(GetTransform().Position());
        obj.GetTransform().SetRotation(GetTransform().Rotation());
        obj.SetActive(true);
        model = obj.GetComponent<Unit>();
        if (Unit* u = model.Get()) u->SetKVUnit(mech, 0, true);
        if (TorsoRandomRotate* torso = TorsoOf(obj)) torso->SetEnabled(false);
        FitCamera(obj);
    }
    co_await engine::NextFrame{};

    mech->icon = GetIcon();
    co_await engine::NextFrame{};

    SetActive(glow, false);
    if (!GetUnknownImage) {
        Drawing(false);
        if (Unit* u = model.Get()) engine::Object::Destroy(&u->GetObject());
        co_await engine::NextFrame{};
        co_return;
    }
    SetActive(glowUnknown, true);
    if (Unit* u = model.Get()) {
        u->DisableGlow();
        for (const Unit::RendererRef& ref : u->GetAllRenderer())
            if (engine::MeshRenderer* r = ref.Get(); r && matBlack) {
                // One black entry per material slot, and at least one, so that no slot keeps its
                // colours. The renderer gets a new list; the materials themselves, which other
                // models may share, are not altered.
                std::vector<std::shared_ptr<engine::Material>> black(
                    static_cast<std::size_t>(std::max(1, r->MaterialCount())), matBlack);
                r->SetSharedMaterials(std::move(black));
            }
    }
    co_await engine::NextFrame{};

    mech->unknownIcon = GetIcon();
    co_await engine::NextFrame{};

    Drawing(false);
    SetActive(glowUnknown, false);
    if (Unit* u = model.Get()) engine::Object::Destroy(&u->GetObject());
    co_await engine::NextFrame{};
}

// ---- Battle units --------------------------------------------------------------------------

engine::Routine KVIconSpriteCreator::AssignIcon(engine::Ref<Unit> unit) {
    KVIconSpriteCreator* self = instance.Get();
    if (!self) co_return;
    co_await self->UnitRoutine(std::move(unit));
}

engine::Routine KVIconSpriteCreator::UnitRoutine(engine::Ref<Unit> unit) {
    SetActive(glow, false);
    // Leaves before Drawing(true), so an empty reference does not upset the count.
    if (!unit) co_return;
    Drawing(true);
    engine::Transform& t = unit->GetTransform();
    const glm::vec3 oldPos = t.Position();
    const glm::quat oldRot = t.Rotation();
    t.SetPosition(GetTransform().Position());
    t.SetRotation(GetTransform().Rotation());
    engine::Ref<TorsoRandomRotate> torso = TorsoOf(unit->GetObject());
    if (TorsoRandomRotate* r = torso.Get()) {
        r->SetEnabled(false);
        r->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    FitCamera(unit->GetObject());
    co_await engine::NextFrame{};

    // The unit may have been destroyed during the wait, so it is tested and its transform fetched
    // again; t could dangle by now.
    if (unit) {
        unit->iconSprite = GetIcon();
        if (TorsoRandomRotate* r = torso.Get()) r->SetEnabled(true);
        unit->GetTransform().SetPosition(oldPos);
        unit->GetTransform().SetRotation(oldRot);
    }
    // Runs even when the unit is gone: the Drawing(true) above must be matched, or the camera
    // would stay on.
    Drawing(false);
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
}

}  // namespace Korvane
