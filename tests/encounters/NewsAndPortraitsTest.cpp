// News bulletins, the speaker portraits and the crew's faces in a new campaign.
#include "core/CrewDB.h"
#include "core/KVCrew.h"
#include "core/KVCrewManager.h"
#include "encounters/ENode.h"
#include "encounters/Encounter.h"
#include "encounters/News.h"
#include "encounters/PortraitDB.h"
#include "quests/framework/QuestManager.h"

#include "encounters/EncounterFixture.h"

#include <gmock/gmock.h>

#include <set>

namespace Korvane {
namespace {

// Checks lookups that should give each index, speaker or crew member its own content. Bulletins
// are fetched by number and compared with the static text that the same call fills in. Portraits
// and faces are collected into sets of pointers, so two entries sharing one sprite show up as a
// set smaller than its source.
class NewsAndPortraitsTest : public EncounterTest {};

TEST_F(NewsAndPortraitsTest, BulletinTitlesAndEmptyPagesOutsideThem) {
    const std::vector<std::string> titles = {
        "Rememberance day held for Tal Veshan",
        "Protest at Velmor Inc. turns violence",
        "Drennic Inc. minning station exploded",
        "Ship carrying thousands gone missing",
        "Hitmen released after evidence went missing",
        "Investigative journalist found dead",
        "Critics hail new hit series 'Gravemoor'",
        "BREAKING - 'Armageddon' on Veradine-Prime! Millions feared dead.",
    };
    for (int i = 0; i < 8; ++i) {
        // Each call also rewrites the static News::text, so it has to be compared before the next
        // bulletin is fetched.
        const auto page = News::GetNews(i);
        EXPECT_EQ(page->titleText, titles[static_cast<std::size_t>(i)]);
        EXPECT_TRUE(page->showTitle);
        EXPECT_FALSE(News::text.empty());
        EXPECT_EQ(page->GetText(), News::text);
    }
    // The loop above ends with a real bulletin in News::text, so index 8 also shows that an
    // unknown number clears the old text.
    for (const int i : {8, 9, 10, -1, 11, 1000}) {
        const auto page = News::GetNews(i);
        EXPECT_EQ(page->titleText, "") << i;
        EXPECT_EQ(News::text, "") << i;
    }
}

TEST_F(NewsAndPortraitsTest, EverySpeakerHasItsOwnPortraitAndTheSideFollowsTheJoinedFaction) {
    const std::vector<PortraitDB::SpritePtr> all = {
        PortraitDB::GetLiasion(),    PortraitDB::GetHQ(),       PortraitDB::GetHammerTech(),
        PortraitDB::GetBandit(),     PortraitDB::GetWest(),     PortraitDB::GetRidora(),
        PortraitDB::GetFederation(), PortraitDB::GetAlliance(), PortraitDB::GetTradeUnion(),
        PortraitDB::GetUnknown1(),   PortraitDB::GetUnknown2()};
    std::set<const void*> distinct;
    for (const auto& s : all) {
        ASSERT_NE(s, nullptr);
        distinct.insert(s.get());
    }
    EXPECT_EQ(distinct.size(), all.size());

    // The same call must change its answer with playerSide alone: 0 gives the Federation, 1 the
    // Alliance.
    QuestManager::playerSide = 0;
    EXPECT_EQ(Encounter::GetFacPortrait(), PortraitDB::GetFederation());
    QuestManager::playerSide = 1;
    EXPECT_EQ(Encounter::GetFacPortrait(), PortraitDB::GetAlliance());
}

TEST_F(NewsAndPortraitsTest, ANewCampaignsCrewAllHaveDifferentFaces) {
    const auto& crew = KVCrewManager::GetCrewList();
    ASSERT_FALSE(crew.empty());
    std::set<const void*> faces;
    // Icon numbers are paired with the sex because the male and female lists are numbered
    // separately; the same number in both is no duplicate.
    std::set<std::pair<int, int>> picks;
    for (const auto& member : crew) {
        ASSERT_NE(member->icon, nullptr) << member->name;
        faces.insert(member->icon.get());
        picks.insert({member->sex, member->iconID});
    }
    EXPECT_EQ(faces.size(), crew.size());
    EXPECT_EQ(picks.size(), crew.size());
    EXPECT_EQ(CrewDB::instance->mIconList.size(), 16u);
    EXPECT_EQ(CrewDB::instance->fIconList.size(), 16u);
}

}  // namespace
}  // namespace Korvane
