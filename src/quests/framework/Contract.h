#pragma once

#include "encounters/EChoice.h"
#include "quests/framework/Quest.h"

#include "platform/Routine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Korvane {

// What every contract does the same way, for a contract to state only its values and pages:
// the HQ icon, the pay and its line, the launch order, the marking of its target places and
// their re-marking after a load, the first introduction of a giving side, the debrief that
// offers to join that side, and the "Wait" choice at a target place. The class-wide part (the
// object in play, the objectives, the completion wait) is ContractClass's.
class Contract : public Quest {
public:
    // Where a contract's location encounters are marked: no places of this kind (count 0), the
    // far location alone with id 0 (count 1), or the far location and further unmarked ones,
    // count in all, each with an id drawn from pool without putting it back.
    struct Targets {
        std::vector<std::int32_t> pool;
        std::int32_t count = 0;
    };

    // Every contract shows the HQ portrait and its base pay as "rewards: 220credits"; the pay
    // adds the contract bonus of the completed quests.
    SpritePtr GetIcon() override;
    std::string GetRewardDesp() override;
    std::int32_t GetRewardCredits() override;

    // The object becomes the one in play and its count rises, the objectives take their start
    // values, the targets are marked, the briefing opens and the encounter list is built.
    void Launch() override;
    // After a load: a contract whose objectives were already met starts its debrief again;
    // otherwise missing target markers are put back (one place: the far location again;
    // several: as many fresh places as the open objectives lack). Always 0.
    std::int32_t Verify(std::int32_t tgtValue) override;

    // The base pay, set by each contract's constructor.
    std::int32_t rewardCredit = 0;

protected:
    // Waits one second of real time, then opens the debrief (CompleteEnc(0)) of the contract
    // inPlay gives then, as a quest encounter (none when the debrief has no page); id names it
    // in the log when none is in play.
    static engine::Routine DebriefAfterASecond(std::shared_ptr<Quest> (*inPlay)(), std::int32_t id);

    virtual Targets GetTargets();
    virtual void StartObjectives();
    // Places still to visit (objective1 of a contract that counts places).
    virtual std::int32_t Remaining();
    // Whether the restored progress has nothing left to do; by default a contract with
    // several places is done when none remains.
    virtual bool ObjectivesMet();
    // Starts the completion wait when the contract is still the active one.
    virtual void StartCompletion();

    // The side's introduction page when it has not introduced itself yet (it then leads on to
    // this contract's briefing), otherwise none.
    NodePtr IntroductionFirst(bool federation);
    // The last step of a succeeded debrief of a contract that carries the join offer: with a
    // side joined it completes at once; without one the side's offer comes first and the
    // contract completes when it calls back.
    NodePtr CompleteOrOfferToJoin(bool federation);
    // " Just one more thing." announces the join offer to a company without a side.
    static std::string OneMoreThing();

public:
    // Holding off at a target place: the place gets the encounter's marker again, nothing else
    // changes and the window closes.
    static EChoice WaitChoice(std::int32_t encID);
};

}  // namespace Korvane
