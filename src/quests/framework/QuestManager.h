#pragma once

#include "platform/Event.h"
#include "platform/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Korvane {

class ENode;
class Encounter;
class Quest;

// The quest director, class-wide only: the registry of the 24 quests (list position = registry
// index), the contracts on offer and the offer cycles that fill them after each completed
// quest, the active quest and its completion, the quest timer, the floating quest encounter and
// the side the company joined. Its state lives for the whole program run; a new game resets it
// and a loaded slot gives it back through the accessors below.
class QuestManager {
public:
    // Events for the screens, raised synchronously where the screen must learn the change.
    // Raised when a new contract is offered.
    static engine::Event<> onContractOfferedE;
    // Raised with a cutscene to play now.
    static engine::Event<std::int32_t> onCutsceneE;
    // Raised with the cutscene to play after the one playing.
    static engine::Event<std::int32_t> onCutsceneQueueE;
    // Raised when a contract ends, with the contract and whether it succeeded.
    static engine::Event<std::shared_ptr<Quest>, bool> onContractEndE;
    // Raised when the campaign is over, after its last cutscene.
    static engine::Event<> onEndCreditE;
    // Raised when the campaign's opening asks for the first tutorial page, after the delay in
    // seconds.
    static engine::Event<float> onFirstTutorialE;

    // Callbacks of the faction offer pages: the closing page reports with one bool, an
    // acceptance hands on the cutscene to show.
    using Delagate = std::function<void(bool)>;
    using DelagateAlt = std::function<void(std::int32_t)>;

    static constexpr std::int32_t registrySize = 24;

    // Campaign state (the save record carries all but questStage, questList, floatingEncID, the
    // timer and text).
    static bool introToFederation;
    static bool introToAlliance;
    static bool enableJump;      // the active quest is over: a new contract may be taken
    static bool questCompleted;  // the active quest is over
    static std::int32_t questIndex;
    static std::int32_t questStage;  // plot id of the last plot step completed
    static std::vector<std::shared_ptr<Quest>> questList;
    static std::vector<std::int32_t> availableQuest;  // registry indexes on offer, in order
    static std::vector<std::int32_t> completedQuest;  // every finished quest, failures included
    static std::int32_t playerSide;                   // -1 none, 0 Federation, 1 Alliance
    static bool generatingQuest;                      // an offer cycle is running
    static std::int32_t floatingEncID;  // quest encounter that may come instead of a random one
    static std::int32_t questTimer;     // game hours left; below 1 the timer is off
    static std::int32_t timerCallbackID;
    static bool firstTradeContract;
    static std::string text;
    static std::int32_t federationContractCompleted;
    static bool requestToJoinFederation;
    static std::int32_t allianceContractCompleted;
    static bool requestToJoinAlliance;
    static bool passRevelation;
    static bool sideWithRidora;

    // Registry and new campaign. Init builds the 24 quests anew every time it runs; NewGame
    // clears the campaign's record and makes the opening plot step the active quest.
    static void Init(bool newGame);
    static void NewGame();

    // Accessors for the save record, the screens and the quests. The list getters hand out the
    // director's own lists. GetQuest and SetQuestIndex refuse indexes outside the registry;
    // AddAvailableQuest refuses them and indexes already on offer.
    static std::int32_t GetCompletedQuestCount();
    static std::vector<std::int32_t>& GetCompletedQuest();
    static void SetCompletedQuest(const std::vector<std::int32_t>& list);
    static std::vector<std::int32_t>& GetAvailableQuest();
    static std::int32_t GetAvailableQuestCount();
    static void AddAvailableQuest(std::int32_t idx);
    static void AddAvailableQuestXXX(std::int32_t idx);
    static void ClearAvailableQuest(std::int32_t idx);
    static std::shared_ptr<Quest> GetQuest(std::int32_t idx);
    static std::int32_t GetQuestIndex();
    static void SetQuestIndex(std::int32_t value);
    static std::int32_t GetQuestProgressCached1();
    static std::int32_t GetQuestProgressCached2();
    static void SetQuestProgressCached1(std::int32_t value);
    static void SetQuestProgressCached2(std::int32_t value);
    // Offer counts of every registry entry in index order; a list of another length sets what
    // both have.
    static std::vector<std::int32_t> GetQuestCounts();
    static void SetQuestCounts(const std::vector<std::int32_t>& counts);
    static std::int32_t GetJoinedFaction();
    static void JoinFaction(std::int32_t val);
    static bool HasJoinFaction();
    static bool HasJoinFederation();
    static bool HasJoinAlliance();
    static std::int32_t GetQuestStage();
    static void SetQuestStage(std::int32_t value);
    static std::int32_t GetFloatingEncID();
    static void SetFloatingEncID(std::int32_t ID);
    static std::int32_t GetQuestTimer();
    static void SetQuestTimer(std::int32_t value, std::int32_t callbackID);
    static void ClearQuestTimer();
    static void AddCompletedQuest(std::int32_t idx);

