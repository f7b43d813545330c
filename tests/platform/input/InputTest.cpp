/*
 * Drives the input system one frame at a time: events are queued, a step turns them into key,
 * touch and pointer state, and the test reads that state back before the next step. The first
 * tests cover keys, typed text, and the touches made from a mouse, a wheel or real fingers. The
 * later ones put colliders in front of a camera and check which object the pointer is over, and
 * which enter, exit, down and up calls it receives. Because presses, releases and touch phases
 * last for one frame, the number and order of the frames is part of what each test states.
 */
#include "support/KorvaneTest.h"

#include "platform/Object.h"
#include "platform/input/Input.h"
#include "platform/input/PointerEvents3D.h"
#include "platform/input/PointerReceiver3D.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;

class InputTest : public KorvaneTest {
protected:
    // Queues the events in the order given and then runs one step, so they all belong to the same
    // frame. Called without events, it lets one frame pass, which is how a test sees one-frame
    // states such as "went down" expire.
    void Frame(std::initializer_list<InputEvent> events = {}) {
        for (const InputEvent& e : events) Input::Queue(e);
        Step();
    }
};

TEST_F(InputTest, KeysGoDownStayHeldAndGoUpFrameByFrame) {
    Frame({InputEvent::Key(KeyCode::Space, true)});
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::AnyKeyDown());
    Frame({InputEvent::Key(KeyCode::Space, true)});  // a repeat is no new press
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::AnyKeyDown());
    // The release shows as "up" for this frame alone; the empty frame after it clears that while
    // the key stays released.
    Frame({InputEvent::Key(KeyCode::Space, false)});
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));

    // Pointer buttons count as keys for "any key went down"; losing focus lets everything go.
    Frame({InputEvent::MouseButton(1, true, {10, 10}), InputEvent::Key(KeyCode::Escape, true)});
    EXPECT_TRUE(Input::AnyKeyDown());
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    // Nothing released the key or the button here, yet both must report going up, so that code
    // waiting for a release is not left with a held key.
    Frame({InputEvent::LostFocus()});
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::AnyKey());

    // Texts typed within one frame are joined in order. The second is a single character of two
    // UTF-8 bytes, which must come through whole; the next frame starts with an empty string.
    Frame({InputEvent::Typed("a"), InputEvent::Typed("\xc3\xa9")});
    EXPECT_EQ(Input::InputString(), "a\xc3\xa9");
    Frame();
    EXPECT_EQ(Input::InputString(), "");
}

TEST_F(InputTest, MouseDragIsOneMovingTouch) {
    // Moving the mouse with no button held makes no touch.
    Frame({InputEvent::MouseMove({100, 200})});
    EXPECT_EQ(Input::TouchCount(), 0);
    Frame({InputEvent::MouseButton(0, true, {100, 200})});
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_TRUE(Input::GetTouch(0).fromMouse);
    Frame({InputEvent::MouseMove({130, 190})});
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(130, 190));
    // The delta is the movement since the previous frame: 130 - 100 = 30 and 190 - 200 = -10. The
    // following frame without events brings it back to zero and the phase to Stationary.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(30, -10));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0, 0));
    Frame({InputEvent::MouseButton(0, false, {130, 190})});
    // An ended touch stays in the list for one frame, so that its Ended phase can be read, and is
    // gone in the next.
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
    // A click inside one frame still shows its touch's start and end.
    Frame({InputEvent::MouseButton(0, true, {5, 5}), InputEvent::MouseButton(0, false, {5, 5})});
    // Both events arrive in one frame, but a touch has one phase at a time, so the end is held
    // back to the following frame. Without that delay a quick click would lose either its start or
    // its end.
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, WheelIsATwoFingerPinch) {
    // The battle camera's zoom reads: previous separation = (p1 - m1) - (p2 - m2), current
    // separation = p1 - p2, accepted while the two stay on one line, rate = growth.
    struct Case {
        float notches;
        float growth;
    };
    for (const Case c :
         {Case{1.0f, Input::kPinchPixelsPerNotch}, Case{-2.0f, -2 * Input::kPinchPixelsPerNotch}}) {
        // The pointer is placed first, in the same frame, because the pinch is laid out around it.
        Frame({InputEvent::MouseMove({640, 360}), InputEvent::Wheel(c.notches)});
        ASSERT_EQ(Input::TouchCount(), 2);
        const Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
        EXPECT_EQ(a.phase, TouchPhase::Moved);
        EXPECT_EQ(b.phase, TouchPhase::Moved);
        // Position minus delta is where a finger was in the previous frame, so this is the old
        // separation and the next line the new one. Their difference in length is the zoom: one
        // notch forward grows it by kPinchPixelsPerNotch, two notches back shrink it by twice
        // that.
        const glm::vec2 before = (a.position - a.deltaPosition) - (b.position - b.deltaPosition);
        const glm::vec2 now = a.position - b.position;
        // The absolute value accepts either direction along the line; what matters is that the two
        // fingers do not turn around each other.
        EXPECT_GT(std::abs(glm::dot(glm::normalize(before), glm::normalize(now))), 0.7f);
        EXPECT_NEAR(glm::length(now) - glm::length(before), c.growth, 1e-3f) << c.notches;
        // The midpoint stays at the pointer's height, so the pinch is centred there vertically.
        EXPECT_NEAR((a.position.y + b.position.y) * 0.5f, 360.0f, 1e-3f);
        // With no further wheel event the two fingers end in this frame and leave the list in the
        // next, which also gives the second case a clean start.
        Frame();
        ASSERT_EQ(Input::TouchCount(), 2);
        EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
        Frame();
        EXPECT_EQ(Input::TouchCount(), 0);
    }
}

