/*
 * Turns anchors, pivot and size delta into a rectangle and a transform position, and answers
 * world, corner and pointer queries from them. Sizes are worked out on demand from the parent
 * chain; what is stored is the anchored position and the local position last written. Each sync
 * first adopts a position that differs from the one last written, then applies the anchored
 * position to the transform. World and screen queries do this from the topmost parent rectangle
 * down before reading a matrix.
 */
#include "platform/ui/RectTransform.h"

#include "platform/Object.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>

namespace engine {

// Only the direct parent object counts: if it has no rectangle, this element is treated as a root,
// even when an object further up has one.
RectTransform* RectTransform::ParentRect() const {
    Transform* parent = GetTransform().Parent();
    return parent ? parent->GetObject().GetComponent<RectTransform>() : nullptr;
}

glm::vec2 RectTransform::Size() const {
    const RectTransform* parent = ParentRect();
    const glm::vec2 parentSize = parent ? parent->Size() : glm::vec2(0.0f);
    // Anchors 0 and 1 in a parent 200 wide with a delta of -20 give 180. Equal anchors, or no
    // parent rectangle, leave the delta alone as the size.
    return (anchorMax_ - anchorMin_) * parentSize + sizeDelta_;
}

UiRect RectTransform::LocalRect() const {
    const glm::vec2 size = Size();
    // The pivot lies at the origin, so a 100 by 40 element with pivot (0.5, 0.5) starts at (-50,
    // -20).
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

UiRect RectTransform::LocalRectIn(glm::vec2 parentSize) const {
    const glm::vec2 size = (anchorMax_ - anchorMin_) * parentSize + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

glm::vec2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRect();
    if (!parent) return glm::vec2(0.0f);
    const UiRect pr = parent->LocalRect();
    return AnchorReferenceIn(&pr);
}

glm::vec2 RectTransform::AnchorReferenceIn(const UiRect* parentRect) const {
    if (!parentRect) return glm::vec2(0.0f);
    const glm::vec2 lo = parentRect->Min() + anchorMin_ * parentRect->Size();
    const glm::vec2 hi = parentRect->Min() + anchorMax_ * parentRect->Size();
    // A parent running from -100 to 100 with anchors 0.25 and 0.75 gives lo -50 and hi 50; pivot 1
    // then puts the reference at 50, pivot 0.5 at 0.
    return lo + (hi - lo) * pivot_;
}

// A local position written on the transform by someone else is taken as the new placement.
void RectTransform::Adopt() const {
    const glm::vec3 lp = GetTransform().LocalPosition();
    if (lp.x != written_.x || lp.y != written_.y) {
        anchored_ = glm::vec2(lp) - AnchorReference();
        written_ = glm::vec2(lp);
    }
}

void RectTransform::Adopt(const UiRect* parentRect) const {
    const glm::vec3 lp = GetTransform().LocalPosition();
    // A parent that was resized does not trip this test, since the transform still holds what was
    // written; the anchored position stays and Apply moves the element.
    if (lp.x != written_.x || lp.y != written_.y) {
        anchored_ = glm::vec2(lp) - AnchorReferenceIn(parentRect);
        written_ = glm::vec2(lp);
    }
}

void RectTransform::Apply() const {
    const RectTransform* parent = ParentRect();
    if (!parent) {
        Apply(nullptr);
        return;
    }
    const UiRect pr = parent->LocalRect();
    Apply(&pr);
}

void RectTransform::Apply(const UiRect* parentRect) const {
    const glm::vec2 target = AnchorReferenceIn(parentRect) + anchored_;
    const glm::vec3 lp = GetTransform().LocalPosition();
    // Recorded so that the next Adopt does not take this write for a move from outside.
    written_ = target;
    // The transform is written only when x or y differs, and its z is carried over.
    if (lp.x != target.x || lp.y != target.y)
        GetTransform().SetLocalPosition({target.x, target.y, lp.z});
}

UiRect RectTransform::Refresh() const {
    // From the top down: each element's parent rectangle is the one just brought in step. The
    // walk is as deep as the interface's nesting.
    const RectTransform* parent = ParentRect();
    if (!parent) {
        RefreshSelf(nullptr);
        return LocalRectIn(glm::vec2(0.0f));
    }
    // The parent hands back its rectangle, so the size here needs no second climb up the chain.
    const UiRect parentRect = parent->Refresh();
    RefreshSelf(&parentRect);
    return LocalRectIn(parentRect.Size());
}

void RectTransform::RefreshSelf() const {
    const RectTransform* parent = ParentRect();
    if (!parent) {
        RefreshSelf(nullptr);
        return;
    }
    const UiRect pr = parent->LocalRect();
    RefreshSelf(&pr);
}

void RectTransform::RefreshSelf(const UiRect* parentRect) const {
    // Adopting must come first, or Apply would overwrite a position set directly on the transform.
    Adopt(parentRect);
    Apply(parentRect);
}

// Setting a value the element already has changes nothing: the layout pass sets every child's
// anchors and place every frame. The transform's local position follows at the next refresh.
void RectTransform::SetAnchorMin(glm::vec2 v) {
    if (v == anchorMin_) return;
    UiSystem::NoteChange();
    // An outside move has to be converted with the old anchors; after the change the same position
    // would give another offset.
    Adopt();
    anchorMin_ = v;
    Apply();
}

void RectTransform::SetAnchorMax(glm::vec2 v) {
    if (v == anchorMax_) return;
    UiSystem::NoteChange();
    Adopt();
    anchorMax_ = v;
    Apply();
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    UiSystem::NoteChange();
    Adopt();
    anchorMin_ = min;
    anchorMax_ = max;
    Apply();
}

void RectTransform::SetPivot(glm::vec2 v) {
    if (v == pivot_) return;
    UiSystem::NoteChange();
    Adopt();
    pivot_ = v;
    Apply();
}

void RectTransform::SetSizeDelta(glm::vec2 v) {
    if (v == sizeDelta_) return;
    UiSystem::NoteChange();
    // The element's own size plays no part in its anchor reference, so its local position needs no
    // update here.
    sizeDelta_ = v;
}

glm::vec2 RectTransform::AnchoredPosition() const {
    Adopt();
    return anchored_;
}

void RectTransform::SetAnchoredPosition(glm::vec2 p) {
    // Done before the comparison: otherwise a value equal to the stale offset would return early
    // and leave an outside move in force.
    Adopt();
    if (p == anchored_) return;
    UiSystem::NoteChange();
    anchored_ = p;
    Apply();
}

void RectTransform::SetSize(glm::vec2 size) {
    SetSizeOnAxis(0, size.x);
    SetSizeOnAxis(1, size.y);
}

void RectTransform::SetSizeOnAxis(int axis, float size) {
    const RectTransform* parent = ParentRect();
    const float parentSize = parent ? parent->Size()[axis] : 0.0f;
    // The inverse of Size: for 150 across a parent of 200 with anchors 0 and 1, the delta becomes
    // -50.
    const float delta = size - (anchorMax_[axis] - anchorMin_[axis]) * parentSize;
    if (delta == sizeDelta_[axis]) return;
    UiSystem::NoteChange();
    sizeDelta_[axis] = delta;
}

glm::vec3 RectTransform::LocalPosition() const {
    Adopt();
    // Parents need no refresh here, because the anchor reference depends on the parent's size and
    // pivot, not on where it stands.
    Apply();
    return GetTransform().LocalPosition();
}

void RectTransform::SetLocalPosition(const glm::vec3& p) {
    GetTransform().SetLocalPosition(p);
    Adopt();
}

glm::vec3 RectTransform::WorldPosition() const {
    Refresh();
    return GetTransform().Position();
}

void RectTransform::SetWorldPosition(const glm::vec3& p) {
    // The parents must be in step before a world position is set under them; Adopt then turns the
    // resulting local position into the anchored one.
    Refresh();
    GetTransform().SetPosition(p);
    Adopt();
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
    // Refreshing comes before the matrix is read, which depends on the positions of all the
    // parents.
    const UiRect r = Refresh();
    const glm::mat4 m = GetTransform().WorldMatrix();
    const glm::vec2 lo = r.Min();
    const glm::vec2 hi = r.Max();
    const auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
    return {at(lo.x, lo.y), at(lo.x, hi.y), at(hi.x, hi.y), at(hi.x, lo.y)};
}

glm::vec3 RectTransform::WorldCorner(int corner) const {
    // An index out of range takes the nearest corner: -1 gives 0 and 7 gives 3.
    return WorldCorners()[static_cast<std::size_t>(std::clamp(corner, 0, 3))];
}

UiRect RectTransform::ScreenBounds() const {
    const auto c = WorldCorners();
    glm::vec2 lo(c[0]), hi(c[0]);
    // Rotation can make any corner the outermost, so all four are compared; a square of side 100
    // turned by 45 degrees has bounds about 141 wide.
    for (const glm::vec3& p : c) {
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 screen) const {
    Refresh();
    return ToLocal(screen);
}

glm::vec2 RectTransform::ToLocal(glm::vec2 screen) const {
    // The view looks straight down the z axis, so the point is taken in the element's own plane.
    // The world matrix's last column is the element's world position.
    const Transform& t = GetTransform();
    const glm::mat4& inverse = t.InverseWorldMatrix();
    return glm::vec2(inverse * glm::vec4(screen, t.WorldMatrix()[3].z, 1.0f));
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
    // The refresh runs before the other overload is entered, so the matrices ToLocal reads there
    // are in step.
    return ContainsScreenPoint(screen, Refresh());
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen, const UiRect& local) const {
    return local.Contains(ToLocal(screen));
}

}  // namespace engine
