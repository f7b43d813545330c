// Line of sight by three parallel rays, and the fog of war the player's units see through it.
#include "tactics/grid/FogOfWar.h"

#include "tactics/grid/GridFixture.h"

#include "platform/physics/BroadPhase.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Korvane::grid_test {
namespace {

// Along column 6 at tile size 1: tiles 45 to 51 one row (0.865) apart, rays along +Z, the
// side rays 0.4 to either side in X.
class FogOfWarTest : public GridFixture {
protected:
    void SetUp() override {
        GridFixture::SetUp();
        MakeGrid(1.0f);
        control->peekFactor = 0.4f;
    }
    // A post standing across one of the three rays between tiles 45 and 51.
    static engine::Object& Post(float sideX) {
        const glm::vec3 mid = (T(45)->GetPos() + T(51)->GetPos()) * 0.5f;
        return Block(mid + glm::vec3(sideX, 0.0f, 0.0f), glm::vec3(0.2f, 1.0f, 0.2f));
    }
};

TEST_F(FogOfWarTest, TwoBlockedRaysOfThreeBlockSight) {
    const struct {
        std::vector<float> posts;
        bool sees;
    } cases[] = {
        {{}, true}, {{0.4f}, true}, {{0.0f}, true}, {{0.4f, -0.4f}, false}, {{0.0f, 0.4f}, false}};
    for (const auto& c : cases) {
        std::vector<engine::Object*> made;
        for (const float x : c.posts) made.push_back(&Post(x));
        EXPECT_EQ(FogOfWar::InLOS(T(45), T(51)), c.sees) << c.posts.size();
        for (engine::Object* o : made) engine::Object::DestroyNow(o);
    }
}

// Answers are kept between queries while nothing a ray could meet changed; every change made
// between two queries of one frame gives the answer the rays give with nothing kept.
TEST_F(FogOfWarTest, AKeptAnswerFollowsEveryChangeOfWhatCouldBlockSight) {
    const glm::vec3 mid = (T(45)->GetPos() + T(51)->GetPos()) * 0.5f;
    using Objects = std::vector<engine::Object*>;
    const struct {
        std::string what;
        std::function<Objects()> make;
        std::function<void(Objects&)> change;
        float peek;  // -1: the battle's
        bool before, after;
    } cases[] = {
        {"two posts moved into the line",
         [] {
             return Objects{&Post(3.0f), &Post(-3.0f)};
         },
         [&](Objects& o) {
             o[0]->GetTransform().SetPosition(mid);
             o[1]->GetTransform().SetPosition(mid + glm::vec3(0.4f, 0.0f, 0.0f));
         },
         -1.0f, true, false},
        {"a post moved out",
         [] {
             return Objects{&Post(0.0f), &Post(0.4f)};
         },
         [&](Objects& o) { o[1]->GetTransform().SetPosition(mid + glm::vec3(3.0f, 0, 0)); }, -1.0f,
         false, true},
        {"a post destroyed",
         [] {
             return Objects{&Post(0.0f), &Post(0.4f)};
         },
         [](Objects& o) {
             engine::Object::DestroyNow(o[0]);
             o.erase(o.begin());
         },
         -1.0f, false, true},
        {"a post made", [] { return Objects{&Post(0.0f)}; },
         [](Objects& o) { o.push_back(&Post(0.4f)); }, -1.0f, true, false},
        {"a post's collider disabled",
         [] {
             return Objects{&Post(0.0f), &Post(0.4f)};
         },
         [](Objects& o) { o[0]->GetComponent<engine::BoxCollider>()->SetEnabled(false); }, -1.0f,
         false, true},
        {"a post deactivated",
         [] {
             return Objects{&Post(0.0f), &Post(0.4f)};
         },
         [](Objects& o) { o[1]->SetActive(false); }, -1.0f, false, true},
        {"a post put on the tile layer",
         [] {
             return Objects{&Post(0.0f), &Post(0.4f)};
         },
         [](Objects& o) { o[1]->SetLayer(28); }, -1.0f, false, true},
        {"a post taken off the tile layer",
         [mid] {
             return Objects{&Post(0.0f), &Block(mid + glm::vec3(0.4f, 0.0f, 0.0f),
                                                glm::vec3(0.2f, 1.0f, 0.2f), 28)};
         },
         [](Objects& o) { o[1]->SetLayer(26); }, -1.0f, true, false},
        {"a post's collider enabled",
         [] {
             Objects o{&Post(0.0f), &Post(0.4f)};
             o[1]->GetComponent<engine::BoxCollider>()->SetEnabled(false);
             return o;
         },
         [](Objects& o) { o[1]->GetComponent<engine::BoxCollider>()->SetEnabled(true); }, -1.0f,
         true, false},
        {"a unit stepping into the line",
         [this] { return Objects{&PlaceUnit(30, 1, true).GetObject()}; },
         [](Objects& o) { o[0]->GetTransform().SetPosition(T(48)->GetPos()); }, 0.0f, true, false},
        {"the battle's spread narrowed",
         [] {
             return Objects{&Post(0.4f), &Post(-0.4f)};
         },
         [this](Objects&) { control->peekFactor = 0.0f; }, -1.0f, false, true},
    };
    for (const auto& c : cases) {
        control->peekFactor = 0.4f;
        Objects made = c.make();
        EXPECT_EQ(FogOfWar::InLOS(T(45), T(51), c.peek, nullptr), c.before) << c.what;
        EXPECT_EQ(FogOfWar::InLOS(T(45), T(51), c.peek, nullptr), c.before) << c.what << ", kept";
        c.change(made);
        EXPECT_EQ(FogOfWar::InLOS(T(45), T(51), c.peek, nullptr), c.after) << c.what;
        // The rays cast over every collider, with nothing kept, say the same.
        engine::BroadPhase::SetEnabled(false);
        EXPECT_EQ(FogOfWar::InLOS(T(45), T(51), c.peek, nullptr), c.after) << c.what << ", cast";
        engine::BroadPhase::SetEnabled(true);
        for (engine::Object* o : made) engine::Object::DestroyNow(o);
    }
}

// Changes of the object tree or of layers that leave the same colliders able to block a ray
// keep the answers: the next query casts nothing, and says what rays cast anew say.
TEST_F(FogOfWarTest, AChangeThatLeavesTheBlockingCollidersAsTheyWereKeepsTheAnswers) {
    const struct {
        std::string what;
        std::function<void(engine::Object& post, engine::Object& plain)> change;
    } cases[] = {
        {"an object without a collider deactivated",
         [](engine::Object&, engine::Object& plain) { plain.SetActive(false); }},
        {"an object without a collider put on another layer",
         [](engine::Object&, engine::Object& plain) { plain.SetLayer(29); }},
        {"a post moved between two layers that block",
         [](engine::Object& post, engine::Object&) { post.SetLayer(29); }},
        {"a post's collider disabled and enabled again",
         [](engine::Object& post, engine::Object&) {
             auto* c = post.GetComponent<engine::BoxCollider>();
             c->SetEnabled(false);
             c->SetEnabled(true);
         }},
    };
    for (const auto& c : cases) {
        engine::Object& post = Post(0.0f);
        engine::Object& other = Post(0.4f);
        engine::Object& plain = engine::Object::Create("Plain");
        EXPECT_FALSE(FogOfWar::InLOS(T(45), T(51))) << c.what;
        c.change(post, plain);
        const std::uint64_t kept = FogOfWar::KeptLOSAnswers();
        EXPECT_FALSE(FogOfWar::InLOS(T(45), T(51))) << c.what;
        EXPECT_EQ(FogOfWar::KeptLOSAnswers(), kept + 1) << c.what;
        engine::BroadPhase::SetEnabled(false);
        EXPECT_FALSE(FogOfWar::InLOS(T(45), T(51))) << c.what << ", cast";
        engine::BroadPhase::SetEnabled(true);
        for (engine::Object* o : {&post, &other, &plain}) engine::Object::DestroyNow(o);
    }
}

TEST_F(FogOfWarTest, PeekZeroCastsTheCentreRayOnly) {
    Post(0.4f);
    Post(-0.4f);
    EXPECT_TRUE(FogOfWar::InLOS(T(45), T(51), 0.0f, nullptr));
    engine::Object& centre = Post(0.0f);
    EXPECT_FALSE(FogOfWar::InLOS(T(45), T(51), 0.0f, nullptr));
    engine::Object::DestroyNow(&centre);
    control->peekFactor = 0.0f;  // the battle's own setting 0 does the same
    EXPECT_TRUE(FogOfWar::InLOS(T(45), T(51)));
}

TEST_F(FogOfWarTest, TilesWithinOnePointTwoFiveAlwaysSeeEachOther) {
    // A wall right between two neighbours (0.865 apart at size 1): the rays have no length.
    Block((T(48)->GetPos() + T(49)->GetPos()) * 0.5f, {3.0f, 1.0f, 0.1f});
    EXPECT_TRUE(FogOfWar::InLOS(T(48), T(49)));
    EXPECT_TRUE(FogOfWar::InLOS(T(48), T(48)));
    EXPECT_FALSE(FogOfWar::InLOS(T(48), T(50)));
}

TEST_F(FogOfWarTest, TileLayerNeverBlocksButAnyOtherColliderDoes) {
    Block((T(45)->GetPos() + T(51)->GetPos()) * 0.5f, {3.0f, 1.0f, 0.2f}, 28);
    EXPECT_TRUE(FogOfWar::InLOS(T(45), T(51)));
    Block((T(45)->GetPos() + T(51)->GetPos()) * 0.5f, {3.0f, 1.0f, 0.2f}, 25);
    EXPECT_FALSE(FogOfWar::InLOS(T(45), T(51)));
}

TEST_F(FogOfWarTest, TheAttackersOwnCollidersNeverBlockItsAim) {
    // A big unit whose collider the rays from its own tile start outside of and cross.
    Unit& me = PlaceUnit(45, 0);
    auto& c = me.GetObject().AddComponent<engine::BoxCollider>(glm::vec3(3.0f, 1.0f, 0.4f),
                                                               glm::vec3(0.0f, 0.0f, 1.0f));
    me.colliderList.emplace_back(&c);
    const auto own = me.GetColliderList();
    EXPECT_FALSE(FogOfWar::InLOS(T(45), T(51), 0.15f, nullptr));
    EXPECT_TRUE(FogOfWar::InLOS(T(45), T(51), 0.15f, &own));
    Post(0.0f);
    Post(0.15f);
    EXPECT_FALSE(FogOfWar::InLOS(T(45), T(51), 0.15f, &own));
}

TEST_F(FogOfWarTest, PlayerUnitSeesExactlyToItsSight) {
    control->enableFogOfWar = true;
    Unit& me = PlaceUnit(48, 0);
    me.sight = 2;
    FogOfWar::InitGrid(GridManager::GetTileList());
    EXPECT_TRUE(T(48)->IsVisible());
    EXPECT_TRUE(T(50)->IsVisible());   // two steps
    EXPECT_FALSE(T(51)->IsVisible());  // three
    EXPECT_EQ(me.visibleTileList.size(), 19u);
    // A hostile on a hidden tile is drawn on the hidden layer.
    Unit& foe = PlaceUnit(51, 1);
    T(51)->SetVisible(FogOfWar::CheckTileVisibility(T(51)));
    EXPECT_EQ(foe.GetObject().Layer(), 29);
}

TEST_F(FogOfWarTest, WithoutPlayerUnitsNothingIsVisible) {
    control->enableFogOfWar = true;
    PlaceUnit(48, 1);
    FogOfWar::InitGrid(GridManager::GetTileList());
    for (Tile* t : GridManager::GetTileList()) {
        EXPECT_FALSE(FogOfWar::CheckTileVisibility(t));
        EXPECT_FALSE(t->IsVisible());
    }
}

TEST_F(FogOfWarTest, FogOffLeavesEveryTileVisible) {
    PlaceUnit(48, 0);
    FogOfWar::InitGrid(GridManager::GetTileList());
    for (const Tile* t : GridManager::GetTileList()) EXPECT_TRUE(t->IsVisible());
}

TEST_F(FogOfWarTest, AnotherUnitKeepsATileVisibleWhenOneMovesAway) {
    control->enableFogOfWar = true;
    Unit& a = PlaceUnit(48, 0);
    Unit& b = PlaceUnit(49, 0);
    a.sight = b.sight = 1;
    FogOfWar::InitGrid(GridManager::GetTileList());
    EXPECT_TRUE(T(50)->IsVisible());  // only b sees it
    T(48)->SetUnit(nullptr);
    a.tile = T(30);
    T(30)->SetUnit(&a);
    a.SetupFogOfWar(false);
    EXPECT_TRUE(T(49)->IsVisible());   // b's own tile
    EXPECT_FALSE(T(47)->IsVisible());  // only a saw it
    EXPECT_TRUE(T(31)->IsVisible());
}

}  // namespace
}  // namespace Korvane::grid_test