TEST_F(InputTest, RealFingersTakeOverFromTheMouse) {
    Frame({InputEvent::MouseButton(0, true, {50, 50})});
    ASSERT_EQ(Input::TouchCount(), 1);
    // The mouse button is still held, but its touch gives way to the two fingers. The system's ids
    // 9001 and 42 are mapped to the small numbers 0 and 1, in order of arrival.
    Frame({InputEvent::TouchDown(9001, {300, 300}), InputEvent::TouchDown(42, {400, 300})});
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_FALSE(Input::GetTouch(0).fromMouse) << "a real finger";
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(300, 300));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    // The finger that lifts is still listed as Ended in this frame, so the other one keeps its
    // index, 1.
    Frame({InputEvent::TouchMove(42, {410, 300}), InputEvent::TouchUp(9001, {300, 300})});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, glm::vec2(10, 0));
    // A new finger takes the lowest free number.
    Frame({InputEvent::TouchDown(7, {100, 100})});
    // Finger 9001 left number 0 free and the new finger takes it, coming before the older finger,
    // which keeps number 1.
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0) << "outside the list: a default touch";
}

TEST_F(InputTest, AFingerTappedWithinOneFrameBeginsThenEnds) {
    // The same rule as for a click within one frame: the end is put off so that both phases are
    // seen.
    Frame({InputEvent::TouchDown(5, {200, 200}), InputEvent::TouchUp(5, {200, 200})});
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, OverInterfaceAsksTheInstalledQueryAtThePointersPosition) {
    Frame({InputEvent::MouseMove({20, 700})});
    // With no query installed, the pointer counts as not being over the interface.
    EXPECT_FALSE(Input::IsPointerOverUI());
    std::vector<std::pair<int, glm::vec2>> asked;
    Input::SetOverUIQuery([&](int id, const glm::vec2& p) {
        asked.emplace_back(id, p);
        return p.y > 600.0f;  // a top bar
    });
    // The mouse rests at y = 700, above the limit of 600 in the query, so the answer is yes.
    EXPECT_TRUE(Input::IsPointerOverUI());
    Frame({InputEvent::TouchDown(1, {500, 100})});
    EXPECT_FALSE(Input::IsPointerOverUI(0));
    // An unknown finger is answered without calling the query, which is why two calls are recorded
    // after three questions.
    EXPECT_FALSE(Input::IsPointerOverUI(3)) << "no such finger";
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1], (std::pair<int, glm::vec2>{0, {500, 100}}));
}

namespace {
// Writes down each pointer call it receives, so a test can compare the calls and their order in
// one go.
struct Bay : Component, PointerReceiver3D {
    std::vector<std::string> heard;
    void OnPointerEnter3D() override { heard.push_back("enter"); }
    void OnPointerExit3D() override { heard.push_back("exit"); }
    void OnPointerDown3D() override { heard.push_back("down"); }
    void OnPointerUp3D() override { heard.push_back("up"); }
};
}  // namespace

