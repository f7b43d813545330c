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
    bool bound = false;             // a member routine of a component ...
    LifeToken boundLife;            // ... which stops with that component
    std::shared_ptr<void> keep;     // the callable that made the routine, kept while it runs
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
        bool failed = false;  // no scene of that name
        std::string name;
        int framesLeft = 0;
    };
    // A scene builder runs in build mode, as a blueprint does: every object it makes wakes up
    // once it is done. A builder that throws is logged and the scene keeps what it made.
    //
    // A name no scene is registered under is refused at once: the load reads as done and
    // failed, LoadScene returns false, and an error is logged.
    static std::shared_ptr<const SceneLoad> LoadSceneAsync(const std::string& name);
    static bool LoadScene(const std::string& name);
    static const std::string& CurrentSceneName();

    // Destroys every object, routine and scene registration-independent state (tests).
    static void Clear();

    // Routine scheduling (used by Object and Component). A routine runs on `ownerObject`, owned
    // by `ownerComponent` when given (else by the object); `keep` is held until it ends.
    static RoutineHandle Start(Routine routine, Object& ownerObject, Component* ownerComponent,
                               std::shared_ptr<void> keep = {});
    static void StopRoutinesOf(const Object& object, bool includeChildren);
    // Routines owned by the component or bound to it as its member routines.
    static void StopRoutinesOf(Component& component);
    static void StopRoutinesOwnedBy(const LifeToken& owner);
    static void StopRoutine(RoutineEntry& entry);
    static std::size_t RunningRoutineCount();
    // The components the next start pass will look at: those made since the last one and those
    // woken since (their tree activated, or enabled). Components that could not start wait out
    // of the pass, however many there are.
    static std::size_t StartPassSize();
    // A routine began a wait for a fixed step or for another routine (see Routine).
    static void NoteWait(RoutineWait::Kind kind);

    // Calls one hook of a component. An exception thrown by game code stops at this point: it is
    // logged as an error and the frame goes on. Every other call into game code (blueprint
    // builds, scene builders, wait conditions, event handlers, log listeners, pointer handlers)
    // does the same where it is made.
    static void CallHook(Component& c, void (Component::*hook)());

    // Lifecycle plumbing for Object.
    static Object& NewObject(const std::string& name);
    static void RegisterComponent(Component& c);
    static void Awaken(Object& root);       // creation and enable hooks over a tree
    static void Deactivated(Object& root);  // disable hooks and routine stops over a tree
    // A component was enabled: one that waits for its start may now get it.
    static void Enabled(Component& c);
    // Whether a was created before b (both alive).
    static bool CreatedBefore(const Component* a, const Component* b);
    static void QueueDestroy(Object& object);
    static void QueueDestroy(Component& component);
    static void QueueDestroyAfter(Object& object, float seconds);
    static void DestroyObjectNow(Object& object);
    static void DestroyComponentNow(Component& component);
    // A component is going: the frame's lists it may be in are pruned when it is freed.
    static void NoteDead(const Component& c);
    // The start pass found it unable to start: out of the pass until activated or enabled.
    static void MakeDormant(Component& c);
    static bool IsBuilding();
    static void BeginBuild();
    static void EndBuild(Object& root);
    static void EndBuild();
    // Frees what was destroyed since the last time. Called where no game code can still hold
    // a raw pointer into it: the end of the frame and Clear.
    static void FreeDestroyed();
};

}  // namespace engine
