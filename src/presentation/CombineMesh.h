#pragma once

#include "platform/Component.h"

namespace Korvane {

// Merges a group of static props into one mesh on its first frame: the meshes of the object
// and its children, each with its place in the world, become one mesh on the object, drawn
// with the material of the second renderer found (the first child's, as the object's own
// renderer is expected to be empty) or, with only one, the first's; the merged renderers are
// hidden. The object ends at the world origin with its local rotation kept.
class CombineMesh : public engine::Component {
public:
    void OnStart() override;
};

}  // namespace Korvane
