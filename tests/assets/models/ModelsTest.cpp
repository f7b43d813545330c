/*
 * Instantiates the blueprints of mechs, weapons, hostiles, obstacles, tiles and star map bodies
 * and checks the parts, layers, colliders and bounds that other code looks for. UnitModelParts::Of
 * turns a model into named transforms and lists of renderers and colliders, through which the mech
 * and hostile tests read the rig. The obstacle test casts rays at one obstacle at a time. The last
 * two tests follow a cached mesh and a cached texture across Reset::ResetAll, counting how often
 * their makers run; static counters give them fresh keys when they are repeated in one process.
 */
#include "support/KorvaneTest.h"

#include "assets/models/BattleScene.h"
#include "assets/models/HostileModels.h"
#include "assets/models/MechModels.h"
#include "assets/models/MeshBuilder.h"
#include "assets/models/ModelCache.h"
#include "assets/models/ModelLibrary.h"
#include "assets/models/ObstacleModels.h"
#include "assets/models/StarMapModels.h"
#include "assets/models/TileModels.h"
#include "assets/models/WeaponModels.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Reset.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "tactics/units/UnitModelParts.h"

#include <set>

using namespace engine;
using Korvane::UnitModelParts;

class ModelsTest : public KorvaneTest {};

namespace {
// Starts at the parent, so a transform is not under itself. A null t gives false, and so does a
// null ancestor, because the walk stops at null before comparing.
bool IsUnder(const Transform* t, const Transform* ancestor) {
    for (const Transform* p = t ? t->Parent() : nullptr; p; p = p->Parent())
        if (p == ancestor) return true;
    return false;
}
}  // namespace

TEST_F(ModelsTest, EveryChassisModelHasTheRigTheBattleUnitExpects) {
    // Mech classes of the chassis catalogue: 3 assault, 4 support, 5 tactical.
    const std::map<int, int> types = {{0, 4},  {1, 4},  {2, 5},  {3, 3},  {4, 3},  {6, 3},  {7, 4},
                                      {8, 4},  {9, 3},  {10, 5}, {11, 5}, {12, 4}, {13, 5}, {14, 3},
                                      {15, 4}, {16, 3}, {17, 4}, {18, 3}, {19, 5}};
    // A gap in the ids, the first id past the end and a negative one must each give an empty
    // blueprint, which tests as false.
    EXPECT_FALSE(Korvane::MechModels::Blueprint(5));
    EXPECT_FALSE(Korvane::MechModels::Blueprint(20));
    EXPECT_FALSE(Korvane::MechModels::Blueprint(-1));
    for (const auto& [id, type] : types) {
        SCOPED_TRACE("chassis " + std::to_string(id));
        EXPECT_EQ(Korvane::MechModels::UnitType(id), type);
        Object& mech = Object::Instantiate(Korvane::MechModels::Blueprint(id));
        EXPECT_EQ(mech.Name(), "Mech_" + std::to_string(id));
        const UnitModelParts p = UnitModelParts::Of(mech);
        // Fatal, because the checks that follow dereference several of these parts.
        for (const Transform* part :
             {p.torso, p.armPivot, p.armL, p.armR, p.armMountL, p.armMountR, p.weaponPivot,
              p.weapMountL, p.weapMountR, p.boosterL, p.boosterR, p.targetPoint})
            ASSERT_NE(part, nullptr);
        // Hiding the arms for an arm weapon must not hide the weapon.
        EXPECT_FALSE(IsUnder(p.armMountL, p.armL));
        EXPECT_FALSE(IsUnder(p.armMountR, p.armR));
        EXPECT_TRUE(IsUnder(p.weapMountL, p.torso));
        EXPECT_LT(p.weapMountL->Position().x, p.weapMountR->Position().x) << "left is -X";
        // With the mech unturned, the mount's forward must be the model's own +Z: a dot product of
        // 1 means no angle between them, so a weapon hung there points straight ahead.
        EXPECT_NEAR(glm::dot(p.weapMountL->Forward(), glm::vec3(0, 0, 1)), 1.0f, 1e-5f);
        EXPECT_GE(p.glowObjects.size(), 1u);
        EXPECT_EQ(p.thrusterObjects.size(), 2u);
        EXPECT_GE(p.bodyRenderers.size(), 4u);
        for (MeshRenderer* r : p.bodyRenderers) {
            EXPECT_TRUE(r->SharedMaterial()->HasColor("_Color1"));
            EXPECT_TRUE(r->SharedMaterial()->HasColor("_Color2"));
        }
        // Fatal, since the bounds of the first collider are read below.
        ASSERT_GE(p.colliders.size(), 1u);
        EXPECT_EQ(mech.GetComponent<Collider>(), nullptr) << "no collider on the root";
        // The mech stands at the origin, so the top of the world bounds is its height above the
        // ground.
        const float top = p.colliders[0]->WorldBounds().max.y;
        EXPECT_GT(top, 1.1f);
        EXPECT_LT(top, 2.0f);
        EXPECT_LE(p.colliders[0]->WorldBounds().min.y, 0.1f) << "units block sight at 0.1";
    }
}

