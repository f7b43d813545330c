#pragma once

namespace engine {
class Transform;
}

namespace Korvane {

// The crew screens of the hub: the crew board (the unassigned list, the four department slots
// with their bonus texts and officer perk icons, the training panel and the dismissal button),
// and over the hub the training list, the dismissal list and the perk choice pop-up, each on a
// backdrop that keeps the pointer from the screens under it.
class CrewAssets {
public:
    static void Board(engine::Transform& parent);
    static void Dialogs(engine::Transform& parent);
};

}  // namespace Korvane
