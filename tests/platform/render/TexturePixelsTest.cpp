#include "support/KorvaneTest.h"

#include "platform/render/Texture.h"

#include <cstdint>
#include <memory>
#include <vector>

using namespace engine;

namespace {
// A rendered picture's kind of pixels: a flat background with a few figures on it.
std::vector<std::uint8_t> Picture(int w, int h) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = px.data() + (static_cast<std::size_t>(y) * w + x) * 4;
            const bool figure = (x / 16 + y / 16) % 5 == 0;
            p[0] = figure ? static_cast<std::uint8_t>(x * 7) : 12;
            p[1] = figure ? static_cast<std::uint8_t>(y * 3) : 20;
            p[2] = 40;
            p[3] = 255;
        }
    return px;
}
}  // namespace

class TexturePixelsTest : public KorvaneTest {};

// A packed texture keeps its pixels deflated: an upload unpacks them only for itself, and
// anything that reads or changes them gets exactly what was packed.
TEST_F(TexturePixelsTest, APackedTextureGivesBackItsPixelsExactly) {
    const std::vector<std::uint8_t> px = Picture(96, 64);
    const struct {
        const char* what;
        void (*use)(Texture& t);
        bool stillPacked;
    } cases[] = {
        {"uploaded",
         [](Texture& t) {
             std::vector<std::uint8_t> scratch;
             const std::uint8_t* p = t.UploadPixels(scratch);
             EXPECT_EQ(std::vector<std::uint8_t>(p, p + scratch.size()), Picture(96, 64));
         },
         true},
        {"read", [](Texture& t) { EXPECT_EQ(t.Pixels(), Picture(96, 64)); }, false},
        {"a pixel read", [](Texture& t) { EXPECT_FLOAT_EQ(t.GetPixel(20, 1).g, 20.0f / 255.0f); },
         false},
        {"a pixel changed",
         [](Texture& t) {
             t.SetPixel(1, 1, {1, 0, 0, 1});
             std::vector<std::uint8_t> want = Picture(96, 64);
             const std::size_t i = (96 + 1) * 4;
             want[i] = 255;
             want[i + 1] = want[i + 2] = 0;
             EXPECT_EQ(t.Pixels(), want);
         },
         false},
        {"replaced",
         [](Texture& t) {
             t.SetPixels(std::vector<std::uint8_t>(96 * 64 * 4, 7));
             EXPECT_EQ(t.Pixels()[5], 7);
         },
         false},
    };
    for (const auto& c : cases) {
        auto t = Texture::FromPixels(96, 64, px);
        t->Pack();
        ASSERT_TRUE(t->IsPacked()) << c.what;
        c.use(*t);
        EXPECT_EQ(t->IsPacked(), c.stillPacked) << c.what;
    }
    // Pixels that do not pack well are kept as they are.
    std::vector<std::uint8_t> noise(64 * 64 * 4);
    std::uint32_t s = 12345;
    for (std::uint8_t& b : noise)
        b = static_cast<std::uint8_t>((s = s * 1664525u + 1013904223u) >> 24);
    auto n = Texture::FromPixels(64, 64, noise);
    n->Pack();
    EXPECT_FALSE(n->IsPacked());
    EXPECT_EQ(n->Pixels(), noise);
}

