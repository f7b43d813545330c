// The resource registry: object templates and settings assets found by path.
#include "platform/Resources.h"

#include "assets/models/ModelLibrary.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Reset.h"
#include "support/KorvaneTest.h"

#include <memory>
#include <string>

using namespace engine;

namespace {

struct SettingsAsset {
    int value = 0;
};
// Unrelated to SettingsAsset; it serves only as the wrong type to ask for.
struct OtherAsset {
    float value = 0.0f;
};

class ResourcesTest : public KorvaneTest {};

TEST_F(ResourcesTest, ABlueprintIsFoundByItsExactPath) {
    // The path is the key and "Thing" is the name given to the made object, so the two may differ.
    // The callback fills in the new root, and the child count below shows that it ran.
    Resources::RegisterBlueprint(
        "Battle/Thing",
        Blueprint{"Thing", [](Object& root) { Object::Create("Part", &root.GetTransform()); }});
    const Blueprint found = Resources::FindBlueprint("Battle/Thing");
    ASSERT_TRUE(found);
    Object& made = Object::Instantiate(found);
    EXPECT_EQ(made.Name(), "Thing");
    EXPECT_EQ(made.GetTransform().ChildCount(), 1);
    EXPECT_EQ(CountLog(LogLevel::Warning, "resource path"), 0);
}

TEST_F(ResourcesTest, AMissingPathAnswersNoneWithAWarning) {
    Resources::RegisterBlueprint("Thing", Blueprint{"Thing", [](Object&) {}});
    // One letter longer than the registered path, so a prefix match would wrongly succeed here.
    EXPECT_FALSE(Resources::FindBlueprint("Things"));
    EXPECT_FALSE(Resources::FindAsset<SettingsAsset>("DB_Dravik/SettingDB"));
    EXPECT_EQ(CountLog(LogLevel::Warning, "no object template at the resource path Things"), 1);
    EXPECT_EQ(CountLog(LogLevel::Warning, "no asset at the resource path DB_Dravik/SettingDB"), 1);
}

TEST_F(ResourcesTest, AnAssetIsFoundOnlyAsItsOwnType) {
    auto asset = std::make_shared<SettingsAsset>();
    asset->value = 7;
    Resources::RegisterAsset("DB_Dravik/SettingDB", asset);
    const auto found = Resources::FindAsset<SettingsAsset>("DB_Dravik/SettingDB");
    ASSERT_TRUE(found);
    // The same pointer, not an equal copy: whoever finds the asset shares the registered object.
    EXPECT_EQ(found.get(), asset.get());
    EXPECT_EQ(found->value, 7);
    // The path exists but holds a SettingsAsset, so the answer is empty and the warning differs
    // from the one for a missing path.
    EXPECT_FALSE(Resources::FindAsset<OtherAsset>("DB_Dravik/SettingDB"));
    EXPECT_EQ(CountLog(LogLevel::Warning, "of another type"), 1);
}

TEST_F(ResourcesTest, ARegistrationReplacesTheOldOneAndTheResetForgetsAll) {
    Resources::RegisterAsset("A", std::make_shared<SettingsAsset>(SettingsAsset{1}));
    Resources::RegisterAsset("A", std::make_shared<SettingsAsset>(SettingsAsset{2}));
    // The second registration under the same path wins, without an explicit removal of the first.
    EXPECT_EQ(Resources::FindAsset<SettingsAsset>("A")->value, 2);
    Resources::RegisterBlueprint("B", Blueprint{"B", [](Object&) {}});
    Reset::ResetAll();
    EXPECT_FALSE(Resources::HasAsset("A"));
    EXPECT_FALSE(Resources::HasBlueprint("B"));
}

TEST_F(ResourcesTest, TheModelLibraryIsFoundThroughTheRegistry) {
    // Puts the library's models into the registry; the lookups below depend on this call having
    // come first.
    Korvane::ModelLibrary::RegisterResources();
    for (const std::string name : {"HexTile", "HexTile_Collider", "Rock_A", "Asteroid_Large"}) {
        const Blueprint b = Resources::FindBlueprint(name);
        ASSERT_TRUE(b) << name;
        EXPECT_EQ(b.name, name);
    }
    // The registry and the library's own lookup must agree on the model behind a name.
    EXPECT_EQ(Resources::FindBlueprint("HexTile_Collider").name,
              Korvane::ModelLibrary::Find("HexTile_Collider").name);
}

}  // namespace
