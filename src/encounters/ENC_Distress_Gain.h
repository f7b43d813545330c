#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Korvane {

class ENode;

// What the distress encounters share: the text of an abandoned site and its find, and the end
// page that announces a gain of credits, parts or supplies and grants it once the player moves
// on from it.
class ENC_Distress_Gain {
public:
    // Gain kinds, in the order the thanks draw them.
    static constexpr std::int32_t kCredits = 0;
    static constexpr std::int32_t kParts = 1;
    static constexpr std::int32_t kSupplies = 2;

    // One of five abandoned sites (drawn here) where the crew found `item`; the find closes the
    // text: "following item" for an item shown below it, else the gain `gain` of `item`.
    static std::string GetText(const std::string& gain, const std::string& item, bool isItem);

    // "12 parts" in the gain's colours; the word of an unknown kind is empty.
    static std::string GainText(std::int32_t kind, std::int32_t amount);
    static std::string KindWord(std::int32_t kind);
    // The standard reward amount of a kind (GetRewardCredits, GetRewardParts or
    // GetRewardSupplies, modifier 0), for the loot draws that number their kinds the same way;
    // 0 for an unknown kind.
    static std::int32_t RewardAmount(std::int32_t kind);
    // An end page with `text` whose continuation grants `amount` of `kind`.
    static std::shared_ptr<ENode> GainNode(const std::string& text, std::int32_t kind,
                                           std::int32_t amount);
};

}  // namespace Korvane
