#pragma once

#include <memory>

namespace engine {
class AudioClip;
class Sprite;
}  // namespace engine

// Distinct, never-dereferenced asset handles for registry tests: each call gives a handle that
// compares unequal to every other one. The asset classes themselves are not needed.
template <class Asset>
std::shared_ptr<Asset> FakeAsset() {
    auto owner = std::make_shared<int>(0);
    return std::shared_ptr<Asset>(owner, reinterpret_cast<Asset*>(owner.get()));
}

inline std::shared_ptr<engine::Sprite> FakeSprite() {
    return FakeAsset<engine::Sprite>();
}
inline std::shared_ptr<engine::AudioClip> FakeClip() {
    return FakeAsset<engine::AudioClip>();
}
