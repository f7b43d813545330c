/*
 * Moves the strip forward on fixed steps and recycles its tiles from front to back. OnCreate
 * collects the tiles once; childList then rotates with each wrap, while childListCached keeps the
 * first order for Reset.
 */
#include "starmap/MapBGScrolling.h"

#include "platform/Time.h"

namespace Korvane {

void MapBGScrolling::OnCreate() {
    thisT = &GetTransform();
    // The first two children are the strip's fixed parts; the rest are its tiles.
    for (int i = 2; i < thisT->ChildCount(); ++i) childList.emplace_back(thisT->Child(i));
    childListCached = childList;
}

void MapBGScrolling::Reset() {
    lastPosX = 0.0f;
    if (childListCached.empty()) return;
    childList = childListCached;
    for (std::size_t i = 0; i < childList.size(); ++i)
        if (engine::Transform* tile = childList[i].Get())
            tile->SetLocalPosition({20.0f - kTileWidth * static_cast<float>(i), 0.0f, 0.0f});
}

void MapBGScrolling::OnFixedStep() {
    engine::Transform* strip = thisT.Get();
    if (!strip) return;
    strip->Translate({speed * engine::Time::FixedDeltaTime(), 0.0f, 0.0f});
    const float x = strip->LocalPosition().x;
    // At most one tile wraps per step.
    if (x - lastPosX > kTileWidth && !childList.empty()) {
        // Copied before the erase, which would invalidate a reference to the front. With four
        // tiles at 20, -20, -60 and -100, the leader goes to 20 - 160 = -140, one width behind the
        // last.
        engine::Ref<engine::Transform> first = childList.front();
        childList.erase(childList.begin());
        if (engine::Transform* tile = first.Get())
            tile->SetLocalPosition(tile->LocalPosition() - glm::vec3(kWrapDistance, 0.0f, 0.0f));
        childList.push_back(first);
        lastPosX = x;
    }
}

}  // namespace Korvane
