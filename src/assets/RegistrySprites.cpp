#include "assets/RegistrySprites.h"

#include "assets/models/ModelTextures.h"
#include "core/AbilityDB.h"
#include "core/MechDB.h"
#include "core/PerkIconDB.h"
#include "core/UnitItemDB.h"

#include "platform/Log.h"
#include "platform/Reset.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Font.h"

#include <glm/gtc/packing.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <tuple>

namespace Korvane {

namespace {

using SpritePtr = std::shared_ptr<engine::Sprite>;

// Registry colours of the rims.
constexpr glm::vec3 kModuleRim{0.35f, 0.63f, 1.0f};
constexpr glm::vec3 kWeaponRim{1.0f, 0.59f, 0.0f};
constexpr glm::vec3 kTierRim{1.0f, 0.82f, 0.35f};
constexpr glm::vec3 kPowerRim{0.39f, 1.0f, 0.39f};
constexpr glm::vec3 kAbilityRim{0.31f, 0.86f, 0.78f};
constexpr glm::vec3 kPerkRim{0.75f, 0.51f, 1.0f};
constexpr glm::vec3 kMechRim{1.0f, 0.39f, 0.39f};
constexpr glm::vec3 kPlate{0.11f, 0.13f, 0.17f};
constexpr glm::vec3 kGlyph{1.0f, 0.95f, 0.86f};

// Coverage of a rounded square of the texture's size, inset by `inset`, at a pixel centre.
float RoundedSquare(float x, float y, float size, float inset, float radius) {
    const float half = size * 0.5f - inset;
    const float dx = std::max(std::abs(x - size * 0.5f) - (half - radius), 0.0f);
    const float dy = std::max(std::abs(y - size * 0.5f) - (half - radius), 0.0f);
    const float d = std::sqrt(dx * dx + dy * dy) - radius;
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

struct Canvas {
    int size;
    std::vector<float> rgba;  // straight colour and alpha, rows from the top
    void Over(int x, int y, const glm::vec3& c, float a) {
        if (x < 0 || y < 0 || x >= size || y >= size || a <= 0.0f) return;
        float* p = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
        const float outA = a + p[3] * (1.0f - a);
        for (int k = 0; k < 3; ++k)
            p[k] = outA > 0.0f ? (c[k] * a + p[k] * p[3] * (1.0f - a)) / outA : 0.0f;
        p[3] = outA;
    }
};

void DrawPlate(Canvas& cv, const glm::vec3& rim) {
    const float s = static_cast<float>(cv.size);
    for (int y = 0; y < cv.size; ++y)
        for (int x = 0; x < cv.size; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            cv.Over(x, y, rim, RoundedSquare(px, py, s, 1.0f, 11.0f));
            cv.Over(x, y, kPlate, RoundedSquare(px, py, s, 4.5f, 8.0f));
        }
}

// The pixels x0 <= x < x1, y0 <= y < y1 of the canvas (rows from the top) as texture bytes into
// px, which holds the canvas's rows from the bottom, as textures hold them.
void ToBytes(const Canvas& cv, int x0, int y0, int x1, int y1, std::vector<std::uint8_t>& px) {
    const auto row = static_cast<std::size_t>(cv.size) * 4;
    for (int y = y0; y < y1; ++y) {
        const float* from = &cv.rgba[static_cast<std::size_t>(y) * row];
        std::uint8_t* to = &px[static_cast<std::size_t>(cv.size - 1 - y) * row];
        for (int k = x0 * 4; k < x1 * 4; ++k) to[k] = ModelTextures::Byte(from[k]);
    }
}

// The plates painted so far, by the bits of their rim colour: every badge of a registry shares
// its rim, so its plate is painted once, and each badge's glyphs go over a copy of it; only the
// pixels under the glyphs turn into bytes again, the rest are the plate's own.
struct PaintedPlate {
    glm::vec3 rim;
    std::vector<float> rgba;
    std::vector<std::uint8_t> bytes;
};
std::vector<PaintedPlate> plates;
constexpr std::size_t kPlatesKept = 16;  // the game has seven rims

KORVANE_REGISTER_RESET(RegistrySpritesPlates) {
    plates.clear();
}

const PaintedPlate& Plate(const glm::vec3& rim) {
    for (const PaintedPlate& p : plates)
        if (std::memcmp(&p.rim, &rim, sizeof rim) == 0) return p;
    if (plates.size() >= kPlatesKept) plates.clear();
    constexpr int n = RegistrySprites::kPixels;
    Canvas cv{n, std::vector<float>(static_cast<std::size_t>(n) * n * 4, 0.0f)};
    DrawPlate(cv, rim);
    std::vector<std::uint8_t> bytes(cv.rgba.size());
    ToBytes(cv, 0, 0, n, n, bytes);
    plates.push_back({rim, std::move(cv.rgba), std::move(bytes)});
    return plates.back();
}

// The box x0 <= x < x1, y0 <= y < y1 of a canvas's pixels that painting touched.
struct Touched {
    int x0, y0, x1, y1;
};

bool HasGlyph(char32_t codePoint) {
    const engine::Font* font = engine::Font::Get(engine::FontFace::Icons);
    return font && font->GlyphIndex(codePoint) != 0;
}

bool DrawGlyphs(Canvas& cv, char32_t codePoint, int count, Touched& touched) {
    const engine::Font* font = engine::Font::Get(engine::FontFace::Icons);
    const unsigned glyph = font ? font->GlyphIndex(codePoint) : 0;
    if (glyph == 0) return false;
    // One glyph fills the plate's middle; several share its width.
    const int room = count == 1 ? cv.size * 9 / 16 : (cv.size - 16) / count;
    int px = font->IconPixelSize(static_cast<float>(room));
    engine::GlyphBitmap bm = font->Rasterize(glyph, px);
    for (int tries = 0; tries < 4 && std::max(bm.width, bm.height) > room; ++tries) {
        px = std::max(1, px * room / std::max(bm.width, bm.height));
        bm = font->Rasterize(glyph, px);
    }
    const int gap = 1;
    const int total = count * bm.width + (count - 1) * gap;
    const int y0 = (cv.size - bm.height) / 2;
    const int left = (cv.size - total) / 2;
    touched = {std::max(0, left), std::max(0, y0),
               std::clamp(left + (count - 1) * (bm.width + gap) + bm.width, 0, cv.size),
               std::clamp(y0 + bm.height, 0, cv.size)};
    for (int n = 0; n < count; ++n) {
        const int x0 = (cv.size - total) / 2 + n * (bm.width + gap);
        for (int row = 0; row < bm.height; ++row)
            for (int col = 0; col < bm.width; ++col) {
                const float a =
                    bm.coverage[static_cast<std::size_t>(row) * bm.width + col] / 255.0f;
                cv.Over(x0 + col, y0 + row, kGlyph, a);
            }
    }
    return true;
}

struct Drawer {
    std::vector<RegistrySprites::Entry> drawn;
    void Put(const char* registry, const char* name, SpritePtr& slot, char32_t glyph,
             const glm::vec3& rim, int count = 1) {
        slot = RegistrySprites::Badge(glyph, rim, count);
        if (!slot) {
            engine::Log::Warning(std::string("no icon glyph for ") + registry + " " + name);
            return;
        }
        slot->name = std::string(registry) + "/" + name;
        drawn.push_back({registry, name, slot});
    }
};

void FillItems(Drawer& d, UnitItemDB& db) {
    const char* r = "UnitItemDB";
    d.Put(r, "level1", db.level1, U'\uf005', kTierRim, 1);
    d.Put(r, "level2", db.level2, U'\uf005', kTierRim, 2);
    d.Put(r, "level3", db.level3, U'\uf005', kTierRim, 3);
    d.Put(r, "power0", db.power0, U'\uf244', kPowerRim);
    d.Put(r, "power1", db.power1, U'\uf243', kPowerRim);
    d.Put(r, "power2", db.power2, U'\uf242', kPowerRim);
    d.Put(r, "power3", db.power3, U'\uf240', kPowerRim);
    // clang-format off
    d.Put(r, "Hull",            db.Hull,            U'\uf1b2', kModuleRim);  // cube
    d.Put(r, "Shield",          db.Shield,          U'\uf132', kModuleRim);  // shield
    d.Put(r, "Attack",          db.Attack,          U'\uf05b', kModuleRim);  // crosshairs
    d.Put(r, "Defend",          db.Defend,          U'\uf0e9', kModuleRim);  // umbrella
    d.Put(r, "Critical",        db.Critical,        U'\uf071', kModuleRim);  // warning
    d.Put(r, "Damage",          db.Damage,          U'\uf0e7', kModuleRim);  // bolt
    d.Put(r, "AimCorrection",   db.AimCorrection,   U'\uf140', kModuleRim);  // bullseye
    d.Put(r, "AmmoRack",        db.AmmoRack,        U'\uf187', kModuleRim);  // archive
    d.Put(r, "ReactiveDefense", db.ReactiveDefense, U'\uf0e2', kModuleRim);  // undo
    d.Put(r, "EmergencyRepair", db.EmergencyRepair, U'\uf0fa', kModuleRim);  // medkit
    d.Put(r, "PowerSurge",      db.PowerSurge,      U'\uf1e6', kModuleRim);  // plug
    d.Put(r, "SpeedBoost",      db.SpeedBoost,      U'\uf050', kModuleRim);  // fast-forward
    d.Put(r, "IonizedRound",    db.IonizedRound,    U'\uf0c2', kModuleRim);  // cloud
    d.Put(r, "ArpRound",        db.ArpRound,        U'\uf0c4', kModuleRim);  // scissors
    d.Put(r, "EmpRound",        db.EmpRound,        U'\uf1eb', kModuleRim);  // wifi
    d.Put(r, "HighVRound",      db.HighVRound,      U'\uf135', kModuleRim);  // rocket
    d.Put(r, "DamageControl",   db.DamageControl,   U'\uf0ad', kModuleRim);  // wrench
    d.Put(r, "Compensator",     db.Compensator,     U'\uf1de', kModuleRim);  // sliders
    d.Put(r, "AutoTrigger",     db.AutoTrigger,     U'\uf25a', kModuleRim);  // hand-pointer
    d.Put(r, "AutoLoader",      db.AutoLoader,      U'\uf01e', kModuleRim);  // repeat
    d.Put(r, "AutoCannonIcon",    db.AutoCannonIcon,    U'\uf1ce', kWeaponRim);  // circle-notch
    d.Put(r, "RailGunIcon",       db.RailGunIcon,       U'\uf07e', kWeaponRim);  // arrows-h
    d.Put(r, "ScatterCannonIcon", db.ScatterCannonIcon, U'\uf1e0', kWeaponRim);  // share-alt
    d.Put(r, "LaserIcon",         db.LaserIcon,         U'\uf124', kWeaponRim);  // location-arrow
    d.Put(r, "PulseLaserIcon",    db.PulseLaserIcon,    U'\uf21e', kWeaponRim);  // heartbeat
    d.Put(r, "EMBlasterIcon",     db.EMBlasterIcon,     U'\uf076', kWeaponRim);  // magnet
    d.Put(r, "MissileIcon",       db.MissileIcon,       U'\uf197', kWeaponRim);  // space-shuttle
    d.Put(r, "ArtilleryIcon",     db.ArtilleryIcon,     U'\uf1e2', kWeaponRim);  // bomb
    d.Put(r, "IonBlasterIcon",    db.IonBlasterIcon,    U'\uf0d0', kWeaponRim);  // magic
    // clang-format on
}

void FillAbilities(Drawer& d, AbilityDB& db) {
    const char* r = "AbilityDB";
    struct Row {
        const char* name;
        SpritePtr AbilityDB::*field;
        char32_t glyph;
    };
    // clang-format off
    static const Row rows[] = {
        {"Default",          &AbilityDB::Default,          U'\uf128'},  // question
        {"Reload",           &AbilityDB::Reload,           U'\uf021'},  // refresh
        {"Overwatch",        &AbilityDB::Overwatch,        U'\uf06e'},  // eye
        {"ForceEngage",      &AbilityDB::ForceEngage,      U'\uf0e3'},  // gavel
        {"AuxShield",        &AbilityDB::AuxShield,        U'\uf132'},  // shield
        {"Bulwark",          &AbilityDB::Bulwark,          U'\uf1ad'},  // building
        {"Shockwave",        &AbilityDB::Shockwave,        U'\uf192'},  // dot-circle
        {"TargetTag",        &AbilityDB::TargetTag,        U'\uf02b'},  // tag
        {"ChargeShot",       &AbilityDB::ChargeShot,       U'\uf0e7'},  // bolt
        {"DamageBoost",      &AbilityDB::DamageBoost,      U'\uf062'},  // arrow-up
        {"DrawFire",         &AbilityDB::DrawFire,         U'\uf0a1'},  // bullhorn
        {"HackProtocol",     &AbilityDB::HackProtocol,     U'\uf120'},  // terminal
        {"AidProtocol",      &AbilityDB::AidProtocol,      U'\uf0f0'},  // user-md
        {"HackDefend",       &AbilityDB::HackDefend,       U'\uf023'},  // lock
        {"HackWeapon",       &AbilityDB::HackWeapon,       U'\uf121'},  // code
        {"SuppressionField", &AbilityDB::SuppressionField, U'\uf0b0'},  // filter
        {"SystemReboot",     &AbilityDB::SystemReboot,     U'\uf011'},  // power-off
        {"ShieldUp",         &AbilityDB::ShieldUp,         U'\uf0aa'},  // arrow-circle-up
        {"RechargeShield",   &AbilityDB::RechargeShield,   U'\uf0e4'},  // dashboard
        {"StasisField",      &AbilityDB::StasisField,      U'\uf251'},  // hourglass-start
        {"Overdrive",        &AbilityDB::Overdrive,        U'\uf0fb'},  // fighter-jet
        {"LongShot",         &AbilityDB::LongShot,         U'\uf1e5'},  // binoculars
        {"CripplingShot",    &AbilityDB::CripplingShot,    U'\uf127'},  // chain-broken
        {"CryogenBomb",      &AbilityDB::CryogenBomb,      U'\uf2dc'},  // snowflake
        {"IonBomb",          &AbilityDB::IonBomb,          U'\uf1e2'},  // bomb
        {"IonizedShot",      &AbilityDB::IonizedShot,      U'\uf0c2'},  // cloud
        {"StickyBot",        &AbilityDB::StickyBot,        U'\uf188'},  // bug
        {"OverloadShield",   &AbilityDB::OverloadShield,   U'\uf06d'},  // fire
        {"EMRound",          &AbilityDB::EMRound,          U'\uf1eb'},  // wifi
        {"RapidFire",        &AbilityDB::RapidFire,        U'\uf050'},  // fast-forward
        {"AimShot",          &AbilityDB::AimShot,          U'\uf05b'},  // crosshairs
        {"ScatterShot",      &AbilityDB::ScatterShot,      U'\uf1e0'},  // share-alt
        {"IncendiaryRound",  &AbilityDB::IncendiaryRound,  U'\uf134'},  // fire-extinguisher
        {"ClusterBomb",      &AbilityDB::ClusterBomb,      U'\uf1b3'},  // cubes
        {"SystemShock",      &AbilityDB::SystemShock,      U'\uf2db'},  // microchip
        {"ChainShot",        &AbilityDB::ChainShot,        U'\uf0c1'},  // link
        {"FocusFire",        &AbilityDB::FocusFire,        U'\uf140'},  // bullseye
        {"DroneRepair",      &AbilityDB::DroneRepair,      U'\uf0ad'},  // wrench
        {"EMPCharge",        &AbilityDB::EMPCharge,        U'\uf1e6'},  // plug
        {"SpawnDrone",       &AbilityDB::SpawnDrone,       U'\uf1d8'},  // paper-plane
        {"SignalLink",       &AbilityDB::SignalLink,       U'\uf09e'},  // rss
        {"AllIn",            &AbilityDB::AllIn,            U'\uf255'},  // hand-rock
        {"RemoteReboot",     &AbilityDB::RemoteReboot,     U'\uf1da'},  // history
        {"Repair",           &AbilityDB::Repair,           U'\uf0f1'},  // stethoscope
        {"HomingBeam",       &AbilityDB::HomingBeam,       U'\uf124'},  // location-arrow
        {"ScatterBomb",      &AbilityDB::ScatterBomb,      U'\uf069'},  // asterisk
        {"FieldRepair",      &AbilityDB::FieldRepair,      U'\uf1cd'},  // life-ring
        {"RepairBot",        &AbilityDB::RepairBot,        U'\uf085'},  // cogs
        {"StasisBomb",       &AbilityDB::StasisBomb,       U'\uf253'},  // hourglass-end
        {"SwarmBot",         &AbilityDB::SwarmBot,         U'\uf0c0'},  // users
        {"Distrupt",         &AbilityDB::Distrupt,         U'\uf074'},  // random
        {"Suppression",      &AbilityDB::Suppression,      U'\uf05e'},  // ban
    };
    // clang-format on
    for (const Row& row : rows) d.Put(r, row.name, db.*row.field, row.glyph, kAbilityRim);
}

void FillPerks(Drawer& d, PerkIconDB& db) {
    const char* r = "PerkIconDB";
    // In perk type order.
    static const char32_t glyphs[kCPerkTypeCount] = {
        U'\uf19d',  // Tactician: graduation-cap
        U'\uf132',  // Defensive: shield
        U'\uf0e7',  // Offensive: bolt
        U'\uf112',  // CounterAttack: reply
        U'\uf0e2',  // Retaliation: undo
        U'\uf05b',  // MechHunter: crosshairs
        U'\uf0fb',  // DroneHunter: fighter-jet
        U'\uf127',  // ShieldBreaker: chain-broken
        U'\uf155',  // Greedy: dollar
        U'\uf02b',  // BargainHunter: tag
        U'\uf0c0',  // Trainer: users
        U'\uf0eb',  // Resourceful: lightbulb
        U'\uf0c3',  // Scientific: flask
        U'\uf187',  // Hoarder: archive
        U'\uf0fa',  // Restorative: medkit
        U'\uf21e',  // Perseverance: heartbeat
        U'\uf0aa',  // ShieldBooster: arrow-circle-up
        U'\uf275',  // MechBuilder: industry
        U'\uf085',  // MechModder: cogs
        U'\uf0ad',  // PatchWork: wrench
        U'\uf1e6',  // WeaponAugSH: plug
        U'\uf004',  // WeaponAugHP: heart
        U'\uf017',  // SpeedyRepair: clock
        U'\uf1b8',  // ExpertSalvager: recycle
        U'\uf074',  // EvasiveManeuver: random
        U'\uf219',  // TreasureHunter: diamond
        U'\uf0e8',  // TacticalSupport: sitemap
        U'\uf080',  // BattleAnalysis: bar-chart
        U'\uf012',  // RadarOperator: signal
        U'\uf1d8',  // RapidRetrival: paper-plane
        U'\uf242',  // PowerSaving: battery-half
        U'\uf06e',  // TacticalAwareness: eye
        U'\uf255',  // CloseCombatant: hand-rock
        U'\uf1b3',  // Scrounger: cubes
        U'\uf0b1',  // Looter: briefcase
        U'\uf0c4',  // PenetrativeStrike: scissors
        U'\uf1cd',  // FailSafe: life-ring
        U'\uf091',  // VictoryRush: trophy
        U'\uf0e9',  // SafetyFirst: umbrella
    };
    d.Put(r, "defaultIcon", db.defaultIcon, U'\uf128', kPerkRim);
    for (int type = 0; type < kCPerkTypeCount; ++type) {
        if (SpritePtr* field = db.IconField(type))
            d.Put(r, CPerkTypeName(type), *field, glyphs[type], kPerkRim);
    }
}

void FillMechs(Drawer& d, MechDB& db) {
    const char* r = "MechDB";
    d.Put(r, "iconAssault", db.iconAssault, U'\uf255', kMechRim);    // hand-rock
    d.Put(r, "iconSupport", db.iconSupport, U'\uf0fa', kMechRim);    // medkit
    d.Put(r, "iconTactical", db.iconTactical, U'\uf05b', kMechRim);  // crosshairs
}

}  // namespace

SpritePtr RegistrySprites::Badge(char32_t glyph, const glm::vec3& rim, int count) {
    // A badge is a pure function of its glyph, rim and count: it is painted once per process,
    // and every call gets a sprite of its own on that one texture (nothing paints on a badge).
    using Key = std::tuple<char32_t, std::uint32_t, int>;
    static std::map<Key, std::shared_ptr<engine::Texture>> painted;  // null: no such glyph
    count = std::max(1, count);
    const Key key{glyph, glm::packUnorm4x8(glm::vec4(rim, 1.0f)), count};
    auto it = painted.find(key);
    if (it == painted.end()) {
        std::shared_ptr<engine::Texture> texture;
        if (HasGlyph(glyph)) {
            // Painted when first drawn or read: most badges of the registries are never shown.
            texture = engine::Texture::Painted(
                kPixels, kPixels, false,
                std::make_shared<engine::PaintedPixels>([glyph, rim, count] {
                    const PaintedPlate& plate = Plate(rim);
                    Canvas cv{kPixels, plate.rgba};
                    std::vector<std::uint8_t> px = plate.bytes;
                    Touched touched{};
                    if (DrawGlyphs(cv, glyph, count, touched))
                        ToBytes(cv, touched.x0, touched.y0, touched.x1, touched.y1, px);
                    return px;
                }));
            texture->wrap = engine::WrapMode::Clamp;
        }
        it = painted.emplace(key, std::move(texture)).first;
    }
    if (!it->second) return nullptr;
    return engine::Sprite::Create(it->second);
}

std::vector<RegistrySprites::Entry> RegistrySprites::Fill(UnitItemDB* items, AbilityDB* abilities,
                                                          PerkIconDB* perks, MechDB* mechs) {
    Drawer d;
    if (items) FillItems(d, *items);
    if (abilities) FillAbilities(d, *abilities);
    if (perks) FillPerks(d, *perks);
    if (mechs) FillMechs(d, *mechs);
    return std::move(d.drawn);
}

}  // namespace Korvane