// Pictures of every make of runs and loose pixels, small and large, pack when that saves a good
// part and give back exactly their pixels, to an upload and to a read.
TEST_F(TexturePixelsTest, PicturesOfEveryMakeGiveBackTheirPixelsExactly) {
    // A pixel of its own for each number.
    const auto own = [](std::size_t i, std::uint8_t* p) {
        p[0] = static_cast<std::uint8_t>(i);
        p[1] = static_cast<std::uint8_t>(i >> 8);
        p[2] = static_cast<std::uint8_t>(i * 31);
        p[3] = 255;
    };
    const struct {
        const char* what;
        int w, h;
        std::size_t alike, loose;  // pixels alike in a row, then so many of their own; 0: a picture
        bool packs;
    } cases[] = {
        {"long runs between loose pixels", 64, 4, 7, 7, true},
        {"runs of three back to back", 48, 8, 3, 0, true},
        {"runs of three among as many loose pixels", 48, 8, 3, 3, false},
        {"pairs, too short for runs", 48, 8, 2, 0, false},
        {"every pixel its own", 48, 8, 1, 0, false},
        {"a large picture", 512, 512, 0, 0, true},
        {"a picture of one pixel's width", 1, 300, 0, 0, true},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> px;
        if (c.alike == 0) {
            px = Picture(c.w, c.h);
        } else {
            px.resize(static_cast<std::size_t>(c.w) * c.h * 4);
            const std::size_t period = c.alike + c.loose;
            for (std::size_t i = 0; i < px.size() / 4; ++i)
                own(i % period < c.alike ? i / period : i + 100000, px.data() + i * 4);
        }
        auto t = Texture::FromPixels(c.w, c.h, px);
        t->Pack();
        EXPECT_EQ(t->IsPacked(), c.packs) << c.what;
        std::vector<std::uint8_t> scratch;
        const std::uint8_t* up = t->UploadPixels(scratch);
        EXPECT_EQ(std::vector<std::uint8_t>(up, up + px.size()), px) << c.what;
        EXPECT_EQ(t->Pixels(), px) << c.what;
    }
}

// Textures of one flat colour (an icon read back from a target that was only cleared) packed
// one after another, of the same and of other sizes and colours, and a picture that differs
// from a flat one only in its last pixel: each gives back its own pixels.
TEST_F(TexturePixelsTest, FlatTexturesPackedInTurnEachGiveBackTheirOwnPixels) {
    const struct {
        int w, h;
        std::uint8_t colour[4];
        bool lastPixelDiffers;
    } cases[] = {
        {128, 128, {0, 0, 0, 0}, false},    {128, 128, {0, 0, 0, 0}, false},
        {128, 128, {10, 20, 30, 0}, false}, {128, 128, {0, 0, 0, 1}, false},
        {64, 128, {0, 0, 0, 0}, false},     {128, 128, {0, 0, 0, 0}, true},
        {128, 128, {10, 20, 30, 0}, false}, {1, 1, {5, 6, 7, 8}, false},
        {128, 128, {0, 0, 0, 0}, false},
    };
    for (int round = 0; round < 2; ++round)
        for (const auto& c : cases) {
            std::vector<std::uint8_t> px(static_cast<std::size_t>(c.w) * c.h * 4);
            for (std::size_t i = 0; i < px.size(); ++i) px[i] = c.colour[i % 4];
            if (c.lastPixelDiffers) px.back() = 200;
            auto t = Texture::FromPixels(c.w, c.h, px);
            t->Pack();
            EXPECT_EQ(t->IsPacked(), c.w * c.h > 1) << c.w << "x" << c.h;
            std::vector<std::uint8_t> scratch;
            const std::uint8_t* up = t->UploadPixels(scratch);
            EXPECT_EQ(std::vector<std::uint8_t>(up, up + px.size()), px) << c.w << "x" << c.h;
            EXPECT_EQ(t->Pixels(), px) << c.w << "x" << c.h;
        }
}

// Shared pixels are one copy between the textures that hold them, until one of them changes.
TEST_F(TexturePixelsTest, SharedPixelsAreCopiedOnlyWhenOneHolderChangesThem) {
    auto a = Texture::FromPixels(8, 8, Picture(8, 8));
    auto b = std::make_shared<Texture>(8, 8, false);
    b->SetPixels(a->SharedPixels());
    EXPECT_EQ(&a->Pixels(), &b->Pixels()) << "one copy";
    b->SetPixel(0, 0, {1, 1, 1, 1});
    EXPECT_NE(&a->Pixels(), &b->Pixels());
    EXPECT_EQ(a->Pixels(), Picture(8, 8)) << "the other holder keeps its pixels";
    EXPECT_EQ(b->Pixels()[0], 255);
    // A store that keeps the pixels after the texture is gone is not changed by a new holder.
    std::shared_ptr<const std::vector<std::uint8_t>> kept = a->SharedPixels();
    a.reset();
    auto c = std::make_shared<Texture>(8, 8, false);
    c->SetPixels(kept);
    c->Fill({0, 0, 0, 0});
    EXPECT_EQ(*kept, Picture(8, 8));
    // Pixels of the wrong size are refused.
    c->SetPixels(std::make_shared<const std::vector<std::uint8_t>>(3, 0));
    EXPECT_EQ(c->Pixels().size(), 8u * 8u * 4u);
}

