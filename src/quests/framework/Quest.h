#pragma once

#include "core/_Fac.h"

#include "platform/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

namespace Korvane {

class EChoice;
class ENode;
class Encounter;
class SMLocation;

// A contract or plot step. The quest director builds one object of every registered quest and
// drives it only through the virtual operations below; a concrete quest overrides what it needs
// and relies on the base answers for the rest. Each concrete class keeps its registry index, its
// offer count and its progress class-wide.
//
// Quest objects are always made by std::make_shared: the pages a quest builds keep a weak hold
// on it, so a page that outlives a rebuilt registry does nothing when pressed.
class Quest : public std::enable_shared_from_this<Quest> {
public:
    using NodePtr = std::shared_ptr<ENode>;
    using SpritePtr = std::shared_ptr<engine::Sprite>;

    // Credits added to every quest's pay for each completed quest after the first.
    static constexpr std::int32_t contractRewardModifier = 30;
    // The location encounters of the quest being played; an entry's position is the quest
    // encounter id that star-map markers carry. Only one quest fills it at a time.
    static std::vector<std::shared_ptr<Encounter>> encounterList;

    virtual ~Quest() = default;

    // Identity, offer count and what the contract screens show.
    virtual std::int32_t GetID();
    virtual std::int32_t GetCount();
    virtual void SetCount(std::int32_t val);
    virtual std::int32_t GetRewardType();  // -1: pays credits
    virtual SpritePtr GetIcon();
    virtual std::string GetName();
    virtual std::string GetFaction();  // "Anonymous" unless a side gives the contract
    virtual std::string GetRewardDesp();
    virtual std::string GetDesp();
    virtual std::string GetObjectiveDesp();

    // Place in the plot and the offer window (completed-quest counts).
    virtual std::int32_t GetPlotID();
    virtual void SetPlotID(std::int32_t ID, std::int32_t csID);
    virtual bool IsPlot();
    virtual void SetUnlockPoint(std::int32_t val1, std::int32_t val2);

    // The sector: location lattice (columns, rows) and floating objects, which may be drawn
    // anew on every call (points of interest 3 to 5, pirate fleets 1 to 2, convoys 4 to 7,
    // distress signals 1 to 2).
    virtual std::int32_t GetLocCountH();
    virtual std::int32_t GetLocCountV();
    virtual std::int32_t GetPOICount();
    virtual std::int32_t GetHostileCount();
    virtual std::int32_t GetCivilianCount();
    virtual std::int32_t GetDistressCount();

    // Life of the quest: once when the registry is built, when it becomes the class's active
    // object, when its fresh sector is ready, and its briefing.
    virtual void Setup();
    virtual void SetInstance();
    virtual void Launch();
    virtual NodePtr GetInitNode();
    virtual bool IsAvailable();
    virtual bool IsFactionQuest();

    // The two progress values the save record carries for the active quest.
    virtual std::int32_t GetProgressCache1();
    virtual std::int32_t GetProgressCache2();
    virtual void SetProgressCache1(std::int32_t val);
    virtual void SetProgressCache2(std::int32_t val);

    // Locations, markers and the steps of play.
    virtual NodePtr BattleCallback(std::int32_t callbackID);
    virtual void PopulateEncounterList();
    // Marks up to objectiveCount targets on the sector's locations with quest encounter ids
    // taken from encIdxList; tgtObjIdxList (already chosen targets) grows and encIdxList
    // shrinks in place. Only unmarked locations are drawn, and placing stops when they or the
    // ids run out.
    virtual void PopulateSMObject(const std::vector<engine::Ref<SMLocation>>& smObjList,
                                  std::vector<std::int32_t>& tgtObjIdxList,
                                  std::vector<std::int32_t>& encIdxList,
                                  std::int32_t objectiveCount);
    // How many of tgtValue targets have no marked location on the sector.
    virtual std::int32_t Verify(std::int32_t tgtValue);
    virtual std::int32_t GetPlayerStartingLocID();
    // One more location encounter finished; the quest closes when none remain.
    virtual NodePtr CompleteEnc(std::int32_t nodeID);
    virtual void LaunchFloatingEnc(std::int32_t nodeID);
    virtual NodePtr TimeOut(std::int32_t callbackID);

    // Pay and completion.
    virtual std::int32_t GetRewardCredits();
    virtual std::int32_t GetRewardCreditsEX();
    virtual void CompleteQuest(bool success);
    virtual void CacheReward();

    // Offer window and the cutscene shown at completion (-1 none).
    std::int32_t GetUnlockPoint() const { return minUnlockPoint; }
    std::int32_t GetCutoffPoint() const { return maxCutoffPoint; }
    void SetCutscene(std::int32_t csID) { cutSceneID = csID; }

    // The first page of the active quest's encounter encID; none outside the list.
    static NodePtr GetNode(std::int32_t encID);
    // The liaison officers' introduction pages; each leads on to this quest's briefing.
    NodePtr GetFederationIntroNode();
    NodePtr GetAllianceIntroNode();

    // Random helpers: a chance, an integer range without its upper end, a real range with both
    // ends, and one of count options.
    static bool RandValue(float value);
    static std::int32_t RandRange(std::int32_t value1, std::int32_t value2);
    static float RandRange(float value1, float value2);
    static std::int32_t GetOption(std::int32_t count);

    // Shared pieces of quest pages: the choice that completes the active quest, the bank's cut,
    // the sponsor's name, and the two powers as the company's side makes them (with no side
    // joined the company's contact is the Alliance and the rival the Federation).
    static EChoice GetCompleteQuestChoice();
    static float GetBankCut() { return 0.9f; }
    static std::string Sponsor();
    static std::string GetFac1Name();
    static std::string GetFac2Name();
    static SpritePtr GetFacPortrait();
    static _Fac GetBattleFac();

    std::int32_t plotID = 0;
    std::int32_t minUnlockPoint = 99;
    std::int32_t maxCutoffPoint = 99;
    std::int32_t encRemain = 0;
    std::int32_t cutSceneID = -1;
    std::string text;
    std::string locName;
};

}  // namespace Korvane
