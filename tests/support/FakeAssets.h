#pragma once

#include <memory>

namespace engine {
class Sprite;
}  // namespace engine

// A distinct, never-dereferenced sprite handle for registry tests: each call gives a handle that
// compares unequal to every other one, without building a real sprite.
inline std::shared_ptr<engine::Sprite> FakeSprite() {
    auto owner = std::make_shared<int>(0);
    return std::shared_ptr<engine::Sprite>(owner, reinterpret_cast<engine::Sprite*>(owner.get()));
}
