/*
 * Turns queued device events into one snapshot of the player's input per frame. Queue only stores
 * events; BeginFrame clears what lasted a single frame, applies the events in arrival order and
 * then builds the touch list, from real fingers if there are some and otherwise from the mouse.
 * The query functions read that snapshot, so their answers hold until the next BeginFrame.
 * Everything lives in the one State behind S(), which the registered reset replaces with a fresh
 * one.
 */
#include "platform/input/Input.h"

#include "platform/Reset.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>

namespace engine {
namespace {

constexpr int kKeyCount = static_cast<int>(KeyCode::Count);
constexpr int kButtons = 3;
constexpr int kMouseFinger = 0;
constexpr int kPinchFingerA = 1;
constexpr int kPinchFingerB = 2;

struct FingerState {
    int id = 0;
    glm::vec2 position{0.0f};
    glm::vec2 framePosition{0.0f};  // where it was when the frame began
    bool began = false;
    bool ended = false;
};

struct State {
    std::vector<InputEvent> queue;
    std::array<bool, kKeyCount> held{};
    std::array<bool, kKeyCount> down{};
    std::array<bool, kKeyCount> up{};
    std::array<bool, kButtons> buttonHeld{};
    std::array<bool, kButtons> buttonDown{};
    std::array<bool, kButtons> buttonUp{};
    glm::vec2 mouse{0.0f};
    glm::vec2 scroll{0.0f};
    std::string text;
    std::map<std::int64_t, FingerState> fingers;  // real touches by device finger
    std::vector<Touch> touches;
    // Touches made by the mouse.
    bool mouseTouchActive = false;
    bool mouseTouchEnding = false;
    glm::vec2 mouseTouchPos{0.0f};
    bool pinchActive = false;
    glm::vec2 pinchCenter{0.0f};
    Input::OverUIQuery overUI;
};
State& S() {
    static State state;
    return state;
}

// Slot 0 belongs to KeyCode::None and doubles as the answer for codes out of range. Apply never
// sets it, so callers can treat 0 as no key.
int Index(KeyCode key) {
    const int i = static_cast<int>(key);
    return i > 0 && i < kKeyCount ? i : 0;
}

// Gives the lowest id not in use, so ids stay small whatever the device calls its fingers. With
// ids 0 and 2 taken, the next finger gets 1. The search ends because the map is finite.
int FreeFingerId(const State& s) {
    for (int id = 0;; ++id) {
        bool used = false;
        for (const auto& [finger, st] : s.fingers) used |= st.id == id;
        if (!used) return id;
    }
}

void Apply(State& s, const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
        case T::KeyDown:
            // Only a change from released to held counts as a press, so repeated key-down events
            // for a held key do not set down again. A press and release in one frame leave down
            // and up both set and held false.
            if (const int i = Index(e.key); i && !s.held[i]) s.held[i] = s.down[i] = true;
            break;
        case T::KeyUp:
            if (const int i = Index(e.key); i && s.held[i]) {
                s.held[i] = false;
                s.up[i] = true;
            }
            break;
        case T::MouseMove:
            s.mouse = e.position;
            break;
        case T::MouseButtonDown:
            // The pointer moves even when the button is out of range or already held.
            s.mouse = e.position;
            if (e.button >= 0 && e.button < kButtons && !s.buttonHeld[e.button])
                s.buttonHeld[e.button] = s.buttonDown[e.button] = true;
            break;
        case T::MouseButtonUp:
            s.mouse = e.position;
            if (e.button >= 0 && e.button < kButtons && s.buttonHeld[e.button]) {
                s.buttonHeld[e.button] = false;
                s.buttonUp[e.button] = true;
            }
            break;
        case T::Wheel:
            // Wheel events within a frame add up: notches of 2 and -1 leave 1.
            s.scroll.y += e.wheel;
            break;
        case T::TouchDown: {
            FingerState f;
            f.id = FreeFingerId(s);
            // Both positions start at the touch point, so moves later in this frame are measured
            // from there.
            f.position = f.framePosition = e.position;
            f.began = true;
            s.fingers[e.finger] = f;
            break;
        }
        case T::TouchMove:
            if (auto it = s.fingers.find(e.finger); it != s.fingers.end())
                it->second.position = e.position;
            break;
        case T::TouchUp:
            if (auto it = s.fingers.find(e.finger); it != s.fingers.end()) {
                it->second.position = e.position;
                // The finger is only marked here, so that RealTouches can still report its end;
                // BeginFrame erases it afterwards.
                it->second.ended = true;
            }
            break;
        case T::Text:
            s.text += e.text;
            break;
        case T::FocusLost:
            // Releases are reported through up as if the keys had been let go. A KeyUp arriving
            // later finds the key not held and adds no second release. The loop starts at 1 to
            // skip the slot of KeyCode::None.
            for (int i = 1; i < kKeyCount; ++i)
                if (s.held[i]) {
                    s.held[i] = false;
                    s.up[i] = true;
                }
            for (int b = 0; b < kButtons; ++b)
                if (s.buttonHeld[b]) {
                    s.buttonHeld[b] = false;
                    s.buttonUp[b] = true;
                }
            break;
    }
}

void RealTouches(State& s) {
    std::vector<const FingerState*> ordered;
    for (const auto& [finger, f] : s.fingers) ordered.push_back(&f);
    // The map is ordered by device finger, so the touches are sorted by the ids handed out. Those
    // are distinct, which leaves no ties.
    std::sort(ordered.begin(), ordered.end(),
              [](const FingerState* a, const FingerState* b) { return a->id < b->id; });
    for (const FingerState* f : ordered) {
        Touch t;
        t.fingerId = f->id;
        t.position = f->position;
        // The delta covers the whole frame, not the last move: from (100, 100) through (103, 100)
        // to (110, 100) gives (10, 0) and Moved. A finger that returns to its starting point is
        // Stationary.
        t.deltaPosition = f->began ? glm::vec2(0.0f) : f->position - f->framePosition;
        // Began is tested before Ended, so a tap within one frame shows as Began now and as Ended
        // in the next frame.
        t.phase = f->began                             ? TouchPhase::Began
                  : f->ended                           ? TouchPhase::Ended
                  : t.deltaPosition != glm::vec2(0.0f) ? TouchPhase::Moved
                                                       : TouchPhase::Stationary;
        s.touches.push_back(t);
    }
}

// The mouse stands in for a finger: a held primary button is one moving touch, the wheel a
// pinch.
void MouseTouches(State& s) {
    if (s.buttonDown[0]) {
        s.mouseTouchActive = true;
        s.mouseTouchEnding = false;
        s.mouseTouchPos = s.mouse;
        s.touches.push_back({kMouseFinger, TouchPhase::Began, s.mouse, glm::vec2(0.0f), true});
        // A press and release within one frame still ends in the next one.
        s.mouseTouchEnding = !s.buttonHeld[0];
    } else if (s.mouseTouchActive) {
        // Measured from the position last reported, so a touch that ends in this frame still
        // carries its final movement.
        const glm::vec2 delta = s.mouse - s.mouseTouchPos;
        s.mouseTouchPos = s.mouse;
        TouchPhase phase = delta != glm::vec2(0.0f) ? TouchPhase::Moved : TouchPhase::Stationary;
        if (s.mouseTouchEnding || !s.buttonHeld[0]) {
            phase = TouchPhase::Ended;
            s.mouseTouchActive = false;
            s.mouseTouchEnding = false;
        }
        s.touches.push_back({kMouseFinger, phase, s.mouse, delta, true});
    }

    const float notches = s.scroll.y;
    if (notches != 0.0f) {
        // The centre is fixed when the wheel starts turning and kept while it turns in consecutive
        // frames, so pointer movement does not drag the pinch along.
        if (!s.pinchActive) s.pinchCenter = s.mouse;
        s.pinchActive = true;
        // Each wheel frame spreads from the resting distance, not from the previous frame's. Two
        // notches give a step of 24, so the fingers sit 112 either side of the centre with deltas
        // of 12 and -12; position minus delta is the resting 100. Negative notches bring the
        // fingers closer in the same way.
        const float step = notches * Input::kPinchPixelsPerNotch;
        const float half = 0.5f * (Input::kPinchBaseSeparation + step);
        const glm::vec2 c = s.pinchCenter;
        s.touches.push_back({kPinchFingerA, TouchPhase::Moved, c + glm::vec2(half, 0.0f),
                             glm::vec2(0.5f * step, 0.0f), true});
        s.touches.push_back({kPinchFingerB, TouchPhase::Moved, c - glm::vec2(half, 0.0f),
                             glm::vec2(-0.5f * step, 0.0f), true});
    } else if (s.pinchActive) {
        s.pinchActive = false;
        const float half = 0.5f * Input::kPinchBaseSeparation;
        s.touches.push_back({kPinchFingerA, TouchPhase::Ended,
                             s.pinchCenter + glm::vec2(half, 0.0f), glm::vec2(0.0f), true});
        s.touches.push_back({kPinchFingerB, TouchPhase::Ended,
                             s.pinchCenter - glm::vec2(half, 0.0f), glm::vec2(0.0f), true});
    }
}

}  // namespace

