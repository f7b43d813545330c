#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutSource.h"

namespace engine {

// A rectangle filled with a colour, drawn with the image's material.
class Image : public Graphic, public LayoutSource {
public:
    void Populate(UiMesh& mesh, float alpha) const override;
};

}  // namespace engine
