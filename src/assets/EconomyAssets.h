#pragma once

namespace engine {
class Transform;
}

namespace Korvane {

// The company's trading screens under the game scene's main canvas: the hub's workshop (item
// list with its template row, information panels with the mech preview's display and stat
// bars, the two queues whose template rows end in their cancel buttons), the station shop
// (stock and inventory template rows, the supply and part lots) and the restock dialog with
// its two sliders. Each screen wires its own rows from the one template row it is given.
class EconomyAssets {
public:
    static void Build(engine::Transform& canvas);
};

}  // namespace Korvane