// Also drops queued events and the installed over-interface query, which must be set again
// afterwards.
KORVANE_REGISTER_RESET(Input) {
    S() = State{};
}

void Input::Queue(const InputEvent& event) {
    S().queue.push_back(event);
}

void Input::BeginFrame() {
    State& s = S();
    s.down.fill(false);
    s.up.fill(false);
    s.buttonDown.fill(false);
    s.buttonUp.fill(false);
    s.scroll = glm::vec2(0.0f);
    s.text.clear();
    s.touches.clear();
    // Fingers that lifted last frame are gone; the others start the frame where they are. A
    // finger that went down and up within one frame was seen beginning: it ends in this one.
    for (auto it = s.fingers.begin(); it != s.fingers.end();)
        it = it->second.ended && !it->second.began ? s.fingers.erase(it) : std::next(it);
    // Must come after the erasing above, which reads began: cleared earlier, a finger that tapped
    // within one frame would be erased before its end was reported.
    for (auto& [finger, f] : s.fingers) {
        f.began = false;
        f.framePosition = f.position;
    }
    // Taking the queue over whole means each event is applied in one frame only.
    const std::vector<InputEvent> events = std::move(s.queue);
    s.queue.clear();
    for (const InputEvent& e : events) Apply(s, e);
    // A lifted finger is still in the map during the frame that reports its end, so the mouse
    // makes touches again one frame later at the earliest. A button held throughout makes no touch
    // until it is pressed anew.
    if (!s.fingers.empty()) {
        // Real fingers take over from the mouse's stand-ins.
        s.mouseTouchActive = s.mouseTouchEnding = s.pinchActive = false;
        RealTouches(s);
    } else {
        MouseTouches(s);
    }
}

