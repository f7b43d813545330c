// The painted faces, badges, star-map backdrop tiles and model textures, pinned to their bytes
// (digests of the pictures as the painters first made them): any change to a painter that moves
// a single byte of any of them shows here.
#include "support/KorvaneTest.h"

#include "assets/PortraitPainter.h"
#include "assets/RegistrySprites.h"
#include "assets/models/ModelTextures.h"
#include "assets/models/StarMapBackdrops.h"
#include "core/AbilityDB.h"
#include "core/MechDB.h"
#include "core/PerkIconDB.h"
#include "core/UnitItemDB.h"

#include "platform/Object.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Korvane;

namespace {
// FNV-1a over the texture's size and pixels.
std::uint64_t Digest(const engine::Texture& t, std::uint64_t h = 14695981039346656037ull) {
    // The byte is mixed in before the multiplication, which is the order that makes this FNV-1a.
    // The running value is captured by reference, so each byte acts on the result of all those
    // before it, and changing the order of the bytes changes the digest.
    const auto mix = [&h](std::uint8_t b) {
        h ^= b;
        h *= 1099511628211ull;
    };
    // Width and height go in first, lowest byte first, so a width of 128 gives the bytes 128, 0,
    // 0, 0 on any machine. Without them a 2 by 8 and a 4 by 4 picture with the same bytes would
    // have the same digest.
    for (const int v : {t.Width(), t.Height()})
        for (int k = 0; k < 4; ++k) mix(static_cast<std::uint8_t>(v >> (8 * k)));
    for (const std::uint8_t b : t.Pixels()) mix(b);
    return h;
}

std::string Hex(std::uint64_t v) {
    // Sixteen hex digits and the closing zero. The digits are padded with zeros, so a failed
    // comparison prints both values at full length, in the form the tables use.
    char s[17];
    std::snprintf(s, sizeof s, "%016llx", static_cast<unsigned long long>(v));
    return s;
}

// One picture and the name its digest is pinned under. The texture may be null when a painter gave
// nothing; the row is kept all the same so that the failure can be reported by name.
struct Pinned {
    std::string name;
    std::shared_ptr<engine::Texture> texture;
};

// Every row's texture has the digest pinned under its name, and every pin has its row.
void ExpectPinnedBytes(const std::vector<Pinned>& rows,
                       const std::map<std::string, std::uint64_t>& expected) {
    // Equal counts make the lookup below work both ways: if each row has a name of its own and
    // each name is found, no pin is left over. A name without a pin makes the map's at() throw,
    // which fails the test.
    ASSERT_EQ(rows.size(), expected.size());
    for (const Pinned& row : rows) {
        ASSERT_TRUE(row.texture) << row.name;
        EXPECT_EQ(Hex(Digest(*row.texture)), Hex(expected.at(row.name))) << row.name;
    }
}
}  // namespace

class PaintedTexturesTest : public KorvaneTest {};

TEST_F(PaintedTexturesTest, EveryFaceKeepsItsBytes) {
    std::vector<Pinned> rows;
    // A missing sprite is stored as a null texture instead of being read, and ExpectPinnedBytes
    // then names the face that failed.
    const auto paint = [&rows](std::string name, const PortraitPainter::Face& face) {
        const auto sprite = PortraitPainter::Paint(face);
        rows.push_back({std::move(name), sprite ? sprite->GetTexture() : nullptr});
    };
    for (const auto& [name, face] : PortraitPainter::SpeakerFaces()) paint(name, face);
    // Crew faces are named by sex and index, m0 to m15 and f0 to f15. Those 32 and the 11 speakers
    // make the 43 pins, so raising the crew count or adding a speaker needs new pins here.
    for (const bool female : {false, true})
        for (int i = 0; i < PortraitPainter::kCrewPerSex; ++i)
            paint((female ? "f" : "m") + std::to_string(i), PortraitPainter::CrewFace(female, i));
    const std::map<std::string, std::uint64_t> expected = {
        {"liasion", 0x74a60d6e774adc41ull},    {"hq", 0xee32112312ddf5beull},
        {"hammerTech", 0xb64a020a93123697ull}, {"bandit", 0xb23ae8ae42580383ull},
        {"Westman", 0x95b2503ee0846986ull},    {"Ridora", 0x73d66e0a6e9183fbull},
        {"Federation", 0xbfae053da31f3e49ull}, {"Alliance", 0x1458e27e1dced0c7ull},
        {"TradeUnion", 0x3c6210efa82bb8fdull}, {"Unknown1", 0xc251b8c0465412efull},
        {"Unknown2", 0xd17a3adf0912616bull},   {"m0", 0xac7d224621e276fdull},
        {"m1", 0xb47bdb846b71f7d5ull},         {"m2", 0x8519b480606feb5bull},
        {"m3", 0x1058d261bb146c99ull},         {"m4", 0x53606239ff1b6d91ull},
        {"m5", 0xa65bd504ecd8b849ull},         {"m6", 0x2baf811d5c79189cull},
        {"m7", 0x7dacd59f05d66d95ull},         {"m8", 0xfa91afebeb51a095ull},
        {"m9", 0x82b89afafa8b02e1ull},         {"m10", 0x7a7b201220995be7ull},
        {"m11", 0x8f1beda41161cdc1ull},        {"m12", 0x4ec65df77a7ac78dull},
        {"m13", 0x6c584b881ad366feull},        {"m14", 0x229d007f0cd0256bull},
        {"m15", 0x0f3dbdda063e6945ull},        {"f0", 0x54165128974c6630ull},
        {"f1", 0x32b95dd6c7a8ad83ull},         {"f2", 0x59dcb8ef0f9989d5ull},
        {"f3", 0x31c29ee3b0927271ull},         {"f4", 0x0b85b3b5ff3ab4fbull},
        {"f5", 0x9942bc3940480781ull},         {"f6", 0x963c98c6a8a536eaull},
        {"f7", 0x0cf1342547adf8e9ull},         {"f8", 0xbc3baf3836e9ceeaull},
        {"f9", 0xf4262b92b3e68c80ull},         {"f10", 0x09b4de4fbdfd6f21ull},
        {"f11", 0xaa76e783ef314791ull},        {"f12", 0x4efd04a8bd16cb93ull},
        {"f13", 0x1a9f46a850e2b6a7ull},        {"f14", 0x90f0dbabf933b482ull},
        {"f15", 0xf47f88493329a015ull},
    };
    ExpectPinnedBytes(rows, expected);
}

