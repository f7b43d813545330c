/*
 * Builds four developer scenes entirely from code: an effect test range with two mechs, and three
 * icon sheets. RegisterScenes hands the world one builder per scene, and nothing is created until
 * a builder runs. Each builder switches the developer flag on, creates the palette and fills the
 * registries before it adds the component that shows or tests their contents. The icon sheets
 * share a single template and differ only in sheet type and title, while the effect scene wires
 * its tester by hand to the units, mounts and label it has just made.
 */
#include "assets/DeveloperScene.h"

#include "assets/RegistrySprites.h"
#include "assets/UiKit.h"
#include "assets/UnitTemplateParts.h"
#include "assets/audio/SoundBank.h"
#include "assets/models/EffectModels.h"
#include "assets/models/MechModels.h"
#include "assets/models/MeshBuilder.h"
#include "assets/models/ShotModels.h"
#include "assets/models/WeaponModels.h"
#include "assets/presentation/PresentationBlueprints.h"
#include "core/AbilityDB.h"
#include "core/MechDB.h"
#include "core/PerkIconDB.h"
#include "core/UnitItemDB.h"
#include "presentation/ColorManager.h"
#include "presentation/DeveloperSwitch.h"
#include "presentation/KVEffectTester.h"
#include "presentation/ObjectPoolManager.h"
#include "presentation/RuntimeLogDisplay.h"
#include "presentation/SlotMachine.h"
#include "presentation/Test.h"
#include "tactics/battle/BattleObjectDB.h"
#include "tactics/units/AbilityEffectDB.h"
#include "tactics/units/EffectDB.h"
#include "tactics/units/Unit.h"
#include "ui/developer/IconListDisplayCrewPerk.h"
#include "ui/developer/IconListDisplayModule.h"
#include "ui/developer/IconListDisplayUnitAbility.h"

#include "platform/Object.h"
#include "platform/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <glm/gtc/quaternion.hpp>

#include <array>
#include <string>

