#include "platform/ui/EventSystem.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <map>
#include <set>
#include <unordered_set>
#include <utility>
#include <vector>

namespace engine {

namespace {

constexpr double kDoubleClickSeconds = 0.3;

struct State {
    EventSystem::Source source;
    PointerInput input;
    std::map<int, PointerEventData> pointers;
    // The mouse buttons' records in `pointers` (ids -1 to -3), asked for several times a frame:
    // a map's entries stay where they are until erased.
    std::array<PointerEventData*, 3> mouseData{};
    std::array<bool, 3> mouseHeld{};
    Ref<Object> selected;
    float dragThreshold = 10.0f;
    // Whether each pointer of the frame last processed lay over the interface, found before any
    // receiver ran (a press that closes its own window was still a press on that window).
    std::int64_t overFrame = -1;
    std::vector<std::pair<glm::vec2, bool>> overAtStart;
    // The last topmost hit, with the point, the screen and the counts of every change that
    // decides what lies under a point as they stood after its walk: asked again while none of
    // them moved, the walk would find the same element.
    struct KeptHit {
        bool valid = false;
        glm::vec2 at{0.0f};
        glm::vec2 screen{0.0f};
        std::uint64_t tree = 0, groups = 0, interface = 0, moves = 0;
        Ref<Object> top;
        // What of the trees decided the walk (UiSystem::HitShape), when it could be told.
        bool shaped = false;
        std::vector<std::uint64_t> shape;
        // The local values of every transform that places an element able to take a hit (each
        // such element's and those above it, up to the root), as they stood after the walk:
        // while they hold, the interface's other transforms (a toast that takes no hits popping
        // in, a bare holder sliding) moved nothing a hit depends on.
        struct Pose {
            const Transform* transform;
            glm::vec3 position;
            glm::quat rotation;
            glm::vec3 scale;
        };
        std::vector<Pose> poses;
        bool HoldsButTheMoves(glm::vec2 point, glm::vec2 size) const {
            return valid && at == point && screen == size && groups == CanvasGroup::HitChanges() &&
                   interface == UiSystem::Changes();
        }
        bool HoldsButTheTree(glm::vec2 point, glm::vec2 size) const {
            return HoldsButTheMoves(point, size) && moves == Transform::WatchedChanges();
        }
        // Only while the interface's trees are as the walk left them and no canvas came or went
        // (a canvas parent destroyed takes its canvas along), so that every transform kept lives.
        bool PosesHold() const {
            for (const Pose& p : poses) {
                const Transform& t = *p.transform;
                if (t.LocalPosition() != p.position || t.LocalRotation() != p.rotation ||
                    t.LocalScale() != p.scale)
                    return false;
            }
            return true;
        }
        bool Holds(glm::vec2 point, glm::vec2 size) const {
            return HoldsButTheTree(point, size) && tree == Object::WatchedTreeChanges();
        }
    } kept;
    std::vector<std::uint64_t> shapeNow;         // kept for its storage
    std::unordered_set<const Transform*> posed;  // the transforms listed by a walk, for its storage
    std::size_t hitWalks = 0;
};

// Asked for on every step of the frame: in line, a check of the guard and no call.
[[gnu::always_inline]] inline State& S() {
    static State s;
    return s;
}

void Call(PointerReceiver& r, PointerEvent e, PointerEventData& d) {
    switch (e) {
        case PointerEvent::Enter:
            r.OnPointerEnter(d);
            break;
        case PointerEvent::Exit:
            r.OnPointerExit(d);
            break;
        case PointerEvent::Down:
            r.OnPointerDown(d);
            break;
        case PointerEvent::Up:
            r.OnPointerUp(d);
            break;
        case PointerEvent::Click:
            r.OnPointerClick(d);
            break;
        case PointerEvent::InitializePotentialDrag:
            r.OnInitializePotentialDrag(d);
            break;
        case PointerEvent::BeginDrag:
            r.OnBeginDrag(d);
            break;
        case PointerEvent::Drag:
            r.OnDrag(d);
            break;
        case PointerEvent::EndDrag:
            r.OnEndDrag(d);
            break;
        case PointerEvent::Drop:
            r.OnDrop(d);
            break;
        case PointerEvent::Scroll:
            r.OnScroll(d);
            break;
        case PointerEvent::Select:
            r.OnSelect();
            break;
        case PointerEvent::Deselect:
            r.OnDeselect();
            break;
        case PointerEvent::UpdateSelected:
            r.OnUpdateSelected();
            break;
    }
}

// Receivers for an event on an object, as handles: a handler may destroy or deactivate things.
std::vector<Ref<Component>> ReceiversOf(const Object& o, PointerEvent e) {
    std::vector<Ref<Component>> out;
    for (const auto& c : o.Components()) {
        auto* r = dynamic_cast<PointerReceiver*>(c.get());
        if (r && r->Receives(e) && c->IsActiveAndEnabled()) out.emplace_back(c.get());
    }
    return out;
}

// Every element below is held by handle across calls into game code: a receiver may destroy or
// deactivate any element (its own, a parent, the one the pointer moves onto) at once.

// Sends an event to the nearest element from `start` up that takes it; that element's handle
// (empty when none took it, or when its receiver destroyed it), and whether one took it.
Ref<Object> ExecuteHierarchy(const Ref<Object>& start, PointerEvent e, PointerEventData& d,
                             bool* found = nullptr) {
    const Ref<Object> target = EventSystem::HandlerFor(start.Get(), e);
    if (found) *found = static_cast<bool>(target);
    if (target) EventSystem::Execute(target.Get(), e, d);
    return target;
}

bool IsAncestorOrSelf(const Object* ancestor, const Object* o) {
    for (const Transform* t = o ? &o->GetTransform() : nullptr; t; t = t->Parent())
        if (&t->GetObject() == ancestor) return true;
    return false;
}

Object* CommonRoot(Object* a, Object* b) {
    if (!a || !b) return nullptr;
    for (Transform* t = &a->GetTransform(); t; t = t->Parent())
        if (IsAncestorOrSelf(&t->GetObject(), b)) return &t->GetObject();
    return nullptr;
}

void ExitAll(PointerEventData& d) {
    const auto hovered = d.hovered;
    d.hovered.clear();
    for (const Ref<Object>& h : hovered)
        if (h) EventSystem::Execute(h.Get(), PointerEvent::Exit, d);
}

// The chain from an element up to (not including) `stop`, as handles.
std::vector<Ref<Object>> ChainTo(Object* from, const Object* stop) {
    std::vector<Ref<Object>> chain;
    for (Transform* t = from ? &from->GetTransform() : nullptr; t && &t->GetObject() != stop;
         t = t->Parent())
        chain.emplace_back(&t->GetObject());
    return chain;
}

// Enter and exit along the parent chains of the old and the new element, up to the parent they
// share, which the pointer neither leaves nor enters. Both chains are taken before any receiver
// runs.
void UpdateHover(PointerEventData& d, const Ref<Object>& target) {
    Object* old = d.pointerEnter.Get();
    if (!target || !old) {
        ExitAll(d);
        d.pointerEnter = nullptr;
        if (!target) return;
        old = nullptr;
    }
    if (old == target.Get()) return;
    const Object* common = CommonRoot(old, target.Get());
    const auto exits = ChainTo(old, common);
    const auto enters = ChainTo(target.Get(), common);
    for (const Ref<Object>& o : exits) {
        if (o) EventSystem::Execute(o.Get(), PointerEvent::Exit, d);
        std::erase_if(d.hovered, [&](const Ref<Object>& h) { return !h || h == o; });
    }
    d.pointerEnter = target;
    for (const Ref<Object>& o : enters) {
        if (!o) continue;
        EventSystem::Execute(o.Get(), PointerEvent::Enter, d);
        if (o) d.hovered.push_back(o);
    }
}

void Press(PointerEventData& d, const Ref<Object>& hit) {
    d.eligibleForClick = true;
    d.delta = glm::vec2(0.0f);
    d.dragging = false;
    d.useDragThreshold = true;
    d.pressPosition = d.position;

    // Pressing anywhere but on the selected element ends its selection.
    State& s = S();
    if (s.selected && EventSystem::HandlerFor(hit.Get(), PointerEvent::Select) != s.selected.Get())
        EventSystem::SetSelected(nullptr);

    bool took = false;
    Ref<Object> pressed = ExecuteHierarchy(hit, PointerEvent::Down, d, &took);
    const Ref<Object> click = EventSystem::HandlerFor(hit.Get(), PointerEvent::Click);
    if (!took) pressed = click;
    const double now = Time::RealTime();
    if (pressed && pressed == d.lastPress && now - d.clickTime < kDoubleClickSeconds)
        ++d.clickCount;
    else
        d.clickCount = 1;
    d.clickTime = now;
    d.lastPress = pressed;
    d.pointerPress = pressed;
    d.rawPointerPress = hit;
    d.pointerClick = click;
    d.pointerDrag = EventSystem::HandlerFor(hit.Get(), PointerEvent::Drag);
    if (d.pointerDrag)
        EventSystem::Execute(d.pointerDrag.Get(), PointerEvent::InitializePotentialDrag, d);
}

void Release(PointerEventData& d, const Ref<Object>& hit) {
    if (d.pointerPress) EventSystem::Execute(d.pointerPress.Get(), PointerEvent::Up, d);
    const Ref<Object> clickHere = EventSystem::HandlerFor(hit.Get(), PointerEvent::Click);
    if (d.pointerClick && d.pointerClick == clickHere && d.eligibleForClick)
        EventSystem::Execute(d.pointerClick.Get(), PointerEvent::Click, d);
    // The zone under the pointer hears the drop before the dragged element hears the end.
    const bool dragged = d.pointerDrag && d.dragging;
    if (dragged) ExecuteHierarchy(hit, PointerEvent::Drop, d);
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    d.pointerClick = nullptr;
    if (dragged && d.pointerDrag)
        EventSystem::Execute(d.pointerDrag.Get(), PointerEvent::EndDrag, d);
    d.dragging = false;
    d.pointerDrag = nullptr;
}

void DragStep(PointerEventData& d) {
    if (!d.pointerDrag || d.delta == glm::vec2(0.0f)) return;
    if (!d.dragging &&
        (!d.useDragThreshold || glm::length(d.position - d.pressPosition) >= S().dragThreshold)) {
        EventSystem::Execute(d.pointerDrag.Get(), PointerEvent::BeginDrag, d);
        d.dragging = true;
    }
    if (!d.dragging || !d.pointerDrag) return;
    if (d.pointerPress != d.pointerDrag) {
        if (d.pointerPress) EventSystem::Execute(d.pointerPress.Get(), PointerEvent::Up, d);
        d.eligibleForClick = false;
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    if (d.pointerDrag) EventSystem::Execute(d.pointerDrag.Get(), PointerEvent::Drag, d);
}

// Where a mouse button's record (ids -1 to -3) is kept; none for another pointer.
PointerEventData** MouseSlot(State& s, int id) {
    return id < 0 && id >= -3 ? &s.mouseData[static_cast<std::size_t>(-1 - id)] : nullptr;
}

PointerEventData& Data(int id) {
    State& s = S();
    PointerEventData** slot = MouseSlot(s, id);
    if (slot && *slot) return **slot;
    auto [it, inserted] = s.pointers.try_emplace(id);
    if (inserted) it->second.pointerId = id;
    if (slot) *slot = &it->second;
    return it->second;
}

void Forget(State& s, int id) {
    if (PointerEventData** slot = MouseSlot(s, id)) *slot = nullptr;
    s.pointers.erase(id);
}

// Whether a visited graphic takes a pointer hit at a point on screen.
bool Hits(const UiVisit& v, glm::vec2 screen) {
    if (!v.raycasts || !v.graphic.RaycastTarget() || !v.local) return false;
    if (v.clip && !v.clip->Contains(screen)) return false;
    return v.graphic.HitTest(screen, *v.local);
}

// `topmost`: what the pointer is over at the start of the frame's input.
void ProcessMouse(const PointerInput::Mouse& mouse, Object* topmost) {
    State& s = S();
    const Ref<Object> hit = topmost;
    for (int b = 0; b < 3; ++b) {
        PointerEventData& d = Data(-1 - b);
        d.delta = mouse.position - d.position;
        d.position = mouse.position;
        d.scrollDelta = b == 0 ? mouse.scroll : glm::vec2(0.0f);
        d.pointerCurrentRaycast = hit;
    }
    // The left button's record follows the hover for the whole mouse.
    UpdateHover(Data(-1), hit);
    for (int b = 0; b < 3; ++b) {
        PointerEventData& d = Data(-1 - b);
        const bool held = mouse.held[static_cast<std::size_t>(b)];
        const bool was = s.mouseHeld[static_cast<std::size_t>(b)];
        if (held && !was) Press(d, hit);
        if (!held && was) Release(d, hit);
        if (held && was) DragStep(d);
        s.mouseHeld[static_cast<std::size_t>(b)] = held;
    }
    if (mouse.scroll != glm::vec2(0.0f)) ExecuteHierarchy(hit, PointerEvent::Scroll, Data(-1));
}

void ProcessTouches(const std::vector<Touch>& touches) {
    State& s = S();
    std::set<int> seen;
    for (const Touch& t : touches) {
        seen.insert(t.fingerId);
        PointerEventData& d = Data(t.fingerId);
        const bool began = t.phase == TouchPhase::Began;
        d.delta = began ? glm::vec2(0.0f) : t.position - d.position;
        d.position = t.position;
        const Ref<Object> hit = EventSystem::RaycastTopmost(t.position);
        d.pointerCurrentRaycast = hit;
        const bool ends = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        if (began) {
            UpdateHover(d, hit);
            Press(d, hit);
        } else if (!ends) {
            DragStep(d);
        }
        if (ends) {
            Release(d, hit);
            UpdateHover(d, nullptr);
            Forget(s, t.fingerId);
        }
    }
    // A finger that vanished without an end is released where it was last.
    std::vector<int> lost;
    for (const auto& [id, d] : s.pointers)
        if (id >= 0 && !seen.count(id)) lost.push_back(id);
    for (int id : lost) {
        PointerEventData& d = s.pointers[id];
        const Ref<Object> last = d.pointerCurrentRaycast;
        Release(d, last);
        UpdateHover(d, nullptr);
        Forget(s, id);
    }
}

}  // namespace

KORVANE_REGISTER_RESET(EventSystem) {
    S() = State{};
}

void EventSystem::SetSource(Source source) {
    S().source = std::move(source);
}

void EventSystem::Tick() {
    Process(S().source ? S().source() : UiInput::Read());
}

const PointerInput& EventSystem::CurrentInput() {
    return S().input;
}

void EventSystem::Process(const PointerInput& input) {
    State& s = S();
    s.input = input;
    s.overFrame = Time::FrameCount();
    s.overAtStart.clear();
    // Nothing runs between this look and the mouse's events, so they share it.
    Object* mouseOver = input.mouse.present ? RaycastTopmost(input.mouse.position) : nullptr;
    if (input.mouse.present) s.overAtStart.emplace_back(input.mouse.position, mouseOver != nullptr);
    for (const Touch& t : input.touches)
        s.overAtStart.emplace_back(t.position, RaycastTopmost(t.position) != nullptr);
    if (input.mouse.present) ProcessMouse(input.mouse, mouseOver);
    ProcessTouches(input.touches);
    if (s.selected) Execute(s.selected.Get(), PointerEvent::UpdateSelected, Data(-1));
}

std::vector<Object*> EventSystem::RaycastAll(glm::vec2 screen) {
    std::vector<Object*> hits;
    UiSystem::ForEachGraphic([&](const UiVisit& v) {
        if (Hits(v, screen)) hits.push_back(&v.graphic.GetObject());
    });
    std::reverse(hits.begin(), hits.end());
    return hits;
}

Object* EventSystem::RaycastTopmost(glm::vec2 screen) {
    // A resting pointer asks at the same point frame after frame; while nothing that decides
    // what lies there changed (the interface's trees, a group's hit flags, a rectangle, a canvas,
    // a hit-target flag, an element's or a canvas parent's transform, the screen), the last
    // answer stands.
    State& s = S();
    const glm::vec2 size = UiSystem::ScreenSize();
    if (s.kept.Holds(screen, size)) return s.kept.top.Get();
    if (s.kept.HoldsButTheMoves(screen, size) && s.kept.tree == Object::WatchedTreeChanges() &&
        s.kept.PosesHold()) {
        s.kept.moves = Transform::WatchedChanges();
        return s.kept.top.Get();
    }
    // The interface's trees change more often than what in them decides a hit (a label's
    // part made, a marker shown): while the canvases' elements and their flags are those the
    // walk met, it would meet them again.
    const bool shapedNow =
        s.kept.HoldsButTheTree(screen, size) && s.kept.shaped && UiSystem::HitShape(s.shapeNow);
    if (shapedNow && s.shapeNow == s.kept.shape) {
        s.kept.tree = Object::WatchedTreeChanges();
        return s.kept.top.Get();
    }
    // The last hit in drawing order is the topmost; nothing else is kept.
    ++s.hitWalks;
    Object* top = nullptr;
    // The elements that could take a hit somewhere: their transforms, with those above them.
    std::vector<const Transform*> placing;
    UiSystem::ForEachGraphic([&](const UiVisit& v) {
        if (Hits(v, screen)) top = &v.graphic.GetObject();
        if (v.raycasts && v.graphic.RaycastTarget() && v.local)
            placing.push_back(&v.graphic.GetObject().GetTransform());
    });
    // Taken after the walk, which brings rectangles in step (a walk right after it would move
    // nothing and find the same).
    State::KeptHit& k = s.kept;
    k.poses.clear();
    s.posed.clear();
    for (const Transform* from : placing)
        for (const Transform* t = from; t && s.posed.insert(t).second; t = t->Parent())
            k.poses.push_back({t, t->LocalPosition(), t->LocalRotation(), t->LocalScale()});
    if (shapedNow) {
        // The walk changes nothing of the trees: what was told of them just before still holds.
        k.shape.swap(s.shapeNow);
        k.shaped = true;
    } else {
        k.shaped = UiSystem::HitShape(k.shape);
    }
    k.valid = true;
    k.at = screen;
    k.screen = size;
    k.tree = Object::WatchedTreeChanges();
    k.groups = CanvasGroup::HitChanges();
    k.interface = UiSystem::Changes();
    k.moves = Transform::WatchedChanges();
    k.top = top;
    return top;
}

std::size_t EventSystem::HitWalkCount() {
    return S().hitWalks;
}

bool EventSystem::WasOverUI(glm::vec2 screen) {
    const State& s = S();
    if (s.overFrame == Time::FrameCount())
        for (const auto& [at, over] : s.overAtStart)
            if (at == screen && over) return true;
    return RaycastTopmost(screen) != nullptr;
}

bool EventSystem::IsPointerOverUI() {
    const PointerInput& in = S().input;
    if (in.mouse.present) return RaycastTopmost(in.mouse.position) != nullptr;
    if (!in.touches.empty()) return RaycastTopmost(in.touches.front().position) != nullptr;
    return false;
}

bool EventSystem::IsPointerOverUI(int pointerId) {
    const PointerInput& in = S().input;
    if (pointerId < 0) return in.mouse.present && RaycastTopmost(in.mouse.position) != nullptr;
    for (const Touch& t : in.touches)
        if (t.fingerId == pointerId) return RaycastTopmost(t.position) != nullptr;
    return false;
}

Object* EventSystem::Selected() {
    return S().selected.Get();
}

void EventSystem::SetSelected(Object* object) {
    State& s = S();
    if (s.selected == object) return;
    const Ref<Object> old = s.selected;
    const Ref<Object> next = object;
    s.selected = next;
    if (old) Execute(old.Get(), PointerEvent::Deselect, Data(-1));
    if (next && s.selected == next) Execute(next.Get(), PointerEvent::Select, Data(-1));
}

float EventSystem::DragThreshold() {
    return S().dragThreshold;
}

void EventSystem::SetDragThreshold(float pixels) {
    S().dragThreshold = pixels;
}

PointerEventData* EventSystem::Pointer(int pointerId) {
    auto& p = S().pointers;
    auto it = p.find(pointerId);
    return it == p.end() ? nullptr : &it->second;
}

bool EventSystem::Execute(Object* object, PointerEvent e, PointerEventData& data) {
    if (!object || !Ref<Object>(object)) return false;
    const auto receivers = ReceiversOf(*object, e);
    for (const Ref<Component>& c : receivers) {
        if (!c || !c->IsActiveAndEnabled()) continue;
        auto* r = dynamic_cast<PointerReceiver*>(c.Get());
        if (!r) continue;
        try {
            Call(*r, e, data);
        } catch (const std::exception& ex) {
            Log::Error("error in a pointer handler of " + c->GetObject().Name() + ": " + ex.what());
        } catch (...) {
            Log::Error("error in a pointer handler of " + c->GetObject().Name());
        }
    }
    return !receivers.empty();
}

Object* EventSystem::HandlerFor(Object* start, PointerEvent e) {
    if (start && !Ref<Object>(start)) return nullptr;  // destroyed
    for (Transform* t = start ? &start->GetTransform() : nullptr; t; t = t->Parent())
        if (!ReceiversOf(t->GetObject(), e).empty()) return &t->GetObject();
    return nullptr;
}

}  // namespace engine
