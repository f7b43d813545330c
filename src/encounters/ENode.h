#pragma once

#include "core/_Fac.h"
#include "encounters/EChoice.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

namespace Korvane {

// One screen of dialogue: an optional title, pages of text shown one after another, an optional
// speaker image on the left or right, the choices and a continuation for a node without choices.
// Callbacks build the next node fresh each time they run and return none to end the encounter.
class ENode {
public:
    using Callback = EChoice::Callback;
    using Ptr = std::shared_ptr<ENode>;

    // An empty node; a node with flags and no page; the same with a first page; a titled node
    // with one page.
    ENode();
    ENode(std::shared_ptr<engine::Sprite> i, std::int32_t pos, bool end, bool q);
    ENode(const std::string& text, std::shared_ptr<engine::Sprite> i, std::int32_t pos, bool end,
          bool q);
    ENode(const std::string& title, const std::string& text);

    // End nodes, quest nodes and news bulletins.
    static Ptr End(const std::string& text, std::shared_ptr<engine::Sprite> i = nullptr,
                   std::int32_t pos = 0);
    static Ptr End(std::shared_ptr<engine::Sprite> i, std::int32_t pos);
    static Ptr QN(const std::string& text, std::shared_ptr<engine::Sprite> i = nullptr,
                  std::int32_t pos = 0);
    static Ptr QN(std::shared_ptr<engine::Sprite> i, std::int32_t pos);
    static Ptr News(const std::string& title, const std::string& text);

    // Building a node. AddChoice returns the stored choice so the caller can set its callback
    // and check.
    void AddText(const std::string& text);
    EChoice& AddChoice(const EChoice& c);

    // The page cursor: GetText hands out the next page and advances, or an empty text once all
    // pages are shown; DoneDisplay is true once every page has been handed out.
    std::string GetText();
    bool DoneDisplay() const;

    // Battle start from a choice. The odds come in the content's order (mechs, vehicles,
    // turrets, drones); the caller's list is left as it is. A faction above Syndicate fights a
    // random hostile faction; the int form passes the faction index unchanged. envHasBuilding:
    // negative for a random draw, 0 without buildings, anything else with. Both return none, so
    // the window closes and the encounter waits for the battle's result.
    static Ptr StartBattle(std::int32_t wonCBID, std::int32_t lostCBID, _Fac fac, float difMul,
                           const std::vector<float>& unitTypeOdds, std::int32_t envHasBuilding,
                           float surrender);
    static Ptr StartBattle(std::int32_t wonCBID, std::int32_t lostCBID, std::int32_t fac,
                           float difMul, const std::vector<float>& unitTypeOdds,
                           std::int32_t envHasBuilding, float surrender);
    // The two steps of a battle start: the odds in the generator's order (drones, vehicles,
    // turrets, mechs), a copy padded with 0 to four entries; then surrender odds, environment,
    // continuation ids and the battle hand-off.
    static std::vector<float> UnitTypeOddsCorrection(std::vector<float> list);
    static Ptr _StartBattle(std::int32_t wonCBID, std::int32_t lostCBID,
                            std::int32_t envHasBuilding, float surrender);

    // The shared continuation that returns none.
    static const Callback& DefaultCallback();

    std::shared_ptr<engine::Sprite> icon;
    std::int32_t iconPos = 0;  // 0 left, anything else right
    bool showTitle = false;
    std::string titleText;
    std::vector<std::string> mainText;
    std::vector<EChoice> choiceList;
    Callback callback;
    bool showReward = false;
    std::int32_t textIdx = 0;
    bool encEndNode = false;
    bool isQuest = false;
};

}  // namespace Korvane
