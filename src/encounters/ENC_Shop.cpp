#include "encounters/ENC_Shop.h"

#include "core/KVShop.h"
#include "encounters/ENode.h"
#include "encounters/EncManager.h"

#include "platform/Reset.h"

#include <memory>

namespace Korvane {

std::int32_t ENC_Shop::ID = 0;
std::int32_t ENC_Shop::count = 0;

KORVANE_REGISTER_RESET(ENC_Shop) {
    ENC_Shop::ID = 0;
    ENC_Shop::count = 0;
}

ENC_Shop::ENC_Shop(std::int32_t id) {
    ID = id;
    eCivilian = true;
}

std::int32_t ENC_Shop::GetID() {
    return ID;
}

void ENC_Shop::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_Shop::GetCount() {
    return count;
}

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
