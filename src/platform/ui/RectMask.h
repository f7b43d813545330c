#pragma once

#include "platform/Component.h"

namespace engine {

// Clips everything below its object to its rectangle, in drawing and in pointer hits: the
// viewport of a scroll view.
class RectMask : public Component {};

}  // namespace engine
