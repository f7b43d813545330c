/*
 * Offers a job, starts its battle and pays the reward after a win. GetDescription does more than
 * build text: it also writes the static battle settings that the Yes choice reads later, so a
 * job's description has to be fetched before its battle can start. The reward kind and amount are
 * statics as well; beyond their start values and the reset nothing here sets them, so they must be
 * in place before the description quotes them. BattleWon reads them again for the payout page.
 */
#include "encounters/ENC_Job.h"

#include "core/KVCrewManager.h"
#include "core/KVMath.h"
#include "core/MainControl.h"
#include "core/RscControl.h"
#include "core/_Fac.h"
#include "encounters/BattleGenerator.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "presentation/UIText.h"
#include "starmap/SMControl.h"
#include "starmap/SMObject.h"

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Reset.h"

#include <memory>
#include <sstream>

namespace Korvane {

// These settings are shared by all jobs, not kept per object: whichever job's description was
// fetched last decides what the next accepted battle looks like.
std::int32_t ENC_Job::fac = 0;
std::int32_t ENC_Job::locB = -1;
float ENC_Job::surrenderScore = -0.1f;
std::vector<float> ENC_Job::lineup{1.0f, 0.0f, 0.0f, 0.5f};
std::int32_t ENC_Job::rewardType = 0;
std::int32_t ENC_Job::rewardValue = 100;

// Repeats the start values above, so a changed default has to be changed in both places. The
// surrender default also appears in kSurrenderDefault and at the top of GetDescription.
KORVANE_REGISTER_RESET(ENC_Job) {
    ENC_Job::fac = 0;
    ENC_Job::locB = -1;
    ENC_Job::surrenderScore = -0.1f;
    ENC_Job::lineup = {1.0f, 0.0f, 0.0f, 0.5f};
    ENC_Job::rewardType = 0;
    ENC_Job::rewardValue = 100;
}

namespace {

// The faction of a job: a power, a draw among the first powers, or the random hostile one of
// the description's first step.
constexpr std::int32_t kHostile = -1;
// The markers are negative so that they cannot be mistaken for a faction index, which starts at 0.
// GetDescription replaces them with a fresh draw on each call, so the same job may name a
// different power the next time.
constexpr std::int32_t kFedAllTU = -2;  // 0 to 2
constexpr std::int32_t kFedAll = -3;    // 0 to 1
// A job's surrender odds or building flag left at the description's start value.
constexpr float kSurrenderDefault = -0.1f;

// One row of the job table. The offer reads description, before, the reward, after, so before and
// after carry the spaces, line breaks and punctuation around the amount. The lineup, locB and
// surrender values are copied to the statics and go on to StartBattle as they are.
struct Job {
    std::int32_t fac;
    std::vector<float> lineup;
    std::int32_t locB;
    float surrender;
    const char* description;
    const char* before;
    const char* after;
    const char* done;
};

const Job& JobAt(std::int32_t jobID) {
    // The position in this table is the jobID, so moving a row changes the job that an existing
    // number stands for. The row count has to equal jobCount: extra rows do not compile, and
    // missing ones would be filled with null texts, which GetDescription cannot turn into strings.
    static const Job kJobs[ENC_Job::jobCount] = {
        {kHostile,
         {1, 0, 0, 0.25f},
         0,
         kSurrenderDefault,
         "The local authority is looking for an assault team to clear out a camp of bandits who "
         "have been disrupting the local trade. ",
         "\n\nThe reward on offer is ",
         ".\n\nTake the job?",
         "Job's done! The bandit are no more."},
        {1,
         {1, 0, 0, 0.25f},
         0,
         kSurrenderDefault,
         "An Alliance-based guerrilla warband has been terrorising the convoys passing through "
         "the region. The Federation wants the warband gone for good.",
         "\n\nThey are offering ",
         " for the task.\n\nTake the job?",
         "The warband has been destroyed. Job's done!"},
        {0,
         {1, 0, 0, 0.25f},
         -1,
         kSurrenderDefault,
         "A band of rogue Federation troops has been menacing the locals. A bounty has been "
         "offered to whoever can get rid of them.",
         "\n\nThe reward being offered is ",
         ".\n\nTake the job?",
         "The rogue troops are no more. Job's done!"},
        {kFedAllTU,
         {0, 0, 0, 1},
         1,
         -99.0f,
         "The sentry drones at a local research facility have been switched to hostile mode by "
         "accident. The management is offering a job to anyone who can neutralize them.",
         "\n\nThe reward being offered is ",
         ".\n\nTake the job?",
         "Job's done! The drones have been neutralized."},
        {kFedAllTU,
         {1, 0, 1, 1},
         1,
         kSurrenderDefault,
         "A shady merchant is looking for an assault team to assist in his effort to sabotage "
         "his rival, by destroying the security at a manufacturing plant so his men can gain "
         "access to the facility.",
         "\n\nThe reward being offered is ",
         ".\n\nTake the job?",
         "Job's done! You have fulfilled your end of the bargain."},
        {2,
         {0, 0, 1, 1},
         1,
         -99.0f,
         "A system malfunction has turned the sentries of a storage depot hostile and locked "
         "everyone out of the site. A job is on offer to neutralize them.",
         "\n\nThe reward being offered is ",
         ".\n\nTake the job?",
         "You have neutralized the sentries and secured the site. Job's done!"},
        {kHostile,
         {1, 0, 0, 0},
         -1,
         kSurrenderDefault,
         "A disgruntled individual wants revenge on some local thugs who wronged him. He is "
         "looking for someone to help him destroy them.",
         "\n\nThe reward being offered is ",
         ".\n\nTake the offer?",
         "Job's done! You have taken out the thugs as demanded."},
        {kHostile,
         {1, 0, 0, 0},
         0,
         0.1f,
         "An underground battle arena is looking for takers on their upcoming fight where winner "
         "takes all.",
         "\n\nThe prize being offered is ",
         ".\n\nSign up for the fight?",
         "You won the fight!"},
        {kFedAll,
         {1, 0, 1, 1},
         1,
         kSurrenderDefault,
         "An intelligence agency is trying to rescue one of its agents, who is held in a "
         "guarded compound. They need the muscle to take out the security of the compound.",
         "\n\nThey are offering ",
         " for anyone who can succeed in aiding their effort.\n\nTake the job?",
         "Job's done! You have fulfilled your end of the bargain."},
        {kHostile,
         {1, 0, 0, 0},
         -1,
         kSurrenderDefault,
         "A bounty has been put up for a group of bandits cruising the area and harassing the "
         "locals.",
         "\n\nThe bounty being offered is ",
         ".\n\nTake the job?",
         "The bandits are no longer a threat. Job's done!"},
        {kHostile,
         {1, 0, 0, 0},
         -1,
         kSurrenderDefault,
         "A small-timer has stolen some very sensitive data from a news agency. A contract has "
         "been put up to eliminate the thieves.",
         "\n\nThe reward being offered is ",
         ".\n\nTake the Job?",
         "Job's done! You took care of the 'thieves'."},
        {kHostile,
         {1, 0, 0, 0.5f},
         -1,
         0.1f,
         "The Syndicate is putting up a bounty on a group of local mercenaries who have wronged "
         "them.",
         "\n\nThe bounty being offered is ",
         ".\n\nTake the job?",
         "You took care of the mercenaries. Job's done!"},
        {3,
         {1, 0, 0, 0.5f},
         -1,
         0.1f,
         "A Syndicate run fighting ring is offering a prize for any takers who can win the next "
         "fight.",
         "\n\nThe prize being offered is ",
         ".\n\nSign up for the fight?",
         "You won the fight!"},
        {2,
         {1, 0, 1, 1},
         1,
         -99.0f,
         "An anonymous individual is looking for an assault team to destroy a high-security data "
         "vault.",
         "\n\nThe reward being offered is ",
         ".\n\nTake the job?",
         "You destroyed the data vault. Job's done!"},
        {kHostile,
         {1, 0, 0, 0},
         -1,
         0.1f,
         "Some random warband is eager to prove themselves and challenge your squad to a battle.",
         "\n\nThey will pay you ",
         " if you manage to beat them.\n\nAccept the challenge?",
         "You won the fight!"},
    };
    // There is no range check here; GetDescription turns away a bad jobID before calling.
    return kJobs[jobID];
}

}  // namespace

// ID and jobID are separate numbers: ID is the encounter's own and goes back to the location when
// the job is declined, while jobID picks the row in the table. In jobID(jobID) the outer name is
// the member and the inner one the parameter.
ENC_Job::ENC_Job(std::int32_t id, std::int32_t jobID) : ID(id), jobID(jobID) {
    eJob = true;
}

std::int32_t ENC_Job::GetID() {
    return ID;
}

std::int32_t ENC_Job::GetRewardType() {
    // The position of the chosen entry becomes the reward kind, so the three numbers stand in the
    // order credits, parts, supplies.
    return MainControl::GetOption(std::vector<float>{1.0f, 0.75f, 0.4f});
}

// Draws a base for the kind and raises it by a fixed share per progress stage. The upper bound of
// Range is excluded, so credits start from 42 to 99. The long-voyage factor is applied before
// rounding: 9 supplies at stage 2 give 9 * 1.4 = 12.6, so 13, but 37.8, so 38 and not 39, on a
// long voyage.
std::int32_t ENC_Job::GetRewardValue(std::int32_t type) {
    std::int32_t base = 0;
    float growth = 0.0f;
    switch (static_cast<Reward>(type)) {
        case Reward::Credits:
            base = engine::Random::Range(42, 100);
            growth = 0.1f;
            break;
        case Reward::Parts:
            base = engine::Random::Range(25, 42);
            growth = 0.15f;
            break;
        case Reward::Supplies:
            base = engine::Random::Range(5, 10);
            growth = 0.2f;
            break;
        default:
            // An unknown kind is worth nothing, which matches the empty text GetRewardString gives
            // for it.
            return 0;
    }
    const float stage = static_cast<float>(MainControl::GetProgressStage(false));
    const float m = MainControl::LongVoyage() ? 3.0f : 1.0f;
    return KVMath::RoundHalfEven(m * static_cast<float>(base) * (1.0f + growth * stage));
}

std::string ENC_Job::GetRewardString(std::int32_t type, std::int32_t value) {
    static constexpr const char* kWords[] = {" credits", " parts", " supplies"};
    // Has to come before the lookup, since kWords has entries for 0 to 2 only.
    if (type < 0 || type > 2) return "";
    return Korvane_UI::UIText::WrapTextGain(std::to_string(value) + kWords[type]);
}

std::string ENC_Job::GetDescription(std::int32_t jobID) {
    return GetDescription(jobID, false);
}

std::string ENC_Job::GetDescriptionDone(std::int32_t jobID) {
    return GetDescription(jobID, true);
}

// Builds the offer or the closing text and, in both cases, resets the battle settings. Defaults
// are written first, so an unknown jobID returns an empty text with a random hostile faction,
// while lineup keeps its previous value. A valid row then overwrites lineup, locB and
// surrenderScore.
std::string ENC_Job::GetDescription(std::int32_t jobID, bool end) {
    fac = BattleGenerator::GetFactionIdx(_Fac::Rand);
    locB = -1;
    surrenderScore = -0.1f;
    if (jobID < 0 || jobID >= jobCount) return "";
    const Job& job = JobAt(jobID);
    lineup = job.lineup;
    // A row marked kHostile matches none of these branches and so keeps the hostile faction drawn
    // at the top. The markers are tested by equality before the general check for 0 or more.
    if (job.fac == kFedAllTU)
        fac = engine::Random::Range(0, 3);
    else if (job.fac == kFedAll)
        fac = engine::Random::Range(0, 2);
    else if (job.fac >= 0)
        fac = job.fac;
    locB = job.locB;
    surrenderScore = job.surrender;
    if (end) return job.done;
    return std::string(job.description) + job.before + GetRewardString(rewardType, rewardValue) +
           job.after;
}

Encounter::NodePtr ENC_Job::GetFirstNode(const std::string& /*ref_str*/) {
    // The node is built first because fetching the description is what fills lineup; the log below
    // would otherwise show the previous job's odds.
    auto node = std::make_shared<ENode>(GetDescription(jobID), nullptr, 0, false, false);
    std::string log = "lineup: ";
    for (const float odds : lineup) {
        std::ostringstream value;
        value << odds;
        log += value.str() + " ";
    }
    engine::Log::Info(log);
    // Nothing is captured: fac, lineup, locB and surrenderScore are read when Yes is chosen.
    // Fetching another job's description while this page is open would therefore change the
    // battle.
    node->AddChoice(EChoice("Yes")).callback = [] {
        return ENode::StartBattle(0, 1, static_cast<_Fac>(fac), 1.0f, lineup, locB, surrenderScore);
    };
    node->AddChoice(EChoice("No")).callback = [this] {
        // The location keeps the reward it drew and shows its job again.
        if (SMObject* obj = SMControl::GetCurrentSMObject())
            obj->SetJob(ID);
        else
            engine::Log::Warning("job declined away from a location");
        return NodePtr();
    };
    return node;
}

Encounter::NodePtr ENC_Job::BattleWon() {
    const float value = static_cast<float>(rewardValue);
    // Each bonus is a share of the plain reward and is rounded separately, so they add up without
    // compounding. With a reward of 100 and multipliers of 0.1 and 0.05 they are 10 and 5, and 115
    // is paid. The reward kind is not checked, so parts and supplies get the same bonuses.
    const std::int32_t b1 =
        KVMath::RoundHalfEven(KVCrewManager::GetBaseCreditGainMultiplier() * value);
    const std::int32_t b2 = KVMath::RoundHalfEven(KVCrewManager::GetGreedyMultiplier() * value);
    text = "You have gained " + GetRewardString(rewardType, rewardValue) + ". ";
    using Korvane_UI::UIText;
    // Tests the rounded amounts, so a bonus too small to add a whole unit is not mentioned. In the
    // example above both are positive, and the page shows a single combined +15.
    if (b1 > 0 && b2 == 0)
        text += UIText::WrapTextCBonus("(+" + std::to_string(b1) + " from crew bonus)");
    else if (b1 == 0 && b2 > 0)
        text += UIText::WrapTextCBonus("(+" + std::to_string(b2) + " from greedy)");
    else if (b1 > 0 && b2 > 0)
        text +=
            UIText::WrapTextCBonus("(+" + std::to_string(b1 + b2) + " from crew bonus and greedy)");
    // Fetching the closing text goes through GetDescription and so draws the battle settings
    // again. The reward statics are not touched by it, which is why the lines below can still read
    // them.
    auto node = ENode::End(GetDescriptionDone(jobID) + "\n\n" + text);
    const std::int32_t type = rewardType;
    // The kind and the total are copied into the callback, so the payout stays as worked out here
    // even if the reward statics are set for another job before it runs.
    const std::int32_t total = rewardValue + b1 + b2;
    node->callback = [type, total] {
        switch (static_cast<Reward>(type)) {
            case Reward::Credits:
                RscControl::GainCredits(total);
                break;
            case Reward::Parts:
                RscControl::GainParts(total);
                break;
            case Reward::Supplies:
                RscControl::GainSupplies(total);
                break;
            default:
                // Nothing is paid in this case; the log line is the only trace, as the page text
                // would lack the amount too.
                engine::Log::Warning("job payout: unknown reward kind " + std::to_string(type));
                break;
        }
        return NodePtr();
    };
    return node;
}

}  // namespace Korvane
