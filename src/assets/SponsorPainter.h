#pragma once

#include <memory>

namespace engine {
class Sprite;
}

namespace Korvane {

// The sponsors' banners for the new-campaign screen, painted at start: each house colour in a
// vertical sheen over a faint hex weave, with the sponsor's emblem in the middle (Nova
// Industries a star in a ring, Omega Tech an open ring on a bar, Terra Engineering a hex with
// a mountain).
class SponsorPainter {
public:
    static constexpr int kWidth = 384;
    static constexpr int kHeight = 192;
    static std::shared_ptr<engine::Sprite> Banner(int sponsor);
};

}  // namespace Korvane
