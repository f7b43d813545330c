#pragma once

#include "encounters/Encounter.h"
#include "retired/RetiredClass.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Korvane {

// The logistic officer brings news of prototype power cores from HammerTech and can bid 50
// credits for a batch; the better the officer's logistics, the better the odds. The won page
// announces a boost to every mech that this offer never applies. No registry builds it.
class ENC_BoostBattle : public RetiredClass<ENC_BoostBattle, Encounter> {
public:
    explicit ENC_BoostBattle(std::int32_t id) : RetiredClass(id) {}

    // Only with somebody in the engineering department.
    bool CheckAvailability() override;
    // Counts the launch, then builds the offer.
    NodePtr GetFirstNode(const std::string& ref_str) override;

    NodePtr _GetFirstNode(const std::string& ref_str);
    // The bid: won with the chance (1 + L / 200) / (2 + L / 200) for the officer's logistics L.
    NodePtr Yes();
    NodePtr No();

private:
    // The logistic officer's portrait, the liaison's while the post is empty.
    static std::shared_ptr<engine::Sprite> Speaker();
};

}  // namespace Korvane
