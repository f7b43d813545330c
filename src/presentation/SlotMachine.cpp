/*
 * Lays the direct children out as a column, then moves and wraps them each frame according to a
 * three-value state. OnUpdate advances the reel before it reads the mouse, so a click takes effect
 * on the next frame, and the right button wins if both go down together.
 */
#include "presentation/SlotMachine.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Korvane {

void SlotMachine::OnCreate() {
    itemList.clear();
    engine::Transform& t = GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) itemList.emplace_back(t.Child(i));
    const int count = static_cast<int>(itemList.size());
    // Index of the item the loop below puts at y = 0. With five items it is 2, and the rows run 5,
    // 2.5, 0, -2.5, -5 at the default itemSize.
    currentItem = (count - 1) / 2;
    engine::Log::Info(std::to_string(currentItem));
    for (int k = 0; k < count; ++k)
        if (engine::Transform* item = itemList[static_cast<std::size_t>(k)].Get()) {
            glm::vec3 p = item->LocalPosition();
            p.y = itemSize * static_cast<float>((count - 1) / 2 - k);
            p.z = 0.0f;
            item->SetLocalPosition(p);
        }
}

void SlotMachine::Advance(float dt) {
    if (state == _State::Stop) return;
    const int count = static_cast<int>(itemList.size());
    // stoppingSpeed is a floor in every moving state. At the defaults a multiplier of 1.2 gives 12
    // units a second, and anything under 1 still gives 10.
    const float move = std::max(stoppingSpeed, speed * speedMultiplier) * dt;
    const float bottom = itemSize * static_cast<float>((1 - count) / 2);
    for (const auto& ref : itemList) {
        engine::Transform* item = ref.Get();
        if (!item) continue;
        // Down along the item's own axes.
        item->SetLocalPosition(item->LocalPosition() +
                               item->LocalRotation() * glm::vec3(0.0f, -move, 0.0f));
        if (item->LocalPosition().y > bottom) continue;
        // Stopping is tested only when an item reaches the bottom, so the reel ends close to its
        // rows. Items later in the list have not moved yet this frame; rounding every y to a
        // multiple of itemSize evens that out.
        if (state == _State::Stopping && speedMultiplier < 0.1f) {
            state = _State::Stop;
            for (const auto& r : itemList)
                if (engine::Transform* it = r.Get()) {
                    glm::vec3 p = it->LocalPosition();
                    p.y = std::nearbyint(p.y / itemSize) * itemSize;  // halves to even
                    it->SetLocalPosition(p);
                }
            return;
        }
        glm::vec3 p = item->LocalPosition();
        // Adding the whole column height instead of setting the top row keeps the overshoot and so
        // the spacing: with five items, -5.1 becomes 7.4.
        p.y += itemSize * static_cast<float>(count);
        item->SetLocalPosition(p);
    }
    if (state == _State::Stopping) speedMultiplier -= 0.25f * dt;
}

void SlotMachine::OnUpdate() {
    Advance(engine::Time::DeltaTime());
    if (engine::Input::GetMouseButtonDown(0)) state = _State::Stopping;
    if (engine::Input::GetMouseButtonDown(1)) {
        state = _State::Running;
        speedMultiplier = engine::Random::Range(1.0f, 1.2f);
    }
}

}  // namespace Korvane
