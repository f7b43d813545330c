#pragma once

#include "platform/Ref.h"
#include "platform/Routine.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;
class Object;

// One started routine and its owner.
struct RoutineEntry {
    Routine routine;
    Object* ownerObject = nullptr;  // deactivating or destroying it stops the routine
    LifeToken owner;                // the object's or component's token
    bool running = false;           // inside its own step right now
    bool stopRequested = false;
    bool finished = false;
};

// The live world: every object (current scene and persistent), the components in creation
// order, the routine scheduler, the frame loop and scene loading.
class World {
public:
    // Frame order: input (the backend), fixed steps, first-frame and per-frame calls, routines,
    // late calls, drawing and the overlay pass (the backend), deferred destroys, scene switch.
    static void Frame(float realDelta);

    // Backend hooks around a frame; each may be empty.
    struct Backend {
        std::function<void()> beginFrame;  // read input
        std::function<void()> draw;        // draw the frame, then the overlay
    };
    static void SetBackend(Backend backend);

    static const std::vector<Component*>& AllComponents();
    static std::vector<Object*> RootObjects();
    static std::size_t ObjectCount();

    // Scenes are builders registered by name. LoadScene replaces the current scene at the end of
    // this frame; LoadSceneAsync reports progress over a few frames first.
    using SceneBuilder = std::function<void()>;
    static void RegisterScene(const std::string& name, SceneBuilder builder);
    struct SceneLoad {
        float progress = 0.0f;
        bool done = false;
        std::string name;
        int framesLeft = 0;
    };
    static std::shared_ptr<const SceneLoad> LoadSceneAsync(const std::string& name);
    static void LoadScene(const std::string& name);
    static const std::string& CurrentSceneName();

    // Destroys every object, routine and scene registration-independent state (tests).
    static void Clear();

    // Routine scheduling (used by Object and Component).
    static RoutineHandle Start(Routine routine, Object& ownerObject, LifeToken owner);
    static void StopRoutinesOf(const Object& object, bool includeChildren);
    static void StopRoutinesOwnedBy(const LifeToken& owner);
    static void StopRoutine(RoutineEntry& entry);
    static std::size_t RunningRoutineCount();

    // Calls one hook of a component. An exception thrown by game code stops at this point: it is
    // logged as an error and the frame goes on.
    static void CallHook(Component& c, void (Component::*hook)());

    // Lifecycle plumbing for Object.
    static Object& NewObject(const std::string& name);
    static void RegisterComponent(Component& c);
    static void Awaken(Object& root);       // creation and enable hooks over a tree
    static void Deactivated(Object& root);  // disable hooks and routine stops over a tree
    static void QueueDestroy(Object& object);
    static void QueueDestroy(Component& component);
    static void QueueDestroyAfter(Object& object, float seconds);
    static void DestroyObjectNow(Object& object);
    static void DestroyComponentNow(Component& component);
    static bool IsBuilding();
    static void BeginBuild();
    static void EndBuild(Object& root);
};

}  // namespace engine