TEST_F(ModelsTest, ChassisSilhouettesDifferAndCopiesArePaintedApart) {
    // Equal signatures collapse into one entry, so the set is as large as the number of distinct
    // chassis.
    std::set<std::vector<float>> signatures;
    int count = 0;
    for (int id = 0; id < Korvane::MechModels::kChassisCount; ++id) {
        if (!Korvane::MechModels::Exists(id)) continue;
        ++count;
        Object& mech = Object::Instantiate(Korvane::MechModels::Blueprint(id));
        std::vector<float> sig;
        for (MeshRenderer* r : mech.GetComponentsInChildren<MeshRenderer>()) {
            const Bounds b = r->GetMesh()->LocalBounds();
            // Seven numbers per renderer: the mesh's local bounds and its vertex count. Two
            // chassis count as the same only if these agree for every renderer in order; where the
            // parts are placed does not enter.
            sig.insert(sig.end(), {b.min.x, b.min.y, b.min.z, b.max.x, b.max.y, b.max.z,
                                   static_cast<float>(r->GetMesh()->VertexCount())});
        }
        signatures.insert(sig);
    }
    EXPECT_EQ(count, 19);
    EXPECT_EQ(signatures.size(), 19u);

    // Two copies of one blueprint: painting the first through one renderer must show in its other
    // renderers, which proves a shared material, and must not show in the second copy.
    Object& a = Object::Instantiate(Korvane::MechModels::Blueprint(3));
    Object& b = Object::Instantiate(Korvane::MechModels::Blueprint(3));
    UnitModelParts::Of(a).bodyRenderers[0]->SharedMaterial()->SetColor("_Color1", {1, 0, 0, 1});
    EXPECT_EQ(UnitModelParts::Of(a).bodyRenderers[1]->SharedMaterial()->GetColor("_Color1"),
              glm::vec4(1, 0, 0, 1))
        << "one paint for the whole model";
    EXPECT_NE(UnitModelParts::Of(b).bodyRenderers[0]->SharedMaterial()->GetColor("_Color1"),
              glm::vec4(1, 0, 0, 1))
        << "another copy keeps its own paint";
    // Compares the material pointers, not colours: glow parts also need a material per copy, or
    // changing the glow of one mech would change it on the other.
    EXPECT_NE(UnitModelParts::Of(a).glowObjects[0]->GetComponent<MeshRenderer>()->SharedMaterial(),
              UnitModelParts::Of(b).glowObjects[0]->GetComponent<MeshRenderer>()->SharedMaterial());
}

TEST_F(ModelsTest, WeaponModelsHaveOnlyMuzzlesAsChildren) {
    EXPECT_FALSE(Korvane::WeaponModels::Blueprint(27));
    for (int type = 0; type < Korvane::WeaponModels::kTypes; ++type) {
        SCOPED_TRACE("weapon " + std::to_string(type));
        Object& w = Object::Instantiate(Korvane::WeaponModels::Blueprint(type));
        ASSERT_NE(w.GetComponent<MeshRenderer>(), nullptr);
        EXPECT_EQ(w.GetComponent<MeshRenderer>()->SharedMaterial()->shader, ShaderKind::Painted);
        const Transform& t = w.GetTransform();
        // Together with the names checked below, an equal count leaves no room for a child that is
        // not a muzzle. It is fatal so that the loop runs only over the expected children.
        ASSERT_EQ(t.ChildCount(), Korvane::WeaponModels::MuzzleCount(type));
        for (int i = 0; i < t.ChildCount(); ++i) {
            // Names count from 1 while children count from 0, and the order must agree: child 0 is
            // ShootPoint1.
            EXPECT_EQ(t.Child(i)->GetObject().Name(), "ShootPoint" + std::to_string(i + 1));
            EXPECT_GT(t.Child(i)->LocalPosition().z, 0.2f) << "muzzles lie ahead of the mount";
        }
    }
    EXPECT_EQ(Korvane::WeaponModels::MuzzleCount(6), 4);   // missile pods
    EXPECT_EQ(Korvane::WeaponModels::MuzzleCount(24), 6);  // the third tier has more tubes
}