    // Offers. The limit follows the completed count; the next offer is a plot step at 4, 6 and
    // 8 completed, otherwise a contract drawn from the eligible ones (-1 when none is).
    // GenerateQuest starts an offer cycle on the campaign controller.
    static std::int32_t GetAvailableQuestLimit();
    static std::int32_t GetNextAvailableQuest();
    static void GenerateQuest();

    // The hourly step (the quest timer), the timer's text for objective lines, and the floating
    // encounter the encounter director offers first when its roll hits.
    static void NewHour();
    static std::string GetTimerDesp();
    static bool LaunchFloatingEnc();

    // The active quest: start, queries, the Quest action at a marked object, battle results
    // and completion. GetActiveQuest is none outside the registry; OnQuest and GetEncFromQuest
    // answer none for an id the active quest's list does not hold.
    static void StartNewQuest(std::int32_t idx);
    static std::shared_ptr<Quest> GetActiveQuest();
    static std::int32_t GetActiveQuestID();
    static void VerifyQuest();
    static void OnQuest(std::int32_t encID);
    static Encounter* GetEncFromQuest(std::int32_t currentEncID);
    static void OnQuestCompleted(bool success, std::int32_t cutSceneID);
    static void CompleteQuest(bool success);
    static void LaunchActiveQuest();

    // The liaison officers' introductions, appended to the given text.
    static std::string GetFederationIntroText(const std::string& txt);
    static std::string GetAllianceIntroText(const std::string& txt);

    // The offer to sign up with a side as a privateer, at a faction contract's debrief
    // (randPopUp false) or as the invitation (true). A side that has not introduced itself
    // shows its introduction first; a side that has made its offer before repeats it. "Yes"
    // joins the side, hands its cutscene to callBackCutScene (1 Federation, 0 Alliance) and
    // sends a crew member three game hours later; the closing page calls callback with true
    // whatever the answer. Either callback may be empty.
    static std::shared_ptr<ENode> RequestToJoinFederation(Delagate callback,
                                                          DelagateAlt callBackCutScene,
                                                          bool randPopUp, bool fromIntroNode);
    static std::shared_ptr<ENode> RequestToJoinAlliance(Delagate callback,
                                                        DelagateAlt callBackCutScene,
                                                        bool randPopUp, bool fromIntroNode);
    static std::shared_ptr<ENode> IntroToFederation(Delagate callback,
                                                    DelagateAlt callBackCutScene);
    static std::shared_ptr<ENode> IntroToAlliance(Delagate callback, DelagateAlt callBackCutScene);
    static std::shared_ptr<ENode> RequestToJoinFederationAlt(Delagate callback,
                                                             DelagateAlt callBackCutScene,
                                                             bool randPopUp);
    static std::shared_ptr<ENode> RequestToJoinAllianceAlt(Delagate callback,
                                                           DelagateAlt callBackCutScene,
                                                           bool randPopUp);
    static std::shared_ptr<ENode> AddChoiceJoinFederation(std::shared_ptr<ENode> node,
                                                          Delagate callback,
                                                          DelagateAlt callBackCutScene,
                                                          bool randPopUp);
    static std::shared_ptr<ENode> AddChoiceJoinAlliance(std::shared_ptr<ENode> node,
                                                        Delagate callback,
                                                        DelagateAlt callBackCutScene,
                                                        bool randPopUp);
    static std::shared_ptr<ENode> CompleteJoinFederation(const std::string& txt, Delagate callback,
                                                         bool randPopUp);
    static std::shared_ptr<ENode> CompleteJoinAlliance(const std::string& txt, Delagate callback,
                                                       bool randPopUp);

    // Started by a completion: the invitation two game hours later (nothing once a side is
    // joined, also when it was joined during the wait), and Westman's revelation two game
    // hours later. The crew gift comes three game hours after the company signs up, unless
    // the crew is full.
    static engine::Routine AskToJoinFactionRoutine();
    static engine::Routine FactionOfferCrewRoutine();
    static engine::Routine StartRevelation();
    // The revelation's pages in order; the last one starts the revelation cutscene.
    static std::shared_ptr<ENode> Revelation();
    static std::shared_ptr<ENode> Revelation1();
    static std::shared_ptr<ENode> Revelation2(const std::string& txt);
    static std::shared_ptr<ENode> Revelation3();
    static std::shared_ptr<ENode> Revelation4();
    static engine::Routine ShowRevelationCutscene();

    // The endings, from the final showdown: side is whether the company stood with Ridora.
    // Each shows its cutscenes, then the saved campaign is cleared and the credits roll.
    static void EndGameRoutine(bool side, bool win);
    static engine::Routine EndGameRidora();
    static engine::Routine EndGameWestman();
    static engine::Routine EndGameLost();
    static engine::Routine EndCredit();

private:
    static engine::Routine GenerateNextQuest();
    static engine::Routine _OnQuestCompleted(std::shared_ptr<Quest> quest, bool success,
                                             std::int32_t cutSceneID);
    // Drops quest markers whose id the active quest's encounter list does not hold.
    static void DropStrayMarkers();
};

}  // namespace Korvane