TEST_F(PaintedTexturesTest, EveryBadgeKeepsItsBytes) {
    engine::Object& holder = engine::Object::Create("Registries");
    const auto entries =
        RegistrySprites::Fill(&holder.AddComponent<UnitItemDB>(), &holder.AddComponent<AbilityDB>(),
                              &holder.AddComponent<PerkIconDB>(), &holder.AddComponent<MechDB>());
    std::uint64_t h = 14695981039346656037ull;
    // The digest so far is the seed for the next badge, so one number covers all the badges in the
    // order Fill returns them. Reordering the entries changes it just as a changed pixel does, and
    // a failure does not tell which badge moved.
    for (const auto& e : entries) h = Digest(*e.sprite->GetTexture(), h);
    // The count is checked apart from the digest, which helps tell an added or dropped entry from
    // a repainted one.
    EXPECT_EQ(entries.size(), 131u);
    EXPECT_EQ(Hex(h), Hex(0xc8043c65886016a8ull));
}

TEST_F(PaintedTexturesTest, EveryBackdropTileKeepsItsBytes) {
    // The array takes its size from the backdrop count. A fifth backdrop without a pin would be
    // compared with zero and fail, while a count below four would not compile with these values.
    const std::uint64_t expected[StarMapBackdrops::kBackdropCount] = {
        0xd267ee7c2f170abdull,
        0xa290655ef3a9a0efull,
        0x573b6019344542edull,
        0x23d0c0a12ef3d832ull,
    };
    for (int i = 0; i < StarMapBackdrops::kBackdropCount; ++i) {
        engine::Object& strip = engine::Object::Instantiate(StarMapBackdrops::Backdrop(i));
        // Only the strip's first tile is digested, so this pins the picture on that tile and not
        // how the other parts of the strip are laid out.
        engine::Transform* tile = strip.GetTransform().Find("Tile0");
        ASSERT_TRUE(tile);
        const auto* r = tile->GetObject().GetComponent<engine::MeshRenderer>();
        ASSERT_TRUE(r);
        const auto texture = r->SharedMaterial()->MainTexture();
        ASSERT_TRUE(texture);
        EXPECT_EQ(Hex(Digest(*texture)), Hex(expected[i])) << "backdrop " << i;
    }
}

TEST_F(PaintedTexturesTest, TheRadarsRingAndDiscKeepTheirBytes) {
    const struct {
        const engine::Blueprint& blueprint;
        std::uint64_t expected;
    } rows[] = {{StarMapBackdrops::RadarRing(), 0xa93170bce0dd4b25ull},
                {StarMapBackdrops::RadarDisc(), 0xe86e17583bedb495ull}};
    for (const auto& row : rows) {
        engine::Object& radar = engine::Object::Instantiate(row.blueprint);
        // The radar's pictures hang on a particle system's material, not on a mesh renderer's as
        // the backdrop tiles do, so the texture is reached by another component.
        const auto* ps = radar.GetComponent<engine::ParticleSystem>();
        ASSERT_TRUE(ps);
        const auto texture = ps->SharedMaterial()->MainTexture();
        ASSERT_TRUE(texture);
        EXPECT_EQ(Hex(Digest(*texture)), Hex(row.expected)) << row.blueprint.name;
    }
}