TEST_F(ModelsTest, DronesAndTurretsCarryTurretBarrelAndMuzzles) {
    for (int kind = 0; kind < 5; ++kind) {
        for (bool turret : {false, true}) {
            const Blueprint bp =
                turret ? Korvane::HostileModels::Turret(kind) : Korvane::HostileModels::Drone(kind);
            SCOPED_TRACE(bp.name);
            Object& o = Object::Instantiate(bp);
            const UnitModelParts p = UnitModelParts::Of(o);
            ASSERT_NE(p.turret, nullptr);
            ASSERT_NE(p.barrel, nullptr);
            ASSERT_NE(p.targetPoint, nullptr);
            // Compares two truth values, so it checks both directions: a turret must have a weapon
            // mount and a drone must not.
            EXPECT_EQ(p.weaponMount != nullptr, turret);
            EXPECT_GE(p.glowObjects.size(), 1u);
            EXPECT_GE(p.colliders.size(), 1u);
            EXPECT_LE(p.colliders[0]->WorldBounds().min.y, 0.1f);
            // Also two-sided: drone kind 1 must have no shoot points, and the four other drones
            // and all five turrets must have some.
            EXPECT_EQ(p.shootPoints.empty(), !turret && kind == 1) << "only the mine has no muzzle";
        }
    }
}

TEST_F(ModelsTest, ObstaclesBlockTheirOwnTileGiveCoverAndLeaveNeighboursFree) {
    // Three tiles in a column; an obstacle on the middle one.
    const auto tiles = battle_scene::TilePositions();
    const glm::vec3 centre = tiles[9], above = tiles[10];
    // Tiles are modelled in local X-Y facing +Z; turning by -90 degrees about X brings +Z to +Y,
    // so the tile lies flat and faces up.
    const glm::quat tileRot = glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0));
    for (const glm::vec3& p : {centre, above}) {
        Object& t = Object::Instantiate(Korvane::TileModels::HexTileCollider(), p, tileRot);
        t.GetTransform().SetLocalScale(glm::vec3(battle_scene::kTileSize));
        t.SetLayer(battle_scene::kTileLayer);
    }
    auto blocked = [](const glm::vec3& tile) {
        // The ray starts 3 above the tile and is 2.95 long, so it ends 0.05 short of the tile's
        // plane. The tile's own collider stays out of reach, while anything standing higher than
        // that is hit.
        return Physics::Raycast(tile + glm::vec3(0, 3, 0), {0, -1, 0}, nullptr, 2.95f);
    };
    // Taken before an obstacle exists; without this baseline a hit below could come from the tile
    // itself.
    EXPECT_FALSE(blocked(centre)) << "a tile's own collider does not block it";
    for (const auto* list : {&Korvane::ObstacleModels::Ground(), &Korvane::ObstacleModels::Space()})
        for (const Blueprint& bp : *list) {
            SCOPED_TRACE(bp.name);
            Object& o = Object::Instantiate(
                bp, centre, glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)));
            const int layer = o.Layer();
            EXPECT_TRUE(layer == 26 || layer == 27);
            // A ray reports the object that carries the collider, which may be a child, so the
            // root's layer has to be repeated down the chain for layer masks to find the obstacle.
            for (Transform* c = &o.GetTransform(); c; c = c->ChildCount() ? c->Child(0) : nullptr)
                EXPECT_EQ(c->GetObject().Layer(), layer);
            EXPECT_TRUE(blocked(centre));
            EXPECT_FALSE(blocked(above)) << "the obstacle stays on its tile";
            // The neighbour's cover ray (from its centre, no height, 0.75 tile) finds it.
            RaycastHit hit;
            const glm::vec3 dir = glm::normalize(centre - above);
            // The mask leaves out the tile colliders, which lie in the same plane as this ray. The
            // assertion is fatal because hit is only filled in by a hit.
            ASSERT_TRUE(Physics::Raycast(above, dir, &hit, 0.75f * battle_scene::kTileSize,
                                         LayerMask::Of({26, 27})));
            EXPECT_EQ(hit.collider->GetObject().Layer(), layer);
            // Removed at once, before the next obstacle is placed on the same tile; a leftover
            // collider would answer the next one's rays and hide a missing one.
            Object::DestroyNow(&o);
        }
}