// A texture painted later holds no pixels until something needs them; then its painting runs
// once for every texture that shares it, each reader gets exactly what it painted, and a change
// to one holder reaches neither the others nor the painting.
TEST_F(TexturePixelsTest, APaintingWaitsForItsFirstUseAndPaintsOnceForAllItsTextures) {
    const struct {
        const char* what;
        void (*use)(Texture& t);
        bool paints;  // the use needs the pixels
    } cases[] = {
        {"uploaded",
         [](Texture& t) {
             std::vector<std::uint8_t> scratch;
             const std::uint8_t* p = t.UploadPixels(scratch);
             EXPECT_EQ(std::vector<std::uint8_t>(p, p + 48 * 32 * 4), Picture(48, 32));
         },
         true},
        {"read", [](Texture& t) { EXPECT_EQ(t.Pixels(), Picture(48, 32)); }, true},
        {"a pixel read", [](Texture& t) { EXPECT_FLOAT_EQ(t.GetPixel(20, 1).g, 20.0f / 255.0f); },
         true},
        {"shared", [](Texture& t) { EXPECT_EQ(*t.SharedPixels(), Picture(48, 32)); }, true},
        {"a pixel changed",
         [](Texture& t) {
             t.SetPixel(1, 1, {1, 0, 0, 1});
             EXPECT_EQ(t.Pixels()[(48 + 1) * 4 + 1], 0);
         },
         true},
        {"packed", [](Texture& t) { t.Pack(); }, false},
        {"replaced",
         [](Texture& t) {
             t.SetPixels(std::vector<std::uint8_t>(48 * 32 * 4, 7));
             EXPECT_EQ(t.Pixels()[5], 7);
         },
         false},
    };
    for (const auto& c : cases) {
        int painted = 0;
        auto painting = std::make_shared<PaintedPixels>([&painted] {
            ++painted;
            return Picture(48, 32);
        });
        auto t = Texture::Painted(48, 32, false, painting);
        auto other = Texture::Painted(48, 32, false, t->SharedPainting());
        EXPECT_TRUE(t->WaitsForPainting()) << c.what;
        EXPECT_EQ(painted, 0) << c.what;
        c.use(*t);
        EXPECT_EQ(painted, c.paints ? 1 : 0) << c.what;
        EXPECT_TRUE(other->WaitsForPainting()) << c.what;
        EXPECT_EQ(other->Pixels(), Picture(48, 32)) << c.what;
        EXPECT_EQ(painted, 1) << c.what << ": painted once between the two";
        EXPECT_EQ(*painting->Get(), Picture(48, 32)) << c.what << ": the painting is unchanged";
        // A texture made from a painting already done gets its pixels at once.
        auto late = Texture::Painted(48, 32, false, painting);
        EXPECT_FALSE(late->WaitsForPainting()) << c.what;
        EXPECT_EQ(&late->Pixels(), painting->Get().get()) << c.what << ": one copy";
    }
    // A painter that gives bytes of another count leaves a white texture of the right size.
    auto wrong = Texture::Painted(
        4, 4, false, std::make_shared<PaintedPixels>([] { return std::vector<std::uint8_t>(3); }));
    EXPECT_EQ(wrong->Pixels(), std::vector<std::uint8_t>(4 * 4 * 4, 255));
}
