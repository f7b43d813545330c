/*
 * Keeps at most one mech model on the turntable, shows it through its own camera and turns it with
 * the mouse. Show replaces the model and enables the camera; Hide only disables the camera, so the
 * model stays until the next Show. PaintModel needs no preview instance, and the hangar uses it
 * for its own models.
 */
#include "core/HUBMechPreview.h"

#include "core/KVUnit.h"
#include "presentation/ColorManager.h"
#include "tactics/units/Unit.h"

#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"

namespace Korvane {

engine::Ref<HUBMechPreview> HUBMechPreview::instance;

KORVANE_REGISTER_RESET(HUBMechPreview) {
    HUBMechPreview::instance = nullptr;
}

namespace {
constexpr float kModelScale = 2.5f;
constexpr float kModelYaw = -150.0f;
constexpr float kDegreesPerPixel = -0.75f;
}  // namespace

void HUBMechPreview::OnCreate() {
    instance = this;
}

void HUBMechPreview::PaintModel(Unit& model, const KVUnit& mech) {
    // Alt is passed on only through this flag; unlike Single and Dual it gets no SetAltColor call
    // below.
    model.SetMainColor(ColorManager::GetColor(mech.color1), mech.paintJob == KVUnit::Alt);
    if (mech.paintJob == KVUnit::Single)
        model.SetAltColor(ColorManager::GetColor(mech.color1));
    else if (mech.paintJob == KVUnit::Dual)
        model.SetAltColor(ColorManager::GetColor(mech.color2));
}

void HUBMechPreview::FitViewport(const engine::RectTransform& frame) {
    HUBMechPreview* self = instance.Get();
    engine::Camera* cam = self ? self->cam.Get() : nullptr;
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    // A screen without width or height would make the divisions below divide by zero, so the old
    // viewport is kept.
    if (!cam || w <= 0.0f || h <= 0.0f) return;
    const engine::UiRect r = frame.ScreenBounds();
    // The viewport is in fractions of the screen: a frame at x = 960 and 480 wide on a 1920 wide
    // screen gives 0.5 and 0.25.
    cam->viewport = {r.x / w, r.y / h, r.width / w, r.height / h};
}

void HUBMechPreview::Show(const std::shared_ptr<KVUnit>& unit) {
    HUBMechPreview* self = instance.Get();
    if (!self || !unit) return;
    if (Unit* old = self->previewObj.Get()) engine::Object::Destroy(&old->GetObject());
    // Cleared before the new model is built, so a mech without a template leaves an empty
    // turntable and no reference to the destroyed model.
    self->previewObj = nullptr;
    const Unit* tmpl = unit->unitTemplate.Get();
    const engine::Transform* slot = self->slotT.Get();
    if (tmpl && slot) {
        engine::Object& model =
            engine::Object::Instantiate(tmpl->GetObject(), &self->GetTransform());
        model.GetTransform().SetPosition(slot->Position());
        model.GetTransform().SetLocalScale(glm::vec3(kModelScale));
        model.GetTransform().SetRotation(
            glm::angleAxis(glm::radians(kModelYaw), glm::vec3(0, 1, 0)));
        model.SetActive(true);
        self->previewObj = model.GetComponent<Unit>();
        if (Unit* u = self->previewObj.Get()) u->SetKVUnit(unit, 0, false);
    }
    if (engine::Camera* c = self->cam.Get()) c->SetEnabled(true);
    self->GetObject().SetActive(true);
}

void HUBMechPreview::Hide() {
    HUBMechPreview* self = instance.Get();
    if (engine::Camera* c = self ? self->cam.Get() : nullptr) c->SetEnabled(false);
}

void HUBMechPreview::UpdateUnitColor(const std::shared_ptr<KVUnit>& unit) {
    const HUBMechPreview* self = instance.Get();
    Unit* model = self ? self->previewObj.Get() : nullptr;
    if (model && unit) PaintModel(*model, *unit);
}

void HUBMechPreview::OnUpdate() {
    const glm::vec3 pointer(engine::Input::MousePosition(), 0.0f);
    // Starting from the press position makes the first step zero; otherwise the model would jump
    // by the distance from the last drag's end.
    if (engine::Input::GetMouseButtonDown(0)) prevPos = pointer;
    if (!engine::Input::GetMouseButton(0)) return;
    if (Unit* model = previewObj.Get()) {
        engine::Transform& t = model->GetTransform();
        // Dragging 10 pixels to the right gives -7.5 degrees. The turn depends on pixels moved,
        // not on frame time.
        const float turn = kDegreesPerPixel * (pointer.x - prevPos.x);
        t.SetLocalRotation(t.LocalRotation() *
                           glm::angleAxis(glm::radians(turn), glm::vec3(0, 1, 0)));
    }
    // Stored on each held frame, so the next frame turns only by the new movement.
    prevPos = pointer;
}

}  // namespace Korvane
