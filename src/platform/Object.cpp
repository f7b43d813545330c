/*
 * Keeps the tree of objects, works out their places in the world, and passes creation, waking and
 * destruction on to World. A transform stores local values only; its world matrix is worked out
 * when asked for and kept under a version number. Code here that writes a local value or a parent
 * directly must call Moved afterwards, or the kept matrices stay in use. A changed parent or
 * active flag must likewise raise the hierarchy count before activity is asked for again. Where
 * activity may flip, it is read before and after the change, and World hears of the difference
 * last.
 */
#include "platform/Object.h"

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/Reset.h"
#include "platform/World.h"
#include "platform/physics/BroadPhase.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

namespace engine {

// ---- Transform -----------------------------------------------------------------------------

LifeToken Transform::Life() const {
    return owner_->Life();
}

// The slot is blanked, not erased: the other listed transforms remember their places by index, and
// erasing would shift them.
Transform::~Transform() {
    if (movedSlot_ >= 0) MovedList()[static_cast<std::size_t>(movedSlot_)] = nullptr;
}

// Swapping also hands the caller's old buffer to the next list. With the slots back at -1, the
// next change enters a transform again, but its destructor no longer blanks the entry in `out`, so
// the caller must be done with the list before any of these transforms is destroyed.
void Transform::TakeMoved(std::vector<Transform*>& out) {
    out.clear();
    out.swap(MovedList());
    for (Transform* t : out)
        if (t) t->movedSlot_ = -1;
}

// Taking the list and dropping it, instead of just clearing it, also puts each listed transform's
// slot back to -1. One that kept its old slot would never be listed again.
KORVANE_REGISTER_RESET(TransformMoved) {
    std::vector<Transform*> moved;
    Transform::TakeMoved(moved);
}

namespace {
// Brings an angle into the range 0 to 360: 725 gives 5, and -90 stays -90 after fmod, then becomes
// 270.
float NormaliseDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0.0f) d += 360.0f;
    return d;
}

