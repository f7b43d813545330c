// The class-wide identity the content classes take from one template: each class its own id and
// count, a family's one count, ids the registries read from the classes, and one reset back to
// the start values.
#include "encounters/ContentClass.h"

#include "encounters/ENC_Flavour_POI.h"
#include "encounters/ENC_Flavour_POI1.h"
#include "encounters/ENC_Flavour_POI2.h"
#include "encounters/ENC_Hunted.h"
#include "encounters/ENC_JoinFaction.h"
#include "encounters/ENC_Shop.h"
#include "encounters/EncManager.h"
#include "quests/contracts/Quest_PayBack.h"
#include "quests/framework/QuestManager.h"
#include "quests/plot/Quest_Plot_Intro.h"
#include "quests/plot/Quest_Plot_Intro_Destination.h"

#include "platform/Reset.h"

#include "support/KorvaneTest.h"

#include <memory>

namespace Korvane {
namespace {

using engine::LogLevel;

class ContentClassTest : public KorvaneTest {};

TEST_F(ContentClassTest, EachClassKeepsItsOwnCountAndAFamilyShareOne) {
    ENC_Shop shop;
    Quest_PayBack payBack;
    shop.SetCount(3);
    payBack.SetCount(2);
    EXPECT_EQ(ENC_Shop::count, 3);
    EXPECT_EQ(Quest_PayBack::count, 2);
    EXPECT_EQ(payBack.GetCount(), 2);
    EXPECT_EQ(ENC_Flavour_POI::count, 0) << "another class's count is its own";

    ENC_Flavour_POI1 first;
    ENC_Flavour_POI2 second;
    first.SetCount(5);
    EXPECT_EQ(second.GetCount(), 5);
    EXPECT_EQ(ENC_Flavour_POI::count, 5);
    EXPECT_NE(first.GetID(), second.GetID());

    // The hunter squadron keeps no launch count: the base answers 0.
    ENC_Hunted hunted;
    hunted.SetCount(4);
    EXPECT_EQ(hunted.GetCount(), 0);
    EXPECT_EQ(hunted.GetID(), ENC_Hunted::ID);
}

TEST_F(ContentClassTest, TheRegistriesTakeTheIdsFromTheClasses) {
    EncManager::Init(true);
    QuestManager::Init(true);
    ASSERT_EQ(EncManager::encList.size(), 71u);
    EXPECT_EQ(EncManager::encList[ENC_Shop::ID]->GetID(), 37);
    EXPECT_EQ(EncManager::encList[ENC_Flavour_POI2::ID]->GetID(), 24);
    EXPECT_EQ(QuestManager::GetQuest(Quest_PayBack::ID)->GetName(), "Pay Back");
    EXPECT_EQ(Quest_PayBack::ID, 13);
    EXPECT_EQ(CountLog(LogLevel::Error, "registry"), 0);
}

TEST_F(ContentClassTest, OneResetPutsEveryStaticBackToItsStartValue) {
    ENC_Shop::count = 6;
    Quest_PayBack::count = 1;
    ENC_Flavour_POI::count = 2;
    // A class outside the registries stores the id it is built with.
    const ENC_JoinFaction invitation(7);
    EXPECT_EQ(ENC_JoinFaction::ID, 7);
    const Quest_Plot_Intro_Destination base(3);
    EXPECT_EQ(Quest_Plot_Intro_Destination::ID, 3);
    auto intro = std::make_shared<Quest_Plot_Intro>();
    intro->SetInstance();
    EXPECT_EQ(Quest_Plot_Intro::instance.lock(), intro);

    engine::Reset::ResetAll();
    EXPECT_EQ(ENC_Shop::count, 0);
    EXPECT_EQ(Quest_PayBack::count, 0);
    EXPECT_EQ(ENC_Flavour_POI::count, 0);
    EXPECT_EQ(ENC_JoinFaction::ID, 0);
    EXPECT_EQ(Quest_Plot_Intro_Destination::ID, 0);
    EXPECT_TRUE(Quest_Plot_Intro::instance.expired());
    EXPECT_EQ(ENC_Shop::ID, 37) << "a registered class's id is its own from the start";
    EXPECT_EQ(Quest_PayBack::ID, 13);
}

}  // namespace
}  // namespace Korvane
