#pragma once

namespace engine {
class Object;
}

namespace Korvane {

// The hub's 3D rooms, far from the battlefield so that no other camera sees them: the hangar
// with its 14 bays (pads with a squad marker and a collider for presses), its two cameras and
// the preview turntable with its camera; and the icon stage, which renders mech icons into a
// multisampled 128 x 128 target under its own glow and silhouette lights.
class HangarAssets {
public:
    static void BuildHangar(engine::Object& parent);
    static void BuildIconStage();
};

}  // namespace Korvane