// Rotations are applied Z first, then X, then Y (yaw last), as heading-pitch-roll reads.
glm::quat FromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    // The rightmost factor acts first, so Z stands last in the product.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 ToEuler(const glm::quat& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]; for R = Ry * Rx * Rz: R12 = -sin x, R02/R22 give y, R10/R11 give z.
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    // The arcsine covers only -90 to 90 degrees, so the angles read back may differ from those set
    // while meaning the same rotation: (100, 0, 0) returns as (80, 180, 180). The clamp above
    // keeps rounding from pushing the value past 1, where asin gives NaN.
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Within about a degree of straight up or down, yaw and roll turn about the same axis and
        // cannot be told apart. Roll is set to 0 and yaw carries both: pitch 90, yaw 30, roll 10
        // reads back as yaw 20, roll 0.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {NormaliseDegrees(glm::degrees(x)), NormaliseDegrees(glm::degrees(y)),
            NormaliseDegrees(glm::degrees(z))};
}
}  // namespace

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    localRotation_ = FromEuler(degrees);
    Moved();
}
glm::vec3 Transform::LocalEulerAngles() const {
    return ToEuler(localRotation_);
}
glm::vec3 Transform::EulerAngles() const {
    return ToEuler(Rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(FromEuler(degrees));
}

// A point is scaled first, then rotated, then moved.
glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

const glm::mat4& Transform::CheckWorld() const {
    // The chain from this transform up, as far as it needs looking at, without a call per step.
    constexpr int kChainKept = 16;
    const Transform* chain[kChainKept];
    int n = 0;
    for (const Transform* t = this;;) {
        chain[n++] = t;
        const Transform* p = t->Parent();
        // The version test matters for a transform never worked out: its checkedAt_ of 0 can equal
        // the count of changes while its matrix is still the initial identity.
        if (!p || (p->checkedAt_ == changes_ && p->worldVersion_ != 0)) break;
        // With 20 transforms in a chain, the lowest 16 are held here and the 17th brings itself
        // and the 3 above it up to date through its own call.
        if (n == kChainKept) {
            p->CachedWorld();  // a deeper chain: the part above first
            break;
        }
        t = p;
    }
    // From the top down, so that each parent's matrix and version are current before its child
    // compares against them.
    for (int i = n - 1; i >= 0; --i) {
        const Transform& t = *chain[i];
        const Transform* p = t.Parent();
        const std::uint64_t parentVersion = p ? p->worldVersion_ : 0;
        // A moved parent does not mark its children. Its new version does the work: if it goes
        // from 7 to 12, a child that last saw 7 multiplies again, reusing its kept local matrix.
        if (t.worldStale_ || t.worldVersion_ == 0 || parentVersion != t.parentVersionSeen_) {
            // Its own local values changed only if it was moved itself.
            if (t.worldStale_ || t.worldVersion_ == 0) t.local_ = t.LocalMatrix();
            t.world_ = p ? p->world_ * t.local_ : t.local_;
            t.parentVersionSeen_ = parentVersion;
            // One counter serves all transforms, so a new parent's version can never be mistaken
            // for the old parent's.
            t.worldVersion_ = ++worldVersions_;
            t.worldStale_ = false;
        }
        // Stamped even when nothing was worked out anew, so further reads return at once until
        // some transform changes.
        t.checkedAt_ = changes_;
    }
    return world_;
}

const glm::mat4& Transform::InverseWorldMatrix() const {
    // Must come before the comparison, since it may raise worldVersion_. That version is at least
    // 1 afterwards, so the initial inverseVersion_ of 0 forces the first inversion.
    const glm::mat4& world = CachedWorld();
    if (inverseVersion_ != worldVersion_) {
        inverseWorld_ = glm::inverse(world);
        inverseVersion_ = worldVersion_;
    }
    return inverseWorld_;
}

// Goes through the parent's matrix only, so reading the position of a transform that just moved
// does not rebuild its own matrix.
glm::vec3 Transform::Position() const {
    const Transform* p = Parent();
    return p ? glm::vec3(p->CachedWorld() * glm::vec4(localPosition_, 1.0f)) : localPosition_;
}

// Multiplied up the chain from the quaternions, not taken from the world matrix, which has the
// scales mixed in.
glm::quat Transform::Rotation() const {
    const Transform* p = Parent();
    return p ? p->Rotation() * localRotation_ : localRotation_;
}

// Multiplied axis by axis without regard to rotations between the levels: a scale of 3 under a
// parent of 2 gives 6.
glm::vec3 Transform::LossyScale() const {
    const Transform* p = Parent();
    return p ? p->LossyScale() * localScale_ : localScale_;
}

// Unlike SetLocalPosition, this counts as a move even when the position stays the same.
void Transform::SetPosition(const glm::vec3& world) {
    const Transform* p = Parent();
    // The parent's inverse is kept while its world matrix stands: children placed under a still
    // parent frame after frame share one inversion.
    localPosition_ = p ? glm::vec3(p->InverseWorldMatrix() * glm::vec4(world, 1.0f)) : world;
    Moved();
}

void Transform::SetRotation(const glm::quat& world) {
    const Transform* p = Parent();
    // World rotation is the parent's times the local one, so the parent's inverse goes on the
    // left.
    localRotation_ = p ? glm::inverse(p->Rotation()) * world : world;
    Moved();
}

glm::vec3 Transform::Forward() const {
    return Rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::Right() const {
    return Rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::Up() const {
    return Rotation() * glm::vec3(0, 1, 0);
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
    const glm::vec3 d = target - Position();
    // A target at the transform's own position gives no direction, so the rotation stays as it is.
    if (glm::length(d) < 1e-6f) return;
    const glm::vec3 z = glm::normalize(d);
    glm::vec3 x = glm::cross(up, z);
    // `up` runs along the line of sight, as when looking straight down with the default. World +Z
    // then stands in for it: for a direction of (0, -1, 0), right becomes (1, 0, 0) and up becomes
    // (0, 0, 1).
    if (glm::length(x) < 1e-6f) x = glm::cross(glm::vec3(0, 0, 1), z);
    x = glm::normalize(x);
    const glm::vec3 y = glm::cross(z, x);
    SetRotation(glm::quat_cast(glm::mat3(x, y, z)));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(CachedWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(InverseWorldMatrix() * glm::vec4(world, 1.0f));
}

Transform* Transform::Parent() const {
    return owner_->parent_ ? &owner_->parent_->transform_ : nullptr;
}

// A null parent makes the object a root. A refused move leaves everything as it was, because all
// checks come before the first change. An accepted one puts the object last among its new
// siblings.
void Transform::SetParent(Transform* parent, bool keepWorld) {
    Object& self = *owner_;
    Object* newParent = parent ? &parent->GetObject() : nullptr;
    if (newParent == self.parent_) return;
    // Walking from the new parent to its root also catches an object given itself as parent.
    for (Object* p = newParent; p; p = p->parent_)
        if (p == &self) {
            Log::Warning("an object cannot become a child of its own descendant: " + self.Name());
            return;
        }
    if (self.dead_) return;
    if (newParent && newParent->dead_) {
        Log::Warning("an object cannot become a child of a destroyed object: " + self.Name());
        return;
    }
    // Activity and pose are read while the old parent is still linked; after the relink they would
    // describe the new place.
    const bool wasActive = self.ActiveInHierarchy();
    const glm::vec3 pos = Position();
    const glm::quat rot = Rotation();
    const glm::vec3 scale = LossyScale();
    if (self.parent_) {
        auto& siblings = self.parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &self), siblings.end());
    }
    // Called before parent_ changes because it looks at the current parent; HierarchyChangedAt
    // below does the same for the new one.
    Object::NoteWatchedChange(self);  // it, or the parent it leaves
    self.parent_ = newParent;
    Object::HierarchyChangedAt(self);
    if (colliderMark_ != 0) ++markedReparents_;
    // Needed without keepWorld too: the local values stay, but the world matrix now hangs on
    // another parent.
    Moved();
    if (newParent) newParent->children_.push_back(&self);
    if (keepWorld) {
        SetPosition(pos);
        SetRotation(rot);
        const glm::vec3 ps = parent ? parent->LossyScale() : glm::vec3(1.0f);
        // Divides out the new parent's scale, so a world scale of 6 under a parent of 2 becomes a
        // local 3. On an axis where the parent's scale is 0, the world value is taken as it is.
        localScale_ =
            glm::vec3(ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                      ps.z != 0 ? scale.z / ps.z : scale.z);
        Moved();
    }
    const bool nowActive = self.ActiveInHierarchy();
    // World is told only now, when the links and the pose are settled.
    if (wasActive && !nowActive) World::Deactivated(self);
    if (!wasActive && nowActive) World::Awaken(self);
}

int Transform::ChildCount() const {
    return static_cast<int>(owner_->Children().size());
}

Transform* Transform::Child(int index) const {
    const auto& children = owner_->Children();
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return &children[static_cast<std::size_t>(index)]->transform_;
}

// Counts live siblings only; a root, having no list to stand in, gives 0.
int Transform::SiblingIndex() const {
    const Object* p = owner_->parent_;
    if (!p) return 0;
    const auto& c = p->Children();
    const auto it = std::find(c.begin(), c.end(), owner_);
    return static_cast<int>(it - c.begin());
}

void Transform::SetSiblingIndex(int index) {
    Object* p = owner_->parent_;
    if (!p) return;
    // Called for its side effect: it drops dead children, so that the index counts live ones only.
    p->Children();
    auto& c = p->children_;
    c.erase(std::remove(c.begin(), c.end(), owner_), c.end());
    // The index is the place in the list after the object has been taken out. In a, b, c, moving a
    // to 2 gives b, c, a, and so does any larger index.
    index = std::clamp(index, 0, static_cast<int>(c.size()));
    c.insert(c.begin() + index, owner_);
    Object::TreeChangedAt(*owner_);
}

Transform* Transform::Find(const std::string& name) const {
    for (Object* child : owner_->Children())
        if (child->Name() == name) return &child->transform_;
    return nullptr;
}

// ---- Object --------------------------------------------------------------------------------

Object::Object(std::string name) : name_(std::move(name)), transform_(*this) {}
Object::~Object() = default;

// Hands out the list itself, not a copy: adding, removing or reordering children while looping
// over it invalidates the loop.
const std::vector<Object*>& Object::Children() const {
    if (childrenDirty_) {
        childrenDirty_ = false;
        std::erase_if(children_, [](const Object* c) { return c->dead_; });
    }
    return children_;
}

Object& Object::Create(const std::string& name, Transform* parent) {
    Object& o = World::NewObject(name);
    if (parent && parent->GetObject().dead_) {
        // Made under a tree that is going away (from one of its destroy hooks): it goes too.
        Log::Warning("an object made under a destroyed object is destroyed with it: " + name);
        // The caller still gets a valid reference, since the memory is kept until the end of the
        // frame, but the object is already dead.
        World::DestroyObjectNow(o);
        return o;
    }
    // The local values stay at their defaults, so the new object sits at its parent's origin.
    if (parent) o.transform_.SetParent(parent, false);
    return o;
}

namespace {
// Runs a blueprint's build in build mode. A build that throws is logged; the world leaves build
// mode all the same and the part built so far wakes up as usual.
void RunBuild(const Blueprint& blueprint, Object& root) {
    if (blueprint.build) {
        try {
            blueprint.build(root);
        } catch (const std::exception& e) {
            Log::Error("error building " + blueprint.name + ": " + e.what());
        } catch (...) {
            Log::Error("error building " + blueprint.name);
        }
    }
}
}  // namespace

Object& Object::Instantiate(const Blueprint& blueprint, Transform* parent) {
    // Begun before the object exists, so that components added by the build are not woken one by
    // one in Attach but wait for EndBuild.
    World::BeginBuild();
    Object& o = Create(blueprint.name, parent);
    // The object holds its own copy, so the caller's blueprint may go away. It is set before the
    // build runs, which can therefore already see it through GetBlueprint.
    o.blueprint_ = std::make_shared<const Blueprint>(blueprint);
    RunBuild(blueprint, o);
    World::EndBuild(o);
    return o;
}

Object& Object::Instantiate(const Blueprint& blueprint, const glm::vec3& position,
                            const glm::quat& rotation, Transform* parent) {
    World::BeginBuild();
    Object& o = Create(blueprint.name, parent);
    // Placed before the build, so that the build already reads the final pose. Both values are in
    // world space, even under a parent.
    o.transform_.SetPosition(position);
    o.transform_.SetRotation(rotation);
    o.blueprint_ = std::make_shared<const Blueprint>(blueprint);
    RunBuild(blueprint, o);
    World::EndBuild(o);
    return o;
}

void Object::Destroy(Object* object) {
    if (object) World::QueueDestroy(*object);
}
void Object::Destroy(Object* object, float seconds) {
    if (object) World::QueueDestroyAfter(*object, seconds);
}
void Object::DestroyNow(Object* object) {
    if (object) World::DestroyObjectNow(*object);
}
void Object::Destroy(Component* component) {
    if (component) World::QueueDestroy(*component);
}
void Object::DestroyNow(Component* component) {
    if (component) World::DestroyComponentNow(*component);
}

// An inactive object answers without asking its parent. Otherwise the question climbs only to the
// first parent whose stamp is current, and each one asked on the way remembers its answer.
bool Object::WorkOutActive() const {
    activeInHierarchy_ = active_ && (!parent_ || parent_->ActiveInHierarchy());
    activeStamp_ = hierarchyChanges_;
    return activeInHierarchy_;
}

void Object::SetActive(bool active) {
    if (active_ == active) return;
    const bool was = ActiveInHierarchy();
    active_ = active;
    // Read before HierarchyChangedAt raises it, so that BroadPhase gets the count from both sides
    // of the switch.
    const std::uint64_t treeBefore = TreeChanges();
    HierarchyChangedAt(*this);
    BroadPhase::Switched(GetTransform(), treeBefore, TreeChanges());
    const bool now = ActiveInHierarchy();
    // Under an inactive parent both readings are false, so switching the flag there wakes and
    // stops nothing.
    if (was && !now) World::Deactivated(*this);
    if (!was && now) World::Awaken(*this);
}

void Object::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Warning("layer " + std::to_string(layer) + " is outside 0..31; " + name_ +
                     " keeps layer " + std::to_string(layer_));
        return;
    }
    if (layer == layer_) return;
    layer_ = layer;
    BroadPhase::LayersChanged();  // the ray casts' tree keeps the layers of its branches
}