TEST_F(ModelsTest, TileTemplatesShareOneMaterial) {
    Object& a = Object::Instantiate(Korvane::TileModels::HexTile());
    Object& b = Object::Instantiate(Korvane::TileModels::HexTileCollider());
    EXPECT_EQ(a.GetComponent<Collider>(), nullptr);
    EXPECT_NE(b.GetComponent<Collider>(), nullptr);
    auto shared = a.GetComponent<MeshRenderer>()->SharedMaterial();
    // The same material object, not merely an equal colour: a change to the shared material
    // reaches both kinds of tile.
    EXPECT_EQ(shared, b.GetComponent<MeshRenderer>()->SharedMaterial());
    EXPECT_EQ(shared->Color(), glm::vec4(0, 0, 0, 0.6f));
    // The tile lies in local X-Y and faces local +Z.
    const Bounds bounds = a.GetComponent<MeshRenderer>()->GetMesh()->LocalBounds();
    // About 0.49 to each side, so the mesh is nearly one unit wide; it gets its real size from the
    // scale by kTileSize, as in the obstacle test.
    EXPECT_NEAR(bounds.max.x, 0.49f, 0.01f);
    EXPECT_LT(bounds.Size().z, 0.01f);
}

TEST_F(ModelsTest, StarMapBodiesSitOnTheirLayersAndTheShipHasItsParts) {
    for (const Blueprint& bp : Korvane::StarMapModels::Locations()) {
        Object& o = Object::Instantiate(bp);
        EXPECT_EQ(o.Layer(), 15) << bp.name;
        EXPECT_NE(o.GetComponent<Collider>(), nullptr) << bp.name;
    }
    for (int type = 1; type <= 5; ++type) {
        Object& o = Object::Instantiate(Korvane::StarMapModels::FloatingObject(type));
        EXPECT_EQ(o.Layer(), 11) << o.Name();
        EXPECT_NE(o.GetComponent<Collider>(), nullptr) << o.Name();
    }
    // Types start at 1, so 0 must give an empty blueprint.
    EXPECT_FALSE(Korvane::StarMapModels::FloatingObject(0));
    Object& ship = Object::Instantiate(Korvane::StarMapModels::PlayerShip());
    for (const char* part : {"Ship1", "Ship2", "Ship3", "Icon", "Travel"})
        EXPECT_NE(ship.GetTransform().Find(part), nullptr) << part;
}

TEST_F(ModelsTest, LibraryFindsEveryModelAndBuildingDrawsNoGameRandomness) {
    // The generator's state is compared before and after every model has been built. A single draw
    // in between would change it, and the game's seeded rolls would then depend on which models
    // had been loaded.
    const auto before = Random::GetState();
    const std::vector<std::string> names = Korvane::ModelLibrary::Names();
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size())
        << "unique names";
    for (const std::string& name : names) {
        const Blueprint bp = Korvane::ModelLibrary::Find("Templates/" + name);
        ASSERT_TRUE(bp) << name;
        // Instantiated and not only looked up, so that random draws made while a model is put
        // together would show as well; destroyed at once so the world does not fill up.
        Object::DestroyNow(&Object::Instantiate(bp));
    }
    EXPECT_FALSE(Korvane::ModelLibrary::Find("NoSuchModel"));
    EXPECT_EQ(Random::GetState(), before);
}

TEST_F(ModelsTest, ACachedMeshOutlivesAResetAsAFreshCopyOfWhatItsMakerMade) {
    // A key of this run of the test alone: the kept meshes live as long as the process.
    static int run = 0;
    const std::string key = "test.kept." + std::to_string(run++);
    int made = 0;
    // Counts its calls, so that the test can tell a mesh taken from the cache from one built
    // again.
    const auto make = [&made] {
        ++made;
        Korvane::MeshBuilder b;
        b.Paint({0.2f, 0.4f, 0.6f, 0.8f}).BevelBox({0.6f, 0.3f, 0.9f}, 0.05f);
        b.Paint({1.0f, 0.5f, 0.0f, 1.0f}).Ring(0.1f, 0.3f, 9);
        auto mesh = b.Build("KeptShape");
        // One value for each vertex, so the comparison of uvs after the reset has real data to
        // compare.
        mesh->uvs.assign(mesh->positions.size(), glm::vec2(0.25f, 0.75f));
        return mesh;
    };
    const std::shared_ptr<Mesh> first = Korvane::ModelCache::Mesh(key, make);
    ASSERT_TRUE(first);
    EXPECT_EQ(Korvane::ModelCache::Mesh(key, make), first) << "one mesh within a run";
    // A copy by value, taken before the reset, so the later comparisons do not depend on what
    // happens to the cached mesh.
    const Mesh original(*first);

    Reset::ResetAll();
    const std::shared_ptr<Mesh> again = Korvane::ModelCache::Mesh(key, make);
    ASSERT_TRUE(again);
    EXPECT_EQ(made, 1) << "built once";
    // The first pointer is still held here, so its address cannot have been reused and a different
    // pointer really means a different mesh.
    EXPECT_NE(again, first);
    EXPECT_NE(again->Id(), first->Id()) << "a mesh of its own for the renderer";
    // After the reset the new copy takes over as the one mesh of this run; a further request must
    // not make yet another.
    EXPECT_EQ(Korvane::ModelCache::Mesh(key, make), again);
    EXPECT_EQ(again->name, original.name);
    EXPECT_EQ(again->positions, original.positions);
    EXPECT_EQ(again->normals, original.normals);
    EXPECT_EQ(again->uvs, original.uvs);
    EXPECT_EQ(again->colors, original.colors);
    EXPECT_EQ(again->indices, original.indices);
    EXPECT_EQ(again->LocalBounds().min, original.LocalBounds().min);
    EXPECT_EQ(again->LocalBounds().max, original.LocalBounds().max);
}