namespace Korvane {

using engine::Object;

namespace {

// The registries the tools read: items (with the weapon models and sounds the tester mounts
// and plays), abilities and perks with their icons, and the battle's shots.
struct Registries {
    // Points at a component owned by the "Registries" object, so it is good only as long as that
    // object lives.
    UnitItemDB* items = nullptr;
};

// Puts all the registries on one object and returns the only one a caller needs by pointer. The
// order matters: Fill gets the components while they are still fresh, and the Init calls follow
// once it has run.
Registries BuildRegistries() {
    Registries made;
    Object& root = Object::Create("Registries");
    UnitItemDB& items = root.AddComponent<UnitItemDB>();
    made.items = &items;
    AbilityDB& abilities = root.AddComponent<AbilityDB>();
    PerkIconDB& perks = root.AddComponent<PerkIconDB>();
    MechDB& mechs = root.AddComponent<MechDB>();
    RegistrySprites::Fill(&items, &abilities, &perks, &mechs);
    // The sheets read the registered registries (the tester registers its item registry again
    // on its first frame).
    items.Init();
    abilities.Init();
    perks.Init();
    auto& shots = root.AddComponent<BattleObjectDB>();
    shots.shieldRecharge = EffectModels::ShieldRecharge();
    // The two effect registries are created as arguments of this call, so C++ leaves open which is
    // added to the root first; nothing here depends on it.
    ShotModels::Fill(shots, mechs, root.AddComponent<EffectDB>(),
                     root.AddComponent<AbilityEffectDB>());

    // The weapon models of the 27 types, by family and tier, and each family's two sounds.
    using U = UnitItemDB;
    // Pointers to members, one row per family and one column per tier, so that a type number can
    // select the registry field to fill.
    const std::array<std::array<engine::Blueprint U::*, 3>, 9> models = {{
        {&U::laser1, &U::laser2, &U::laser3},
        {&U::pulseLaser1, &U::pulseLaser2, &U::pulseLaser3},
        {&U::emBlaster1, &U::emBlaster2, &U::emBlaster3},
        {&U::autoCannon1, &U::autoCannon2, &U::autoCannon3},
        {&U::gaussCannon1, &U::gaussCannon2, &U::gaussCannon3},
        {&U::scatterCannon1, &U::scatterCannon2, &U::scatterCannon3},
        {&U::missile1, &U::missile2, &U::missile3},
        {&U::artillery1, &U::artillery2, &U::artillery3},
        {&U::ionBlaster1, &U::ionBlaster2, &U::ionBlaster3},
    }};
    // Type numbers run through all nine families before the tier goes up: t = 12 gives row 3,
    // column 1, which is autoCannon2, and t = 26 gives row 8, column 2, ionBlaster3. The indexing
    // is unchecked, so more than 27 types would need a further column in the table.
    for (int t = 0; t < WeaponModels::kTypes; ++t)
        items.*models[static_cast<std::size_t>(t % 9)][static_cast<std::size_t>(t / 9)] =
            WeaponModels::Blueprint(t);
    // Each row stands by itself: the name is the stem of both clip names, and the row order need
    // not match the model table.
    const struct {
        U::ClipPtr U::*shoot;
        U::ClipPtr U::*hit;
        const char* name;
    } sounds[] = {
        {&U::LaserShootAudio, &U::LaserHitAudio, "Laser"},
        {&U::PulseLaserShootAudio, &U::PulseLaserHitAudio, "PulseLaser"},
        {&U::EMBlasterShootAudio, &U::EMBlasterHitAudio, "EMBlaster"},
        {&U::AutoCannonShootAudio, &U::AutoCannonHitAudio, "AutoCannon"},
        {&U::RailGunShootAudio, &U::RailGunHitAudio, "RailGun"},
        {&U::ScatterCannonShootAudio, &U::ScatterCannonHitAudio, "ScatterCannon"},
        {&U::MissileShootAudio, &U::MissileHitAudio, "Missile"},
        {&U::ArtilleryShootAudio, &U::ArtilleryHitAudio, "Artillery"},
        {&U::IonBlasterShootAudio, &U::IonBlasterHitAudio, "IonBlaster"},
    };
    // The registry's slots take clips it may change; nothing changes the bank's.
    const auto clip = [](const std::string& name) {
        // The cast shares the pointer the bank returned and copies no clip, so a write through a
        // registry slot would change the bank's own clip.
        return std::const_pointer_cast<engine::AudioClip>(SoundBank::Get(name));
    };
    for (const auto& s : sounds) {
        // "Laser" becomes "LaserShootAudio" here and "LaserHitAudio" below; a new row needs both
        // names in the bank.
        items.*s.shoot = clip(std::string(s.name) + "ShootAudio");
        items.*s.hit = clip(std::string(s.name) + "HitAudio");
    }
    return made;
}

// Used by the effect scene alone. The icon sheets set the flag and create the palette themselves,
// and do without sound and pooling. The flag goes on first so that objects created afterwards can
// already find it set.
void Services() {
    DeveloperSwitch::on = true;
    Object::Instantiate(PresentationBlueprints::Palette());
    Object::Instantiate(PresentationBlueprints::SoundService());
    Object::Create("ObjectPoolManager").AddComponent<ObjectPoolManager>();
}

void CameraAndLight(const glm::vec3& at, const glm::vec3& lookAt) {
    Object& camObj = Object::Create("DevCamera");
    camObj.GetTransform().SetPosition(at);
    // The direction depends on where the camera stands, so the position has to be set before this.
    camObj.GetTransform().LookAt(lookAt);
    auto& cam = camObj.AddComponent<engine::Camera>();
    cam.fieldOfView = 50.0f;
    cam.isMain = true;
    cam.backgroundColor = {0.05f, 0.06f, 0.09f, 1.0f};
    Object& sun = Object::Create("Sun");
    // glm builds the quaternion from Euler angles in radians, hence the conversion from 50 degrees
    // about x and -30 about y.
    sun.GetTransform().SetRotation(glm::quat(glm::radians(glm::vec3(50.0f, -30.0f, 0.0f))));
    sun.AddComponent<engine::Light>();
}

// A test mech facing a point, with hull and shield to spare.
Unit& TestMech(int chassis, const glm::vec3& at, const glm::vec3& facing, int faction,
               const std::string& name) {
    // glm takes w first, so this is the identity rotation; the real heading is set below.
    Object& o = Object::Instantiate(MechModels::Blueprint(chassis), at, glm::quat(1, 0, 0, 0));
    o.SetName(name);
    // The point is taken at the mech's own height, so it turns without tilting and facing.y is
    // ignored. The point must differ from the mech's position in x or z, or there is no direction
    // to face.
    o.GetTransform().LookAt({facing.x, at.y, facing.z});
    Unit& u = UnitTemplateParts::Bind(o);
    u.factionID = faction;
    u.SetMainColor(ColorManager::GetHostileColor1(faction), true);
    u.SetAltColor(ColorManager::GetHostileColor2(faction));
    // Current and full values are set together, so the mech starts undamaged.
    u.HP = u.HPFull = 400.0f;
    u.SH = u.SHFull = 60.0f;
    u.attack = 80.0f;
    u.defend = 20.0f;
    u.damageMin = 4.0f;
    u.damageMax = 8.0f;
    return u;
}

// Searches depth first, starting with t itself, and returns the first match in child order, so
// with duplicate names the earlier branch wins. The result is null if no name matches.
engine::Transform* FindDeep(engine::Transform& t, const std::string& name) {
    if (t.GetObject().Name() == name) return &t;
    for (int i = 0; i < t.ChildCount(); ++i)
        if (engine::Transform* found = FindDeep(*t.Child(i), name)) return found;
    return nullptr;
}

// A pixel-unit canvas over the screen for the tools' texts.
engine::Transform& ToolCanvas() {
    Object& o = Object::Create("DevCanvas");
    o.AddComponent<engine::RectTransform>();
    auto& canvas = o.AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(50);
    return o.GetTransform();
}

// The reel: seven coloured plates in a column to the right of the tester's mechs.
void Reel() {
    Object& reel = Object::Create("SlotMachine");
    reel.GetTransform().SetPosition({6.5f, 1.8f, 5.0f});
    reel.GetTransform().SetLocalScale(glm::vec3(0.22f));
    static const glm::vec4 colours[] = {
        {0.9f, 0.3f, 0.3f, 1}, {0.9f, 0.7f, 0.2f, 1}, {0.4f, 0.9f, 0.3f, 1}, {0.2f, 0.8f, 0.9f, 1},
        {0.4f, 0.4f, 1.0f, 1}, {0.8f, 0.4f, 0.9f, 1}, {0.9f, 0.9f, 0.9f, 1},
    };
    auto plate = MeshBuilder().Box(glm::vec3(2.2f, 2.2f, 0.4f)).Build("ReelPlate");
    // No plate gets a position here, so all seven start at the reel's origin. They share one mesh,
    // but each has its own material because the colour is stored there.
    for (int k = 0; k < 7; ++k) {
        Object& item = Object::Create("Item" + std::to_string(k + 1), &reel.GetTransform());
        auto material = std::make_shared<engine::Material>(engine::ShaderKind::Unlit, "Reel");
        material->SetColor(colours[k]);
        item.AddComponent<engine::MeshRenderer>(plate, material);
    }
    // Added last, when its seven plates already exist as children.
    reel.AddComponent<SlotMachine>();
}

// An icon sheet: a grid of 64-unit icons with their names under them.
template <class Sheet>
void IconSheet(const std::string& title) {
    // Sheet has to be a component with an itemList that can take an object pointer.
    DeveloperSwitch::on = true;
    Object::Instantiate(PresentationBlueprints::Palette());
    // The returned pointer is dropped because the sheet is handed no registry.
    BuildRegistries();
    Object& camObj = Object::Create("DevCamera");
    auto& cam = camObj.AddComponent<engine::Camera>();
    cam.isMain = true;
    cam.backgroundColor = UiKit::kNight;
    engine::Canvas& canvas = UiKit::MakeCanvas("IconSheet", nullptr, 0);
    engine::Transform& root = canvas.GetTransform();
    UiKit::LabelBox(root, "Title", {24, 12}, {1200, 40}, title, 26, UiKit::kCream);
    engine::RectTransform& grid = UiKit::Box("Grid", root, {24, 60}, {1552, 820});
    auto& layout = grid.GetObject().AddComponent<engine::GridLayoutGroup>();
    // Ten cells fit across, since 10 x 150 + 9 x 4 = 1536 of the 1552 units, and eight rows take
    // 796 of 820. That makes room for 80 icons, above the 48 named in the longest sheet's title.
    layout.SetCellSize({150.0f, 96.0f});
    layout.SetSpacing({4.0f, 4.0f});
    engine::RectTransform& item = UiKit::Box("Item", grid.GetTransform(), {0, 0}, {150, 96});
    UiKit::Fill(item, UiKit::kPanel);
    engine::RectTransform& icon =
        UiKit::At("Image", item.GetTransform(), {0.5f, 1.0f}, {0, -6}, {56, 56});
    icon.GetObject().AddComponent<engine::Image>();
    engine::RectTransform& label =
        UiKit::At("Text", item.GetTransform(), {0.5f, 0.0f}, {0, 4}, {146, 28});
    UiKit::Label(label, "", 13, engine::TextAnchor::MiddleCenter, UiKit::kText);
    auto& sheet = root.GetObject().AddComponent<Sheet>();
    // The list is filled after the component is added, so a Sheet cannot count on it in its
    // constructor.
    sheet.itemList.emplace_back(&item.GetObject());
}

}  // namespace

void DeveloperScene::RegisterScenes() {
    engine::World::RegisterScene(kEffects, BuildEffects);
    engine::World::RegisterScene(kPerkIcons, BuildPerkIcons);
    engine::World::RegisterScene(kModuleIcons, BuildModuleIcons);
    engine::World::RegisterScene(kAbilityIcons, BuildAbilityIcons);
}

void DeveloperScene::BuildEffects() {
    Services();
    const Registries registries = BuildRegistries();
    CameraAndLight({0.0f, 5.5f, -7.5f}, {0.0f, 1.0f, 2.0f});

    Object& ground = Object::Create("Ground");
    auto floor = MeshBuilder().Box(glm::vec3(30.0f, 0.2f, 30.0f)).Build("DevFloor");
    auto floorMat = std::make_shared<engine::Material>(engine::ShaderKind::Lit, "DevFloor");
    floorMat->SetColor({0.18f, 0.2f, 0.24f, 1.0f});
    ground.AddComponent<engine::MeshRenderer>(floor, floorMat);
    ground.GetTransform().SetPosition({0.0f, -0.1f, 0.0f});

    // The tester's first unit is the target and its second the shooter, so swapping these two
    // would also move the weapon mounts to the wrong mech.
    Unit& target = TestMech(2, {2.5f, 0.0f, 3.5f}, {-3.0f, 0.0f, 0.0f}, 1, "TestTarget");
    Unit& shooter = TestMech(0, {-2.5f, 0.0f, 0.0f}, {2.5f, 0.0f, 3.5f}, 0, "TestMech");

    Object& testerObj = Object::Create("EffectTester");
    auto& tester = testerObj.AddComponent<KVEffectTester>();
    tester.unit1 = &target;
    tester.unit2 = &shooter;
    tester.itemDB = registries.items;
    tester.effect = EffectModels::ShieldRecharge();
    // The search starts at the shooter, which keeps mounts of the same name on the target out of
    // it. A chassis without such a mount leaves the field null.
    tester.mountL = FindDeep(shooter.GetTransform(), "WeapMountL");
    tester.mountR = FindDeep(shooter.GetTransform(), "WeapMountR");

    engine::Transform& canvas = ToolCanvas();
    Object& nameObj = Object::Create("WeaponName", &canvas);
    nameObj.AddComponent<engine::RectTransform>();
    engine::Text& name = nameObj.AddComponent<engine::Text>();
    name.SetFontSize(18);
    name.SetColor(UiKit::kCream);
    name.SetAlignment(engine::TextAnchor::MiddleCenter);
    tester.nameLabel = &name;

    Object& logObj = UiKit::Box("RuntimeLog", canvas, {12.0f, 12.0f}, {720.0f, 600.0f}).GetObject();
    engine::Text& logText = logObj.AddComponent<engine::Text>();
    logText.SetFontSize(14);
    logText.SetColor({1.0f, 0.55f, 0.5f, 1.0f});
    logText.SetAlignment(engine::TextAnchor::UpperLeft);
    auto& log = logObj.AddComponent<RuntimeLogDisplay>();
    log.label = &logText;

    Reel();
    Object::Create("Test").AddComponent<Test>();
}

void DeveloperScene::BuildPerkIcons() {
    // The count is plain title text and is not computed, so it has to be edited by hand when the
    // number of icons changes; the same goes for the two sheets below.
    IconSheet<Korvane_UI::IconListDisplayCrewPerk>("Crew perk icons (39)");
}

void DeveloperScene::BuildModuleIcons() {
    IconSheet<Korvane_UI::IconListDisplayModule>("Module icons (48)");
}

void DeveloperScene::BuildAbilityIcons() {
    IconSheet<Korvane_UI::IconListDisplayUnitAbility>("Ability icons (40)");
}

}  // namespace Korvane
