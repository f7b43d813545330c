#include "platform/ui/CanvasGroup.h"

#include "platform/Object.h"

namespace engine {

namespace {
// Visits the enabled groups from the object up, stopping after one that ignores its parents.
// Every selectable asks once a frame: the walk reads the components in place.
template <class Fn>
void WalkGroups(const Object& object, Fn&& fn) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        bool stop = false;
        for (const auto& c : t->GetObject().Components()) {
            const CanvasGroup* g = Object::ComponentAs<CanvasGroup>(*c);
            if (!g || !g->IsEnabled()) continue;
            fn(*g);
            stop = stop || g->IgnoreParentGroups();
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::AlphaFor(const Object& object) {
    float alpha = 1.0f;
    WalkGroups(object, [&](const CanvasGroup& g) { alpha *= g.Alpha(); });
    return alpha;
}

bool CanvasGroup::InteractableFor(const Object& object) {
    bool on = true;
    WalkGroups(object, [&](const CanvasGroup& g) { on = on && g.Interactable(); });
    return on;
}

bool CanvasGroup::RaycastsFor(const Object& object) {
    bool on = true;
    WalkGroups(object, [&](const CanvasGroup& g) { on = on && g.BlocksRaycasts(); });
    return on;
}

}  // namespace engine
