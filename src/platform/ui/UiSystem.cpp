#include "platform/ui/UiSystem.h"

#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/Time.h"
#include "platform/sdl/App.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiRenderer.h"

#include <algorithm>

namespace engine {

namespace {

struct Entry {
    Ref<Canvas> canvas;
    std::uint64_t order;
};

struct State {
    std::vector<Entry> canvases;
    std::uint64_t nextOrder = 0;
    glm::vec2 headlessSize{1280.0f, 720.0f};
    std::int64_t inputFrame = -1;
    std::int64_t layoutFrame = -1;
};

State& S() {
    static State s;
    return s;
}

struct WalkState {
    float alpha;
    bool raycasts;
    std::optional<UiRect> clip;
};

void Walk(const Object& o, WalkState state, const std::function<void(const UiVisit&)>& visit) {
    if (!o.ActiveSelf()) return;
    // Walking from the root down brings every rectangle in step with its parent's size.
    const RectTransform* rect = o.GetComponent<RectTransform>();
    if (rect) rect->RefreshSelf();
    for (CanvasGroup* g : o.GetComponents<CanvasGroup>()) {
        if (!g->IsEnabled()) continue;
        if (g->IgnoreParentGroups()) {
            state.alpha = g->Alpha();
            state.raycasts = g->BlocksRaycasts();
        } else {
            state.alpha *= g->Alpha();
            state.raycasts = state.raycasts && g->BlocksRaycasts();
        }
    }
    for (Graphic* g : o.GetComponents<Graphic>())
        if (g->IsEnabled()) visit(UiVisit{*g, state.alpha, state.raycasts, state.clip});
    for (RectMask* m : o.GetComponents<RectMask>()) {
        if (!m->IsEnabled()) continue;
        if (!rect) continue;
        const UiRect b = rect->ScreenBounds();
        if (!state.clip) {
            state.clip = b;
        } else {
            const glm::vec2 lo = glm::max(state.clip->Min(), b.Min());
            const glm::vec2 hi = glm::max(lo, glm::min(state.clip->Max(), b.Max()));
            state.clip = UiRect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        }
    }
    const Transform& t = o.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) Walk(t.Child(i)->GetObject(), state, visit);
}

}  // namespace

KORVANE_REGISTER_RESET(UiSystem) {
    S() = State{};
}

void UiSystem::Register(Canvas& canvas) {
    State& s = S();
    for (const Entry& e : s.canvases)
        if (e.canvas == &canvas) return;
    s.canvases.push_back(Entry{Ref<Canvas>(&canvas), s.nextOrder++});
}

void UiSystem::Unregister(Canvas& canvas) {
    auto& list = S().canvases;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Entry& e) { return !e.canvas || e.canvas == &canvas; }),
               list.end());
}

std::vector<Canvas*> UiSystem::Canvases() {
    std::vector<Entry> live;
    for (const Entry& e : S().canvases)
        if (e.canvas && e.canvas->IsActiveAndEnabled()) live.push_back(e);
    std::stable_sort(live.begin(), live.end(), [](const Entry& a, const Entry& b) {
        if (a.canvas->SortingOrder() != b.canvas->SortingOrder())
            return a.canvas->SortingOrder() < b.canvas->SortingOrder();
        return a.order < b.order;
    });
    std::vector<Canvas*> out;
    for (const Entry& e : live) out.push_back(e.canvas.Get());
    return out;
}

glm::vec2 UiSystem::ScreenSize() {
    if (App::IsOpen()) {
        int w = 0, h = 0;
        App::DrawableSize(w, h);
        if (w > 0 && h > 0) return {static_cast<float>(w), static_cast<float>(h)};
    }
    return S().headlessSize;
}

void UiSystem::SetHeadlessScreenSize(glm::vec2 size) {
    S().headlessSize = size;
}

void UiSystem::BeginFrame() {
    State& s = S();
    if (s.inputFrame == Time::FrameCount()) return;
    s.inputFrame = Time::FrameCount();
    EventSystem::Tick();
}

void UiSystem::EndFrame() {
    State& s = S();
    if (s.layoutFrame == Time::FrameCount()) return;
    s.layoutFrame = Time::FrameCount();
    LayoutNow();
    if (UiRenderer::Available()) UiRenderer::DrawFrame();
}

void UiSystem::LayoutNow() {
    const glm::vec2 screen = ScreenSize();
    for (Canvas* c : Canvases()) {
        c->Fit(screen);
        UiLayout::Run(c->Rect());
    }
}

void UiSystem::ForEachGraphic(const std::function<void(const UiVisit&)>& visit) {
    for (Canvas* c : Canvases()) Walk(c->GetObject(), WalkState{1.0f, true, std::nullopt}, visit);
}

void UiSystem::BuildMesh(UiMesh& mesh) {
    mesh.Clear();
    ForEachGraphic([&](const UiVisit& v) {
        mesh.SetClip(v.clip);
        if (v.alpha > 0.0f) v.graphic.Populate(mesh, v.alpha);
    });
    mesh.SetClip(std::nullopt);
}

}  // namespace engine
