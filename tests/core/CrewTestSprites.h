#pragma once

#include <memory>

namespace engine {
class Sprite;
}

namespace Korvane {

// A distinct, never drawn sprite handle: the crew registries only store and compare handles,
// so tests tell them apart without building a real sprite.
inline std::shared_ptr<engine::Sprite> FakeSprite() {
    auto owner = std::make_shared<int>(0);
    return std::shared_ptr<engine::Sprite>(owner, reinterpret_cast<engine::Sprite*>(owner.get()));
}

}  // namespace Korvane
