#include "encounters/ENC_Shop.h"

#include "core/KVShop.h"
#include "encounters/ENode.h"
#include "encounters/EncManager.h"

#include <memory>

namespace Korvane {

Encounter::NodePtr ENC_Shop::GetFirstNode(const std::string& /*ref_str*/) {
    Launch();
    auto node = std::make_shared<ENode>(
        "A merchant ship hails you on an open channel, offering its wares to anyone passing by. "
        "It is a good chance to restock before moving on.",
        nullptr, 0, false, false);
    node->callback = [] {
        EncManager::onClearAllScreenE.Raise();
        // Amounts for sale, the shop's kind and its stock are all rolled for this visit.
        EncManager::onShopE.Raise(std::make_shared<KVShop>(-1, -1, -1, true));
        return NodePtr();
    };
    return node;
}

}  // namespace Korvane