bool Input::GetKeyDown(KeyCode key) {
    return Index(key) && S().down[Index(key)];
}
bool Input::GetKey(KeyCode key) {
    return Index(key) && S().held[Index(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return Index(key) && S().up[Index(key)];
}

bool Input::AnyKeyDown() {
    const State& s = S();
    return std::any_of(s.down.begin(), s.down.end(), [](bool b) { return b; }) ||
           std::any_of(s.buttonDown.begin(), s.buttonDown.end(), [](bool b) { return b; });
}

bool Input::AnyKey() {
    const State& s = S();
    return std::any_of(s.held.begin(), s.held.end(), [](bool b) { return b; }) ||
           std::any_of(s.buttonHeld.begin(), s.buttonHeld.end(), [](bool b) { return b; });
}

// The reference points into the shared state, and BeginFrame clears the text; copy it to keep it
// longer.
const std::string& Input::InputString() {
    return S().text;
}

glm::vec2 Input::MousePosition() {
    return S().mouse;
}

bool Input::GetMouseButtonDown(int b) {
    return b >= 0 && b < kButtons && S().buttonDown[b];
}
bool Input::GetMouseButton(int b) {
    return b >= 0 && b < kButtons && S().buttonHeld[b];
}
bool Input::GetMouseButtonUp(int b) {
    return b >= 0 && b < kButtons && S().buttonUp[b];
}

glm::vec2 Input::MouseScrollDelta() {
    return S().scroll;
}

int Input::TouchCount() {
    return static_cast<int>(S().touches.size());
}

Touch Input::GetTouch(int index) {
    const auto& t = S().touches;
    return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<std::size_t>(index)]
                                                            : Touch{};
}

// The list is rebuilt in place by BeginFrame, so references to its elements must not be kept
// across frames.
const std::vector<Touch>& Input::Touches() {
    return S().touches;
}

bool Input::IsPointerOverUI(int pointerId) {
    const State& s = S();
    if (!s.overUI) return false;
    if (pointerId < 0) return s.overUI(pointerId, s.mouse);
    for (const Touch& t : s.touches)
        if (t.fingerId == pointerId) return s.overUI(pointerId, t.position);
    return false;
}

void Input::SetOverUIQuery(OverUIQuery query) {
    S().overUI = std::move(query);
}

}  // namespace engine