// A cached texture made to be painted later: a texture made after a reset is one of its own with
// the same name, sampling and pixels, and the two share one painting, which runs once whichever
// of them is first needed; a change to either reaches neither the other nor the cache.
TEST_F(ModelsTest, ACachedTextureOutlivesAResetAndItsPaintingRunsOnceForEveryRun) {
    static int run = 0;
    const std::string key = "test.kept.texture." + std::to_string(run++);
    int made = 0, painted = 0;
    const auto pixels = [] {
        std::vector<std::uint8_t> px(16 * 8 * 4);
        // The bytes run 0, 37, 74, 111 and wrap at 256, so index 7 holds 259 - 256 = 3. The four
        // bytes of a pixel always differ from each other, so setting a pixel to all zeros is sure
        // to change it.
        for (std::size_t i = 0; i < px.size(); ++i) px[i] = static_cast<std::uint8_t>(i * 37);
        return px;
    };
    const auto make = [&] {
        ++made;
        // The painter is held by a shared PaintedPixels and called only when pixels are needed. It
        // captures locals of this test by reference, so it has to run before the test returns;
        // both passes below make sure it does.
        auto t = Texture::Painted(16, 8, true, std::make_shared<PaintedPixels>([&] {
                                      ++painted;
                                      return pixels();
                                  }));
        t->name = "Kept";
        t->wrap = WrapMode::Clamp;
        t->filter = FilterMode::Point;
        return t;
    };
    // The first pass touches the texture from before the reset first, the second pass the one made
    // after it; the single painting must serve both orders.
    for (const bool firstReadFirst : {true, false}) {
        // Each pass needs its own key: with a shared one the second pass would find the entry
        // already made and painted, and its counters would stay at 0.
        const std::string k = key + (firstReadFirst ? ".a" : ".b");
        made = painted = 0;
        const std::shared_ptr<Texture> first = Korvane::ModelCache::Texture(k, make);
        ASSERT_TRUE(first);
        EXPECT_EQ(Korvane::ModelCache::Texture(k, make), first) << "one texture within a run";
        Reset::ResetAll();
        const std::shared_ptr<Texture> again = Korvane::ModelCache::Texture(k, make);
        ASSERT_TRUE(again);
        EXPECT_EQ(made, 1) << "made once";
        EXPECT_NE(again->Id(), first->Id()) << "a texture of its own for the renderer";
        // Has to be checked before the SetPixel and Pixels calls below, since those are what set
        // off the painting.
        EXPECT_EQ(painted, 0) << "nothing painted before it is needed";
        EXPECT_EQ(again->name, "Kept");
        EXPECT_EQ(again->wrap, WrapMode::Clamp);
        EXPECT_EQ(again->filter, FilterMode::Point);
        EXPECT_TRUE(again->HasMipmaps());
        Texture& reader = firstReadFirst ? *first : *again;
        Texture& other = firstReadFirst ? *again : *first;
        // Writing one pixel needs the whole painting first, so this runs the painter and then
        // alters only this texture's copy.
        reader.SetPixel(0, 0, {0, 0, 0, 0});
        EXPECT_EQ(other.Pixels(), pixels()) << "the other run's texture keeps the painted pixels";
        EXPECT_EQ(painted, 1) << "painted once for both runs";
        Reset::ResetAll();
        // A third texture, made from the cache after another reset. It shows that the write above
        // did not reach the cached pixels, and the count after it that they were not painted
        // again.
        EXPECT_EQ(Korvane::ModelCache::Texture(k, make)->Pixels(), pixels())
            << "the cache keeps the painted pixels";
        EXPECT_EQ(painted, 1);
    }
}
