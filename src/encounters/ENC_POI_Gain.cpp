/*
 * Supplies the shared wording and payout for finds at abandoned places. ResourceFind turns a loot
 * kind and an amount into a page that pays, while item finds use GetText alone and grant the item
 * themselves.
 */
#include "encounters/ENC_POI_Gain.h"

#include "encounters/ENC_Distress_Gain.h"
#include "encounters/ENode.h"
#include "presentation/UIText.h"

namespace Korvane {

namespace {

struct Place {
    const char* place;
    const char* where;
};

// The place and the spot come from one draw, so a page never mixes them.
constexpr Place kPlaces[] = {
    {"a ship wreckage", "within its storage compartment"},
    {"an abandoned trade outpost", "in one of the warehouses"},
    {"a deserted mining outpost", "in one of storage caches"},
    {"a desolated settlement", "in one of the storage facilities"},
    {"an abandoned research facility", "in one of the laboratories"},
};

}  // namespace

// With isItem set, gain is ignored and the text ends by introducing the item list. Otherwise a
// gain of 12 and the item "parts" close it with "You have gained 12 parts!".
std::string ENC_POI_Gain::GetText(std::int32_t gain, const std::string& item, bool isItem) {
    const Place& p = kPlaces[GetOption(5)];
    std::string text = std::string("You have found ") + p.place + ". " +
                       "You crew manage to find some " + item + " " + p.where + ". ";
    if (isItem)
        text += "\n\nYou have gained following item!";
    else
        text += "\n\nYou have gained " +
                Korvane_UI::UIText::WrapTextGain(std::to_string(gain) + " " + item) + "!";
    return text;
}

// The same amount goes into the text and the payout, and the kind supplies the matching word, so
// the two agree.
Encounter::NodePtr ENC_POI_Gain::ResourceFind(std::int32_t kind, std::int32_t amount) {
    return ENC_Distress_Gain::GainNode(GetText(amount, ENC_Distress_Gain::KindWord(kind), false),
                                       kind, amount);
}

}  // namespace Korvane