// More rims than the painted plates kept: every badge still stands on its own rim's plate, the
// same under any glyph (the plate's border rows, clear of the glyph, compared) and unlike the
// other rims'.
TEST_F(PaintedTexturesTest, BadgesOfManyRimsEachStandOnTheirOwnPlate) {
    constexpr int kRims = 40;
    constexpr int n = RegistrySprites::kPixels;
    std::vector<std::vector<std::uint8_t>> borders;
    // The first pass records each rim's border and the second asks for the same rims under another
    // glyph. By then all 40 have been requested, so a plate no longer kept has to be painted again
    // and must come out the same.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < kRims; ++i) {
            // Red rises and green falls by 0.025 a step, so no two rims are equal: rim 10 is 0.25,
            // 0.75, 0.5. Neighbours are the closest pairs and the hardest to keep apart.
            const glm::vec3 rim{static_cast<float>(i) / kRims, 1.0f - static_cast<float>(i) / kRims,
                                0.5f};
            const auto badge = RegistrySprites::Badge(pass == 0 ? U'\uf005' : U'\uf132', rim, 1);
            ASSERT_TRUE(badge);
            const auto& px = badge->GetTexture()->Pixels();
            // Six whole rows from the start of the pixel data, at four bytes a pixel. A glyph that
            // reached into these rows would break the comparison between the passes, as the two
            // glyphs differ.
            const std::vector<std::uint8_t> border(px.begin(), px.begin() + n * 4 * 6);
            if (pass == 0) {
                if (i > 0) {
                    // Each border is compared with the one before it only, so a plate wrongly
                    // reused for the next rim shows here; the second pass covers the rest by
                    // checking every rim against its own record.
                    EXPECT_NE(border, borders.back()) << "rim " << i;
                }
                borders.push_back(border);
            } else {
                EXPECT_EQ(border, borders[static_cast<std::size_t>(i)]) << "rim " << i;
            }
        }
}

// The model textures: every noise variant the scenes use and more, the planets of both kinds
// in two palettes, and the fixed ones.
TEST_F(PaintedTexturesTest, EveryModelTextureKeepsItsBytes) {
    // Names are built to match the keys of the table: planet2.1 is variant 2 in the second
    // palette. Three fixed textures, ten noises and four planets in two palettes make 21 rows, so
    // a longer loop needs pins to match.
    std::vector<Pinned> rows = {{"softdot", ModelTextures::SoftDot()},
                                {"chevrons", ModelTextures::Chevrons()},
                                {"crate", ModelTextures::Crate()}};
    for (int v = 0; v < 10; ++v)
        rows.push_back({"noise" + std::to_string(v), ModelTextures::Noise(v)});
    const glm::vec3 palettes[][2] = {{{0.8f, 0.6f, 0.3f}, {0.3f, 0.2f, 0.1f}},
                                     {{0.1f, 0.4f, 0.9f}, {0.9f, 0.9f, 1.0f}}};
    for (int v = 0; v < 4; ++v)
        for (int p = 0; p < 2; ++p)
            rows.push_back({"planet" + std::to_string(v) + "." + std::to_string(p),
                            ModelTextures::Planet(v, palettes[p][0], palettes[p][1])});
    const std::map<std::string, std::uint64_t> expected = {
        {"softdot", 0x0773800290345645ull},   {"chevrons", 0x14d694d795df3b65ull},
        {"crate", 0x454c64ad9477bacdull},     {"noise0", 0xc7b3404d1cbb94e6ull},
        {"noise1", 0x12054ebd31e436a4ull},    {"noise2", 0x73ed06371b315a51ull},
        {"noise3", 0x5533f2f6969e23f4ull},    {"noise4", 0xaf32d3fc829cbff9ull},
        {"noise5", 0x3766fc5a5bbf048eull},    {"noise6", 0x552c7a098de40f29ull},
        {"noise7", 0x017020d085df9f11ull},    {"noise8", 0x730c8b97434d4e28ull},
        {"noise9", 0xdec723b6e5cf1773ull},    {"planet0.0", 0x07074dad0d909b38ull},
        {"planet0.1", 0x64289c2fc341e0a2ull}, {"planet1.0", 0xcfaa152619c1920full},
        {"planet1.1", 0xc99bdea6fb144da2ull}, {"planet2.0", 0x6ee825fb2bea5ab6ull},
        {"planet2.1", 0x41f7e290a12dc4f7ull}, {"planet3.0", 0x63ce82033864a13eull},
        {"planet3.1", 0x71582318bd484f6cull},
    };
    ExpectPinnedBytes(rows, expected);
}
