/*
 * Rolls the enemy's surrender offer and puts it to the player as a Yes or No node. The amounts
 * stay in class-wide statics that _GetFirstNode writes and the Yes callback reads only when it
 * runs, so another roll in between changes what an open offer pays. Yes hands the three amounts to
 * GameControl and then ends the battle.
 */
#include "encounters/ENC_BattleSurrender.h"

#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "presentation/UIText.h"
#include "tactics/battle/GameControl.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_BattleSurrender::supplies = 0;
std::int32_t ENC_BattleSurrender::parts = 0;
std::int32_t ENC_BattleSurrender::credits = 0;

// ContentClass resets only its own id and count, so the three amounts need this reset of their
// own.
KORVANE_REGISTER_RESET(ENC_BattleSurrender) {
    ENC_BattleSurrender::supplies = 0;
    ENC_BattleSurrender::parts = 0;
    ENC_BattleSurrender::credits = 0;
}

namespace {

// The word brings its own leading space, so that number and word are wrapped as one piece.
std::string Amount(std::int32_t value, const char* word) {
    return Korvane_UI::UIText::WrapTextGain(std::to_string(value) + word);
}

}  // namespace

Encounter::NodePtr ENC_BattleSurrender::GetFirstNode(const std::string& ref_str) {
    Launch();
    return _GetFirstNode(ref_str);
}

Encounter::NodePtr ENC_BattleSurrender::_GetFirstNode(const std::string& /*ref_str*/) {
    // The branch for a single resource sets one field only; without this the other two would keep
    // the amounts of the previous offer.
    supplies = 0;
    parts = 0;
    credits = 0;
    std::string phrase;
    if (RandValue(0.7f)) {
        // All three are drawn, then one is dropped; the phrase keeps the order supplies,
        // parts, credits.
        supplies = RandRange(2, 4);
        parts = RandRange(10, 16);
        credits = RandRange(25, 50);
        // The dropped amount goes back to 0 as well as staying out of the phrase, because Yes pays
        // from the fields. With 3 supplies, 12 parts and 40 credits, case 1 offers and pays 3
        // supplies and 40 credits.
        switch (GetOption(3)) {
            case 0:
                supplies = 0;
                phrase = Amount(parts, " parts") + " and " + Amount(credits, " credits");
                break;
            case 1:
                parts = 0;
                phrase = Amount(supplies, " supplies") + " and " + Amount(credits, " credits");
                break;
            default:
                credits = 0;
                phrase = Amount(supplies, " supplies") + " and " + Amount(parts, " parts");
                break;
        }
    } else {
        switch (GetOption(3)) {
            case 0:
                supplies = RandRange(2, 4);
                phrase = Amount(supplies, " supplies");
                break;
            case 1:
                parts = RandRange(10, 16);
                phrase = Amount(parts, " parts");
                break;
            default:
                credits = RandRange(25, 50);
                phrase = Amount(credits, " credits");
                break;
        }
    }

    auto node = std::make_shared<ENode>("Your enemy yields. They are offering you " + phrase +
                                            " if you let them go.\n\nAccept their surrender?",
                                        nullptr, 0, false, false);
    node->AddChoice(EChoice("Yes")).callback = [] {
        // The amounts go over before the calls that end the battle, so they are in place when
        // GameOver runs.
        GameControl::SetSurrenderSupplies(supplies);
        GameControl::SetSurrenderParts(parts);
        GameControl::SetSurrenderCredits(credits);
        GameControl::Surrender();
        GameControl::GameOver(true);
        return NodePtr();
    };
    // Keeps the default callback that the EChoice constructor gave it.
    node->AddChoice(EChoice("No"));
    return node;
}

}  // namespace Korvane
