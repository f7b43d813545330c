// The identity of the retired scripts: the id they are built with, their own count stored or
// left to the base, for encounters and for quests (with the quest object in play) alike, and
// the reset back to the start values.
#include "retired/RetiredClass.h"

#include "encounters/Encounter.h"
#include "quests/framework/Quest.h"

#include "platform/Reset.h"

#include "support/KorvaneTest.h"

#include <memory>

namespace Korvane {
namespace {

class StoredScript : public RetiredClass<StoredScript, Encounter> {
public:
    using RetiredClass::RetiredClass;
};
class UnstoredScript : public RetiredClass<UnstoredScript, Encounter, RetiredCount::Unstored> {
public:
    using RetiredClass::RetiredClass;
};
class RetiredQuest : public ClassInstance<RetiredQuest, RetiredClass<RetiredQuest, Quest>> {
public:
    using ClassInstance::ClassInstance;
};

class RetiredClassTest : public KorvaneTest {};

TEST_F(RetiredClassTest, TheIdComesFromTheConstructorAndTheCountIsStoredOrNot) {
    EXPECT_EQ(StoredScript::ID, 0);
    EXPECT_EQ(UnstoredScript::ID, 0);
    StoredScript stored(12);
    UnstoredScript unstored(13);
    EXPECT_EQ(stored.GetID(), 12);
    EXPECT_EQ(unstored.GetID(), 13);
    stored.Launch();
    stored.Launch();
    unstored.Launch();
    EXPECT_EQ(stored.GetCount(), 2);
    EXPECT_EQ(StoredScript::count, 2);
    EXPECT_EQ(unstored.GetCount(), 0);
    UnstoredScript::count = 3;  // read, never written by a launch
    EXPECT_EQ(unstored.GetCount(), 3);
    unstored.Launch();
    EXPECT_EQ(UnstoredScript::count, 3);
}

TEST_F(RetiredClassTest, AQuestTakesTheSameIdentityWithItsObjectInPlay) {
    auto quest = std::make_shared<RetiredQuest>(7);
    EXPECT_EQ(quest->GetID(), 7);
    quest->SetCount(1);
    EXPECT_EQ(RetiredQuest::count, 1);
    quest->SetInstance();
    EXPECT_EQ(RetiredQuest::instance.lock(), quest);
}

TEST_F(RetiredClassTest, OneResetPutsTheirStaticsBackToTheStart) {
    StoredScript stored(4);
    stored.SetCount(6);
    UnstoredScript::count = 2;
    auto quest = std::make_shared<RetiredQuest>(9);
    quest->SetInstance();
    engine::Reset::ResetAll();
    EXPECT_EQ(StoredScript::ID, 0);
    EXPECT_EQ(StoredScript::count, 0);
    EXPECT_EQ(UnstoredScript::count, 0);
    EXPECT_EQ(RetiredQuest::ID, 0);
    EXPECT_EQ(RetiredQuest::instance.lock(), nullptr);
}

}  // namespace
}  // namespace Korvane