void Object::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (Object* c : Children()) c->SetLayerRecursively(layer);
}

// The flag is kept on the root and read from the root, so an object later moved under another tree
// takes on that tree's answer.
void Object::MarkPersistent() {
    Object* root = this;
    while (root->parent_) root = root->parent_;
    root->persistent_ = true;
}

bool Object::IsPersistent() const {
    const Object* root = this;
    while (root->parent_) root = root->parent_;
    return root->persistent_;
}

// Takes ownership; the returned reference stays valid when components_ grows, because the list
// holds pointers. The object link is set first, as World and the hooks are given the component
// afterwards.
Component& Object::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.object_ = this;
    components_.push_back(std::move(component));
    TreeChangedAt(*this);
    if (dead_) {
        // Added from a destroy hook of its own object: it goes with the object, unheard.
        c.destroyed_ = true;
        c.life_.reset();
        return c;
    }
    World::RegisterComponent(c);
    // On an inactive object or during a build, the component is only registered here and its hooks
    // are left for later.
    if (!World::IsBuilding() && ActiveInHierarchy()) {
        c.created_ = true;
        World::CallHook(c, &Component::OnCreate);
        // Everything is asked again because OnCreate may have disabled or destroyed the component,
        // switched the object off, or already led to OnEnable. The flag is set before the call so
        // that the hook cannot be started a second time from inside itself.
        if (c.enabled_ && !c.destroyed_ && ActiveInHierarchy() && !c.enabledCalled_) {
            c.enabledCalled_ = true;
            World::CallHook(c, &Component::OnEnable);
        }
    }
    return c;
}

RoutineHandle Object::StartRoutine(Routine routine) {
    return World::Start(std::move(routine), *this, nullptr);
}

void Object::StopAllRoutines() {
    World::StopRoutinesOf(*this, false);
}

}  // namespace engine
