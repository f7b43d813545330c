#include "platform/ui/RectTransform.h"

#include "platform/Object.h"

#include <algorithm>
#include <vector>

namespace engine {

RectTransform* RectTransform::ParentRect() const {
    Transform* parent = GetTransform().Parent();
    return parent ? parent->GetObject().GetComponent<RectTransform>() : nullptr;
}

glm::vec2 RectTransform::Size() const {
    const RectTransform* parent = ParentRect();
    const glm::vec2 parentSize = parent ? parent->Size() : glm::vec2(0.0f);
    return (anchorMax_ - anchorMin_) * parentSize + sizeDelta_;
}

UiRect RectTransform::LocalRect() const {
    const glm::vec2 size = Size();
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

glm::vec2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRect();
    if (!parent) return glm::vec2(0.0f);
    const UiRect pr = parent->LocalRect();
    const glm::vec2 lo = pr.Min() + anchorMin_ * pr.Size();
    const glm::vec2 hi = pr.Min() + anchorMax_ * pr.Size();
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

void RectTransform::Apply() const {
    const glm::vec2 target = AnchorReference() + anchored_;
    const glm::vec3 lp = GetTransform().LocalPosition();
    written_ = target;
    if (lp.x != target.x || lp.y != target.y)
        GetTransform().SetLocalPosition({target.x, target.y, lp.z});
}

void RectTransform::Refresh() const {
    std::vector<const RectTransform*> chain;
    for (const RectTransform* r = this; r; r = r->ParentRect()) chain.push_back(r);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        (*it)->Adopt();
        (*it)->Apply();
    }
}

void RectTransform::RefreshSelf() const {
    Adopt();
    Apply();
}

void RectTransform::SetAnchorMin(glm::vec2 v) {
    Adopt();
    anchorMin_ = v;
    Apply();
}

void RectTransform::SetAnchorMax(glm::vec2 v) {
    Adopt();
    anchorMax_ = v;
    Apply();
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    Adopt();
    anchorMin_ = min;
    anchorMax_ = max;
    Apply();
}

void RectTransform::SetPivot(glm::vec2 v) {
    Adopt();
    pivot_ = v;
    Apply();
}

void RectTransform::SetSizeDelta(glm::vec2 v) {
    sizeDelta_ = v;
}

glm::vec2 RectTransform::AnchoredPosition() const {
    Adopt();
    return anchored_;
}

void RectTransform::SetAnchoredPosition(glm::vec2 p) {
    Adopt();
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
    sizeDelta_[axis] = size - (anchorMax_[axis] - anchorMin_[axis]) * parentSize;
}

glm::vec3 RectTransform::LocalPosition() const {
    Adopt();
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
    Refresh();
    GetTransform().SetPosition(p);
    Adopt();
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
    Refresh();
    const UiRect r = LocalRect();
    const glm::mat4 m = GetTransform().WorldMatrix();
    const glm::vec2 lo = r.Min();
    const glm::vec2 hi = r.Max();
    const auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
    return {at(lo.x, lo.y), at(lo.x, hi.y), at(hi.x, hi.y), at(hi.x, lo.y)};
}

glm::vec3 RectTransform::WorldCorner(int corner) const {
    return WorldCorners()[static_cast<std::size_t>(std::clamp(corner, 0, 3))];
}

UiRect RectTransform::ScreenBounds() const {
    const auto c = WorldCorners();
    glm::vec2 lo(c[0]), hi(c[0]);
    for (const glm::vec3& p : c) {
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 screen) const {
    Refresh();
    // The view looks straight down the z axis, so the point is taken in the element's own plane.
    const glm::mat4 inv = glm::inverse(GetTransform().WorldMatrix());
    return glm::vec2(inv * glm::vec4(screen, GetTransform().Position().z, 1.0f));
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
    return LocalRect().Contains(ScreenToLocal(screen));
}

}  // namespace engine