TEST_F(InputTest, PressesReachObjectsWithCollidersUnderThePointer) {
    Object& camObj = Object::Create("Cam");
    // Puts the camera ten units in front of the bay, so that the pointer position (640, 360) used
    // below meets the box.
    camObj.GetTransform().SetPosition({0, 0, -10});
    camObj.AddComponent<Camera>();
    Object& bayObj = Object::Create("Bay");
    bayObj.AddComponent<BoxCollider>(glm::vec3(2, 2, 2));
    Bay& bay = bayObj.AddComponent<Bay>();
    Frame({InputEvent::MouseMove({640, 360})});
    Frame({InputEvent::MouseButton(0, true, {640, 360})});
    Frame({InputEvent::MouseMove({10, 10})});
    Frame({InputEvent::MouseButton(0, false, {10, 10})});
    // The release happens at (10, 10), off the bay, but "up" still goes to the object that took
    // the press. "exit" comes first because the pointer left a frame earlier.
    EXPECT_EQ(bay.heard, (std::vector<std::string>{"enter", "down", "exit", "up"}));
    EXPECT_EQ(PointerEvents3D::Hovered(), nullptr);
}

// The pointer rests over the bay while the world changes under it: each change that takes the
// bay from under the pointer is heard as an exit on the frame it happens, and undoing it as an
// enter, although the pointer itself never moved.
TEST_F(InputTest, ARestingPointerFollowsWhatChangesUnderIt) {
    // The camera rides on a rig, as a game's cameras do.
    Object& rig = Object::Create("Rig");
    // SetPosition places the rig and its child at the same point, so a turn of the rig turns the
    // camera on the spot, while a move of the rig carries it along.
    rig.GetTransform().SetPosition({0, 0, -10});
    Object& camObj = Object::Create("Cam", &rig.GetTransform());
    camObj.GetTransform().SetPosition({0, 0, -10});
    Camera& cam = camObj.AddComponent<Camera>();
    // A chain of three, holder, arm and bay, so that a change can come from the object itself, its
    // parent or its parent's parent.
    Object& holder = Object::Create("Holder");
    Object& arm = Object::Create("Arm", &holder.GetTransform());
    Object& bayObj = Object::Create("Bay", &arm.GetTransform());
    BoxCollider& box = bayObj.AddComponent<BoxCollider>(glm::vec3(2, 2, 2));
    Bay& bay = bayObj.AddComponent<Bay>();
    Object& shield = Object::Create("Shield");
    // Between the camera at z = -10 and the bay around z = 0, so that once active it is hit first.
    shield.GetTransform().SetPosition({0, 0, -4});
    shield.AddComponent<BoxCollider>(glm::vec3(4, 4, 0.5f));
    shield.SetActive(false);
    // Far off the pointer's ray, and then moved across it.
    Object& wall = Object::Create("Wall");
    wall.GetTransform().SetPosition({30, 0, -4});
    wall.AddComponent<BoxCollider>(glm::vec3(4, 4, 0.5f));
    // An object that holds no collider until the bay is handed to it.
    Object& carrier = Object::Create("Carrier");
    // And one in front of the bay that is given a collider, which is then destroyed.
    Object& screen = Object::Create("Screen");
    screen.GetTransform().SetPosition({0, 0, -4});

    struct Case {
        const char* name;
        std::function<void()> change, undo;
        // What the pointer is over after the change: null when the bay simply goes away, or the
        // object that now blocks it.
        Object* hoveredThen = nullptr;
        bool hearsExit = true;  // an inactive receiver hears nothing
    };
    const std::vector<Case> cases = {
        {"the bay moves away",
         [&] {
             bayObj.GetTransform().SetLocalPosition({8, 0, 0});
         },
         [&] {
             bayObj.GetTransform().SetLocalPosition({2, 0, 0});
         }},
        {"its parent's parent carries it away",
         [&] {
             holder.GetTransform().SetPosition({0, 9, 0});
         },
         [&] {
             holder.GetTransform().SetPosition({0, 0, 0});
         }},
        {"its parent turns it away",
         [&] {
             // The bay sits at (2, 0, 0) on the arm. A quarter turn about z swings that offset
             // onto the y axis, clear of the pointer's ray.
             arm.GetTransform().SetEulerAngles({0, 0, 90});
         },
         [&] {
             arm.GetTransform().SetEulerAngles({0, 0, 0});
         }},
        {"the camera turns away",
         [&] {
             camObj.GetTransform().SetEulerAngles({0, 90, 0});
         },
         [&] {
             camObj.GetTransform().SetEulerAngles({0, 0, 0});
         }},
        {"the camera slides away",
         [&] {
             camObj.GetTransform().SetPosition({9, 0, -10});
         },
         [&] {
             camObj.GetTransform().SetPosition({0, 0, -10});
         }},
        {"the camera's rig carries it away",
         [&] {
             rig.GetTransform().SetPosition({0, -9, -10});
         },
         [&] {
             rig.GetTransform().SetPosition({0, 0, -10});
         }},
        {"the camera's rig turns it away",
         [&] {
             rig.GetTransform().SetEulerAngles({0, -90, 0});
         },
         [&] {
             rig.GetTransform().SetEulerAngles({0, 0, 0});
         }},
        {"the camera's near plane passes the bay", [&] { cam.nearClip = 12.0f; },
         [&] { cam.nearClip = 0.3f; }},
        {"the camera stops drawing the bay's layer",
         [&] {
             bayObj.SetLayer(5);
             // Clears the bit of layer 5 alone, so the camera goes on drawing the other layers and
             // the bay is lost through its layer.
             cam.cullingMask = ~LayerMask::Of(5);
         },
         [&] {
             cam.cullingMask = ~0u;
             bayObj.SetLayer(0);
         }},
        {"the collider is disabled", [&] { box.SetEnabled(false); }, [&] { box.SetEnabled(true); }},
        {"the bay is deactivated", [&] { arm.SetActive(false); }, [&] { arm.SetActive(true); },
         nullptr, false},
        {"the bay goes on the layer ray casts ignore",
         [&] { bayObj.SetLayer(Physics::kIgnoreRaycastLayer); }, [&] { bayObj.SetLayer(0); }},
        {"a shield comes in front", [&] { shield.SetActive(true); },
         [&] { shield.SetActive(false); }, &shield},
        {"a wall slides in front",
         [&] {
             wall.GetTransform().SetPosition({0, 0, -4});
         },
         [&] {
             wall.GetTransform().SetPosition({30, 0, -4});
         },
         &wall},
        {"it is handed to a new parent, which then carries it away",
         [&] {
             bayObj.GetTransform().SetParent(&carrier.GetTransform());
             // One frame passes with the bay under its new parent before that parent moves. The
             // move must then be noticed through the carrier and no longer through the arm.
             Frame();
             carrier.GetTransform().SetPosition({0, 9, 0});
         },
         [&] {
             carrier.GetTransform().SetPosition({0, 0, 0});
             Frame();
             bayObj.GetTransform().SetParent(&arm.GetTransform());
         }},
        {"a collider is made in front",
         [&] { screen.AddComponent<BoxCollider>(glm::vec3(4, 4, 0.5f)); },
         [&] { Object::DestroyNow(screen.GetComponent<BoxCollider>()); }, &screen},
        {"the box's centre leaves the pointer",
         [&] {
             // The centre is a field written directly and the transform stays as it was. Five
             // units up takes the box of size 2 off the ray.
             box.center = {0, 5, 0};
         },
         [&] {
             box.center = {0, 0, 0};
         }},
    };
    // The bay sits at the end of its arm, so that a turn of the arm takes it away.
    arm.GetTransform().SetLocalPosition({-2, 0, 0});
    // -2 for the arm and 2 for the bay cancel out, so the bay starts at the origin, under the
    // pointer.
    bayObj.GetTransform().SetLocalPosition({2, 0, 0});
    Frame({InputEvent::MouseMove({640, 360})});
    ASSERT_EQ(bay.heard, (std::vector<std::string>{"enter"}));
    // The cases share one scene, so every undo has to restore exactly what its change altered;
    // otherwise the next case starts from the wrong state.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bay.heard.clear();
        // A quiet frame first, to show that the undo of the previous case left no late call
        // behind.
        Frame();
        EXPECT_TRUE(bay.heard.empty()) << "nothing changed yet";
        c.change();
        Frame();
        Frame();  // a change of the centre alone is met from the next frame
        const std::vector<std::string> exit =
            c.hearsExit ? std::vector<std::string>{"exit"} : std::vector<std::string>{};
        // Two frames have passed, so this also fails if the exit is repeated in the second one.
        EXPECT_EQ(bay.heard, exit);
        EXPECT_EQ(PointerEvents3D::Hovered(), c.hoveredThen);
        c.undo();
        Frame();
        Frame();
        // The log is not cleared between change and undo, so it should hold the exit, if there was
        // one, followed by a single enter.
        std::vector<std::string> both = exit;
        both.push_back("enter");
        EXPECT_EQ(bay.heard, both);
        EXPECT_EQ(PointerEvents3D::Hovered(), &bayObj);
    }
}
