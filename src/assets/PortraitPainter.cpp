/*
 * Paints character portraits in code from a Face, a small recipe of colours, styles and flags.
 * Paint turns the recipe into a text key and looks up a shared texture, whose pixels come from
 * PaintPixels when they are first needed. PaintPixels lays shapes over one another on a float
 * canvas, from the background forward, so the order of its calls decides what hides what.
 * SpeakerFaces holds the fixed recipes for named speakers and CrewFace derives one from a sex and
 * an index; the two Fill methods store the resulting sprites in their databases.
 */
#include "assets/PortraitPainter.h"

#include "assets/models/ModelTextures.h"
#include "core/CrewDB.h"
#include "encounters/PortraitDB.h"

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Font.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <string>

namespace Korvane {

namespace {

using Face = PortraitPainter::Face;
using Hair = PortraitPainter::Hair;
using Hat = PortraitPainter::Hat;
using Dress = PortraitPainter::Dress;
using SpritePtr = std::shared_ptr<engine::Sprite>;

// The drawing code uses absolute pixel positions, such as 64 for the middle and shapes that run
// down to y = 128. Changing kPixels alone would therefore crop or pad the picture, not scale it.
constexpr int N = PortraitPainter::kPixels;
constexpr float kCx = 64.0f;  // the face's middle
constexpr glm::vec3 kCream{1.0f, 0.95f, 0.86f};
constexpr glm::vec3 kInk{0.06f, 0.05f, 0.05f};

// A factor above 1 brightens and one below 1 darkens. Channels are clamped one by one, so strong
// brightening can shift the hue: {0.9, 0.5, 0.2} times 1.6 gives {1.0, 0.8, 0.32}.
glm::vec3 Shade(const glm::vec3& c, float f) {
    return glm::clamp(c * f, glm::vec3(0.0f), glm::vec3(1.0f));
}

// A picture in straight colour, rows from the top, with anti-aliased shapes.
struct Canvas {
    // Four floats per pixel, row by row, starting fully transparent.
    std::vector<float> rgba = std::vector<float>(static_cast<std::size_t>(N) * N * 4, 0.0f);

    // Lays one colour over a pixel with opacity a. Positions outside the canvas are dropped here,
    // so glyphs may overhang the edge.
    void Over(int x, int y, const glm::vec3& c, float a) {
        if (x < 0 || y < 0 || x >= N || y >= N || a <= 0.0f) return;
        float* p = &rgba[(static_cast<std::size_t>(y) * N + x) * 4];
        if (a == 1.0f) {
            // Fully covered: the blend below gives the colour itself, exactly.
            p[0] = c[0], p[1] = c[1], p[2] = c[2], p[3] = 1.0f;
            return;
        }
        // Colours are stored without being multiplied by alpha, so the weighted sum is divided by
        // the new alpha. Half-opaque 0.8 over an opaque 0.2 gives alpha 1 and colour 0.8 * 0.5 +
        // 0.2 * 0.5 = 0.5.
        const float outA = a + p[3] * (1.0f - a);
        for (int k = 0; k < 3; ++k)
            p[k] = outA > 0.0f ? (c[k] * a + p[k] * p[3] * (1.0f - a)) / outA : 0.0f;
        p[3] = outA;
    }
    // Paints every pixel by its coverage (signed distance in pixels, negative inside).
    // Only the pixels of the box (x0, y0) to (x1, y1) are visited.
    template <class Distance>
    void Shape(const Distance& dist, const glm::vec3& c, float alpha = 1.0f, float x0 = 0.0f,
               float y0 = 0.0f, float x1 = N, float y1 = N) {
        // The box is widened by two pixels for the soft edge and cut to the canvas. The upper
        // bounds are exclusive, hence the 3: a box from 10 to 20 visits pixels 8 to 22.
        const int xa = std::max(0, static_cast<int>(x0) - 2),
                  ya = std::max(0, static_cast<int>(y0) - 2);
        const int xb = std::min(N, static_cast<int>(x1) + 3),
                  yb = std::min(N, static_cast<int>(y1) + 3);
        for (int y = ya; y < yb; ++y)
            for (int x = xa; x < xb; ++x) {
                // Distance is taken at the pixel's centre. Coverage runs from 1 at d = -0.5
                // through one half on the outline to 0 at d = 0.5, which gives an edge one pixel
                // wide where the distance is exact.
                const float d = dist(x + 0.5f, y + 0.5f);
                Over(x, y, c, alpha * std::clamp(0.5f - d, 0.0f, 1.0f));
            }
    }
    // The same within a box that holds every pixel the shape covers at all.
    struct Reach {
        float x0, y0, x1, y1;
    };
    template <class Distance>
    void Shape(const Distance& dist, const glm::vec3& c, float alpha, const Reach& r) {
        Shape(dist, c, alpha, r.x0, r.y0, r.x1, r.y1);
    }
};

// Where an ellipse's distance (EllipseD, below) stays under `slack`: within the ellipse grown by
// the factor 1 + slack / min(rx, ry), and a pixel more. A shape that is the ellipse cut by
// others (a maximum of distances) covers nothing beyond it, so its pixels there need no visit.
Canvas::Reach EllipseReach(float cx, float cy, float rx, float ry, float slack = 0.5f) {
    // For radii 30 and 22 with the default slack, grow is 1 + 0.5 / 22, about 1.023, so a centre
    // at x = 64 gives a reach from about 32.3 to 95.7.
    const float grow = 1.0f + slack / std::min(rx, ry);
    return {cx - rx * grow - 1.0f, cy - ry * grow - 1.0f, cx + rx * grow + 1.0f,
            cy + ry * grow + 1.0f};
}

// An approximation: the point's relative radius, less 1, times the shorter radius. It is exact
// along the short axis but too small along the long one. With radii 30 and 10, a point 3 pixels
// beyond the long end gives (1.1 - 1) * 10 = 1, so the edge is softer there.
float EllipseD(float x, float y, float cx, float cy, float rx, float ry) {
    const float dx = (x - cx) / rx, dy = (y - cy) / ry;
    return (std::sqrt(dx * dx + dy * dy) - 1.0f) * std::min(rx, ry);
}

// The largest of the four side distances, negative only when the point is inside all of them.
// Edges on whole coordinates come out sharp, because pixel centres then lie at least half a pixel
// to either side.
float BoxD(float x, float y, float x0, float y0, float x1, float y1) {
    return std::max({x0 - x, x - x1, y0 - y, y - y1});
}

// Distance to the nearest point of the segment, less r, which gives a stroke with round ends. The
// clamp on t keeps that nearest point between a and b. The two ends must differ, since the squared
// length is the divisor.
float SegmentD(float x, float y, glm::vec2 a, glm::vec2 b, float r) {
    const glm::vec2 p{x, y}, ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t)) - r;
}

void Ellipse(Canvas& cv, float cx, float cy, float rx, float ry, const glm::vec3& c,
             float a = 1.0f) {
    cv.Shape([=](float x, float y) { return EllipseD(x, y, cx, cy, rx, ry); }, c, a, cx - rx,
             cy - ry, cx + rx, cy + ry);
}

void Box(Canvas& cv, float x0, float y0, float x1, float y1, const glm::vec3& c) {
    cv.Shape([=](float x, float y) { return BoxD(x, y, x0, y0, x1, y1); }, c, 1.0f, x0, y0, x1, y1);
}

void Line(Canvas& cv, glm::vec2 a, glm::vec2 b, float r, const glm::vec3& c, float alpha = 1.0f) {
    cv.Shape([=](float x, float y) { return SegmentD(x, y, a, b, r); }, c, alpha,
             std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r,
             std::max(a.y, b.y) + r);
}

// Draws an icon centred on (cx, cy). If the icon font or the glyph is missing nothing is drawn,
// and the rest of the portrait is unaffected.
void Glyph(Canvas& cv, char32_t code, int px, float cx, float cy, const glm::vec3& c) {
    const engine::Font* font = engine::Font::Get(engine::FontFace::Icons);
    const unsigned glyph = font ? font->GlyphIndex(code) : 0;
    if (glyph == 0) return;
    const engine::GlyphBitmap bm =
        font->Rasterize(glyph, font->IconPixelSize(static_cast<float>(px)));
    // Whole-number halving places the bitmap: a glyph 15 wide centred on 110 starts at 110 - 7 =
    // 103.
    const int x0 = static_cast<int>(cx) - bm.width / 2, y0 = static_cast<int>(cy) - bm.height / 2;
    for (int row = 0; row < bm.height; ++row)
        for (int col = 0; col < bm.width; ++col)
            cv.Over(x0 + col, y0 + row, c,
                    bm.coverage[static_cast<std::size_t>(row) * bm.width + col] / 255.0f);
}

// ---- Layers, back to front -------------------------------------------------------------------

void Background(Canvas& cv, const Face& f) {
    // Every pixel opaque on a clear canvas: its colour is the shade itself, the brighter one
    // on the three-pixel frame.
    for (int y = 0; y < N; ++y) {
        // Brightness falls from 1.25 in the top row to just above 0.65 in the bottom one.
        const float v = 1.25f - 0.6f * static_cast<float>(y) / N;
        const glm::vec3 inner = Shade(f.background, v * 1.0f),
                        frame = Shade(f.background, v * 1.6f);
        // Writes straight into the buffer without blending, so this layer would erase anything
        // painted before it and has to come first.
        float* p = &cv.rgba[static_cast<std::size_t>(y) * N * 4];
        for (int x = 0; x < N; ++x, p += 4) {
            const glm::vec3& c = std::min({x, y, N - 1 - x, N - 1 - y}) < 3 ? frame : inner;
            p[0] = c[0], p[1] = c[1], p[2] = c[2], p[3] = 1.0f;
        }
    }
}

// The part of the hair that shows around the head and neck. Body and Head are painted over it, so
// full ellipses are enough: long hair reaches down to y = 112, well below the chin at 89. Styles
// without a branch here have nothing behind the head. The factor w is the jaw width, so the hair
// follows the face.
void HairBehind(Canvas& cv, const Face& f, float w) {
    if (f.hairStyle == Hair::Long) {
        Ellipse(cv, kCx, 66, 33 * w, 46, f.hair);
    } else if (f.hairStyle == Hair::Bob) {
        Ellipse(cv, kCx, 58, 32 * w, 32, f.hair);
    } else if (f.hairStyle == Hair::Ponytail) {
        Ellipse(cv, kCx + 30 * w, 50, 9, 20, f.hair);
    } else if (f.hairStyle == Hair::Bun) {
        Ellipse(cv, kCx, 21, 12, 10, f.hair);
    } else if (f.hairStyle == Hair::Hood) {
        Ellipse(cv, kCx, 58, 37 * w, 44, Shade(f.clothes, 0.8f));
    }
}

void Body(Canvas& cv, const Face& f) {
    // The neck reaches down to 104 and the torso's top is at 96, so the clothes painted next cover
    // its lower end and leave no gap.
    Box(cv, kCx - 9, 78, kCx + 9, 104, Shade(f.skin, 0.86f));  // neck
    Ellipse(cv, kCx, 138, 58, 42, f.clothes);
    switch (f.dress) {
        case Dress::Suit:
            cv.Shape(
                [](float x, float y) {  // the shirt's V
                    return std::max(BoxD(x, y, kCx - 12, 97, kCx + 12, 128),
                                    std::abs(x - kCx) - (y - 97) * 0.55f);
                },
                f.trim, 1.0f, kCx - 12, 97, kCx + 12, 128);
            Line(cv, {kCx, 102}, {kCx, 124}, 2.6f, Shade(f.clothes, 0.45f));  // tie
            Line(cv, {kCx - 13, 98}, {kCx - 4, 126}, 2.0f, Shade(f.clothes, 0.7f));
            Line(cv, {kCx + 13, 98}, {kCx + 4, 126}, 2.0f, Shade(f.clothes, 0.7f));
            break;
        case Dress::Uniform:
            // The collar goes down before its two trim patches, which would otherwise be hidden
            // beneath it.
            Box(cv, kCx - 14, 96, kCx + 14, 103, Shade(f.clothes, 0.7f));  // high collar
            Box(cv, kCx - 11, 97, kCx - 6, 102, f.trim);
            Box(cv, kCx + 6, 97, kCx + 11, 102, f.trim);
            Box(cv, 16, 103, 38, 108, f.trim);  // epaulettes
            Box(cv, 90, 103, 112, 108, f.trim);
            // Three buttons, at y 110, 117 and 124.
            for (int b = 0; b < 3; ++b) Ellipse(cv, kCx, 110.0f + 7 * b, 1.8f, 1.8f, f.trim);
            break;
        case Dress::Coat:
            Ellipse(cv, kCx - 18, 102, 12, 7, Shade(f.clothes, 1.3f));  // turned-up collar
            Ellipse(cv, kCx + 18, 102, 12, 7, Shade(f.clothes, 1.3f));
            Line(cv, {kCx, 104}, {kCx, 128}, 1.2f, Shade(f.clothes, 0.5f));
            break;
        case Dress::Overalls:
            Line(cv, {kCx - 20, 100}, {kCx - 14, 128}, 3.0f, f.trim);  // straps
            Line(cv, {kCx + 20, 100}, {kCx + 14, 128}, 3.0f, f.trim);
            break;
        case Dress::Cloak:
            Ellipse(cv, kCx, 104, 16, 6, f.trim);  // clasp chain
            Ellipse(cv, kCx, 106, 3, 3, Shade(f.trim, 1.2f));
            break;
        case Dress::Shirt:
            // An open neckline: the same skin shade as the neck, painted over the shirt so that
            // the two run together.
            Ellipse(cv, kCx, 98, 10, 6, Shade(f.skin, 0.86f));
            break;
    }
}

void Head(Canvas& cv, const Face& f, float w) {
    // The ears are centred on the face's side edges, and the face painted next hides their inner
    // halves.
    Ellipse(cv, kCx - 26 * w, 60, 5, 8, Shade(f.skin, 0.9f));  // ears
    Ellipse(cv, kCx + 26 * w, 60, 5, 8, Shade(f.skin, 0.9f));
    Ellipse(cv, kCx, 57, 26 * w, 32, f.skin);
    Ellipse(cv, kCx - 15 * w, 70, 5, 3, Shade(f.skin, 1.05f), 0.5f);  // cheeks
    Ellipse(cv, kCx + 15 * w, 70, 5, 3, Shade(f.skin, 1.05f), 0.5f);
}

// The hair in front of the face. Its base ellipse is slightly larger than the face, so no skin
// shows round the rim.
void HairOnTop(Canvas& cv, const Face& f, float w) {
    const float rx = 27 * w, cy = 55, ry = 33;
    // Paints the part of the enlarged head ellipse that lies above a horizontal hairline. A lower
    // line value means a higher forehead, as y grows downwards. An alpha below 1 lets the skin
    // show through, which makes cropped hair.
    auto cap = [&](float line, float alpha) {
        cv.Shape(
            [=](float x, float y) {
                return std::max(EllipseD(x, y, kCx, cy, rx + 1.5f, ry + 1.5f), y - line);
            },
            f.hair, alpha, EllipseReach(kCx, cy, rx + 1.5f, ry + 1.5f));
    };
    switch (f.hairStyle) {
        case Hair::Bald:
            Ellipse(cv, kCx - 8, 32, 7, 4, Shade(f.skin, 1.15f), 0.7f);  // shine
            break;
        case Hair::Buzz:
            cap(38, 0.75f);
            break;
        case Hair::Short:
            cap(40, 1.0f);
            break;
        case Hair::SidePart:
            cap(42, 1.0f);
            Ellipse(cv, kCx + 6, 36, 22 * w, 10, f.hair);  // the sweep over the brow
            Line(cv, {kCx - 10, 25}, {kCx - 12, 38}, 0.8f, Shade(f.hair, 0.6f));
            break;
        case Hair::Mohawk:
            // A faint cap stands for the shaved sides, and the solid strip is painted over it.
            cap(34, 0.35f);
            Box(cv, kCx - 5, 14, kCx + 5, 40, f.hair);
            break;
        case Hair::Long:
        case Hair::Bob:
            cap(40, 1.0f);
            Ellipse(cv, kCx - 18 * w, 42, 14, 8, f.hair);  // fringe
            // Side strands that start at y 44 and end at 96 for long hair or 78 for a bob. At w =
            // 1 the left one covers x 34 to 42, over most of the ear.
            Box(cv, kCx - rx - 3, 44, kCx - rx + 5, f.hairStyle == Hair::Long ? 96.0f : 78.0f,
                f.hair);
            Box(cv, kCx + rx - 5, 44, kCx + rx + 3, f.hairStyle == Hair::Long ? 96.0f : 78.0f,
                f.hair);
            break;
        case Hair::Ponytail:
        case Hair::Bun:
            cap(38, 1.0f);
            break;
        case Hair::Hood:
            cv.Shape(
                [=](float x, float y) {
                    // Negating the inner distance cuts that ellipse out, leaving a ring around the
                    // face. The inner ellipse sits 6 pixels lower than the outer one, so the hood
                    // is 15 pixels thick at the top and 3 at the bottom. HairBehind uses the same
                    // cloth shade for the back.
                    return std::max(EllipseD(x, y, kCx, cy - 2, rx + 6, ry + 6),
                                    -EllipseD(x, y, kCx, cy + 4, rx - 1, ry - 3));
                },
                Shade(f.clothes, 0.8f), 1.0f, EllipseReach(kCx, cy - 2, rx + 6, ry + 6));
            break;
    }
}

void Features(Canvas& cv, const Face& f, float w) {
    const float ex = 11 * w, ey = 58;
    // One pass for each eye, placed 11 * w to the left and right of the middle. White, iris and
    // pupil go on in that order, from large to small.
    for (const float side : {-1.0f, 1.0f}) {
        const float x = kCx + side * ex;
        Ellipse(cv, x, ey, 5.2f, 3.4f, {0.97f, 0.96f, 0.94f});
        Ellipse(cv, x, ey, 2.5f, 2.5f, f.eyes);
        Ellipse(cv, x, ey, 1.1f, 1.1f, kInk);
        // Negative values move the brow up, since y counts from the top.
        const float lift = f.female ? -1.5f : 0.0f;
        Line(cv, {x - 6, 51 + lift}, {x + 5, 50 + lift + (f.female ? -1.0f : 0.0f)},
             f.female ? 0.9f : 1.5f, Shade(f.hair, 0.7f));
        if (f.female) Line(cv, {x - 5.5f, ey - 2.5f}, {x + 5.5f, ey - 2.5f}, 0.7f, kInk);  // lashes
    }
    Ellipse(cv, kCx, 68, 3.2f, 5.5f, Shade(f.skin, 0.84f));  // nose
    if (f.lipstick)
        Ellipse(cv, kCx, 79, 6.5f, 2.6f, {0.75f, 0.12f, 0.22f});
    else
        Ellipse(cv, kCx, 79, 7.0f, 1.7f, Shade(f.skin, 0.55f));
}

// Runs after Features because the beard covers the lower face, and before HairOnTop so that side
// strands fall over it.
void FacialHair(Canvas& cv, const Face& f, float w) {
    if (f.beard) {
        cv.Shape(
            [=](float x, float y) {
                // Keeps what lies inside an ellipse just larger than the face, below y = 68 and
                // outside a small ellipse around the mouth. That last cut leaves a rim of skin
                // about the lips.
                return std::max({EllipseD(x, y, kCx, 62, 27 * w, 33), 68.0f - y,
                                 -EllipseD(x, y, kCx, 79, 8.5f, 3.2f)});
            },
            f.hair, 1.0f, EllipseReach(kCx, 62, 27 * w, 33));
        // The same mouth as the one Features paints without lipstick, so a beard replaces a
        // lipstick mouth.
        Ellipse(cv, kCx, 79, 7.0f, 1.7f, Shade(f.skin, 0.55f));
    }
    // A beard brings a moustache with it, even when the moustache flag is off.
    if (f.moustache || f.beard) Ellipse(cv, kCx, 75, 9.5f, 2.6f, Shade(f.hair, 0.9f));
}

void Accessories(Canvas& cv, const Face& f, float w) {
    if (f.scar) Line(cv, {kCx + 14, 45}, {kCx + 22, 70}, 1.0f, {0.62f, 0.30f, 0.30f});
    if (f.glasses) {
        for (const float side : {-1.0f, 1.0f}) {
            const float x = kCx + side * 11 * w;
            // Taking the absolute distance less 0.9 turns the ellipse into an outline, leaving the
            // eye visible through the lens. The outline lies partly outside the ellipse, so the
            // reach gets 0.9 of extra slack on top of the usual 0.5.
            cv.Shape([=](float px,
                         float py) { return std::abs(EllipseD(px, py, x, 58, 7.5f, 5.8f)) - 0.9f; },
                     kInk, 1.0f, EllipseReach(x, 58, 7.5f, 5.8f, 0.5f + 0.9f));
        }
        Line(cv, {kCx - 4, 57}, {kCx + 4, 57}, 0.9f, kInk);
    }
    if (f.eyePatch) {
        // The strap slants across the head and passes under the patch. At w = 1 it runs from (37,
        // 47) to (91, 62) and is at about y 57.6 when it crosses the eye at x = 75, close to the
        // patch's centre at 58.
        Line(cv, {kCx - 27 * w, 47}, {kCx + 27 * w, 62}, 1.0f, kInk);
        Ellipse(cv, kCx + 11 * w, 58, 7.5f, 6.5f, kInk);
    }
    if (f.headset) {
        Ellipse(cv, kCx - 27 * w, 60, 5.5f, 7.5f, {0.15f, 0.16f, 0.18f});
        // The boom runs from the ear cup to a microphone left of the mouth. Its upper end follows
        // the face's width, while the lower end is fixed.
        Line(cv, {kCx - 26 * w, 66}, {kCx - 8, 81}, 1.1f, {0.15f, 0.16f, 0.18f});
        Ellipse(cv, kCx - 8, 81, 2.2f, 2.2f, {0.8f, 0.2f, 0.2f});
    }
}

// Hats go on after hair and accessories so that they cover the top of both. Their sizes don't
// depend on the jaw width, so the same hat fits narrow and wide faces alike.
void HatOn(Canvas& cv, const Face& f) {
    switch (f.hat) {
        case Hat::None:
            break;
        case Hat::PeakedCap:
            Ellipse(cv, kCx, 27, 32, 12, f.clothes);
            Box(cv, kCx - 27, 28, kCx + 27, 38, Shade(f.clothes, 0.6f));
            Ellipse(cv, kCx, 39, 25, 4.5f, kInk);
            Ellipse(cv, kCx, 30, 5, 5, f.trim);
            break;
        case Hat::HardHat:
            // The dome is an ellipse cut flat at y = 36. The brim, painted next from 34 to 39,
            // hides the cut.
            cv.Shape([](float x,
                        float y) { return std::max(EllipseD(x, y, kCx, 38, 30, 22), y - 36.0f); },
                     {0.98f, 0.78f, 0.10f}, 1.0f, EllipseReach(kCx, 38, 30, 22));
            Box(cv, kCx - 36, 34, kCx + 36, 39, {0.85f, 0.62f, 0.05f});
            Box(cv, kCx - 3, 17, kCx + 3, 35, {0.85f, 0.62f, 0.05f});
            break;
        case Hat::WideBrim:
            Ellipse(cv, kCx, 34, 50, 7, {0.36f, 0.23f, 0.13f});
            // The brim is already down, so the crown stands on top of it, cut flat at y = 33, and
            // the band is painted last.
            cv.Shape([](float x,
                        float y) { return std::max(EllipseD(x, y, kCx, 30, 23, 17), y - 33.0f); },
                     {0.42f, 0.28f, 0.16f}, 1.0f, EllipseReach(kCx, 30, 23, 17));
            Box(cv, kCx - 23, 26, kCx + 23, 31, {0.2f, 0.13f, 0.08f});
            break;
        case Hat::Bandana:
            cv.Shape(
                [](float x, float y) {
                    // Keeps a strip of the head ellipse between y 22 and 41. The knot, its tail
                    // and four pale dots at x 49, 59, 69 and 79 are then added.
                    return std::max(EllipseD(x, y, kCx, 55, 28.5f, 34.5f),
                                    std::max(22.0f - y, y - 41.0f));
                },
                {0.78f, 0.12f, 0.12f}, 1.0f, EllipseReach(kCx, 55, 28.5f, 34.5f));
            Ellipse(cv, kCx + 31, 40, 6, 4, {0.78f, 0.12f, 0.12f});
            Line(cv, {kCx + 33, 42}, {kCx + 40, 56}, 2.2f, {0.65f, 0.08f, 0.08f});
            for (int k = 0; k < 4; ++k)
                Ellipse(cv, kCx - 15.0f + 10 * k, 33, 1.5f, 1.5f, {0.98f, 0.9f, 0.85f});
            break;
        case Hat::Beret:
            Ellipse(cv, kCx - 6, 28, 31, 11, f.clothes);
            Box(cv, kCx - 26, 30, kCx + 24, 36, Shade(f.clothes, 0.6f));
            Ellipse(cv, kCx + 12, 30, 4, 4, f.trim);
            break;
    }
}

void Badge(Canvas& cv, const Face& f) {
    // Zero means that the face has no badge.
    if (f.badge == 0) return;
    // The second disc is 2.5 pixels smaller in radius, so the first shows as a rim in the trim
    // colour.
    Ellipse(cv, 110, 110, 15, 15, Shade(f.trim, 0.9f));
    Ellipse(cv, 110, 110, 12.5f, 12.5f, {0.09f, 0.10f, 0.13f});
    Glyph(cv, f.badge, 15, 110, 110, kCream);
}

// The canvas as texture bytes, rows from the bottom.
std::vector<std::uint8_t> ToPixels(const Canvas& cv) {
    std::vector<std::uint8_t> px(cv.rgba.size());
    for (int y = 0; y < N; ++y) {
        // Flips the picture vertically: output row 0 is read from canvas row N - 1.
        const float* from = &cv.rgba[static_cast<std::size_t>(N - 1 - y) * N * 4];
        std::uint8_t* to = &px[static_cast<std::size_t>(y) * N * 4];
        for (int k = 0; k < N * 4; ++k) to[k] = ModelTextures::Byte(from[k]);
    }
    return px;
}

// Paints a complete portrait. The calls below run from back to front, and moving one changes what
// it covers.
std::vector<std::uint8_t> PaintPixels(const PortraitPainter::Face& f) {
    Canvas cv;
    Background(cv, f);
    // An unknown speaker is a dark head and shoulders with a question mark. This path returns
    // early, so clothes, hair, hat and jaw width have no effect, though a badge would still be
    // drawn.
    if (f.silhouette) {
        Ellipse(cv, kCx, 138, 56, 42, Shade(f.background, 0.35f));
        Ellipse(cv, kCx, 57, 27, 33, Shade(f.background, 0.35f));
        Glyph(cv, U'\uf128', 40, kCx, 58, Shade(f.background, 1.6f));  // question mark
        Badge(cv, f);
        return ToPixels(cv);
    }
    const float w = f.jaw;
    HairBehind(cv, f, w);
    Body(cv, f);
    Head(cv, f, w);
    Features(cv, f, w);
    FacialHair(cv, f, w);
    HairOnTop(cv, f, w);
    Accessories(cv, f, w);
    HatOn(cv, f);
    Badge(cv, f);
    return ToPixels(cv);
}

// Everything a face is made of, as a key.
std::string FaceKey(const PortraitPainter::Face& f) {
    std::string k;
    // Uses the exact bits of the float, so colours that differ by the smallest step get different
    // keys. The commas keep neighbouring numbers from running together, as 1 and 23 would with 12
    // and 3.
    const auto add = [&k](float v) { k += std::to_string(std::bit_cast<std::uint32_t>(v)) + ","; };
    for (const glm::vec3* c : {&f.background, &f.skin, &f.hair, &f.eyes, &f.clothes, &f.trim})
        for (int i = 0; i < 3; ++i) add((*c)[i]);
    add(f.jaw);
    k += std::to_string(static_cast<int>(f.hairStyle)) + "," +
         std::to_string(static_cast<int>(f.hat)) + "," + std::to_string(static_cast<int>(f.dress)) +
         "," + std::to_string(static_cast<std::uint32_t>(f.badge)) + ",";
    // A field added to Face that affects the painting has to be added to this key too. Otherwise
    // two faces that differ only in that field would share one texture.
    for (bool b : {f.female, f.beard, f.moustache, f.glasses, f.eyePatch, f.scar, f.headset,
                   f.lipstick, f.silhouette})
        k += b ? '1' : '0';
    return k;
}

}  // namespace

SpritePtr PortraitPainter::Paint(const Face& f) {
    // A face is painted once per process, when first drawn or read (most faces are never on
    // screen); every call gets a sprite of its own on that one texture (nothing paints on a
    // portrait).
    static std::map<std::string, std::shared_ptr<engine::Texture>> painted;
    const std::string key = FaceKey(f);
    auto it = painted.find(key);
    if (it == painted.end()) {
        // The recipe is captured by value because the pixels may be painted long after the
        // caller's Face is gone.
        auto texture = engine::Texture::Painted(
            N, N, false, std::make_shared<engine::PaintedPixels>([f] { return PaintPixels(f); }));
        texture->wrap = engine::WrapMode::Clamp;
        // The map keeps a shared pointer, so a texture stays alive even when no sprite uses it.
        it = painted.emplace(key, std::move(texture)).first;
    }
    return engine::Sprite::Create(it->second);
}

// ---- Recipes ---------------------------------------------------------------------------------

std::vector<std::pair<std::string, Face>> PortraitPainter::SpeakerFaces() {
    // The order of the entries matters, as FillSpeakers matches them to its slots by position.
    // Each recipe but the last starts from a fresh Face, so a hat or flag set for one speaker does
    // not carry over to the next.
    std::vector<std::pair<std::string, Face>> out;
    Face f;

    // A liaison officer: a communications headset, a neat suit.
    f = Face{};
    f.background = {0.22f, 0.34f, 0.42f};
    f.female = true, f.hairStyle = Hair::Bob, f.hair = {0.18f, 0.12f, 0.08f};
    f.dress = Dress::Suit, f.clothes = {0.28f, 0.32f, 0.40f}, f.trim = {0.92f, 0.92f, 0.95f};
    f.headset = true, f.jaw = 0.92f, f.badge = U'\uf2b5';  // handshake
    out.emplace_back("liasion", f);

    // Headquarters: a senior officer, grey and moustached, in a peaked cap.
    f = Face{};
    f.background = {0.20f, 0.22f, 0.30f};
    f.hair = {0.72f, 0.72f, 0.72f}, f.moustache = true, f.skin = {0.86f, 0.68f, 0.55f};
    f.hat = Hat::PeakedCap, f.dress = Dress::Uniform, f.clothes = {0.14f, 0.17f, 0.28f};
    f.trim = {0.95f, 0.78f, 0.30f}, f.jaw = 1.08f, f.badge = U'\uf19c';  // institution
    out.emplace_back("hq", f);

    // Hammer-Tech: an engineer in a hard hat and overalls.
    f = Face{};
    f.background = {0.45f, 0.30f, 0.14f};
    f.hair = {0.45f, 0.25f, 0.12f}, f.beard = true, f.skin = {0.80f, 0.60f, 0.46f};
    f.hat = Hat::HardHat, f.dress = Dress::Overalls, f.clothes = {0.85f, 0.42f, 0.10f};
    f.trim = {0.30f, 0.30f, 0.32f}, f.jaw = 1.12f, f.badge = U'\uf0e3';  // gavel
    out.emplace_back("hammerTech", f);

    // A bandit leader: bandana, eye patch and scar, a worn coat.
    f = Face{};
    f.background = {0.38f, 0.10f, 0.10f};
    f.hair = {0.10f, 0.08f, 0.07f}, f.beard = true, f.skin = {0.70f, 0.50f, 0.38f};
    f.hat = Hat::Bandana, f.eyePatch = true, f.scar = true, f.hairStyle = Hair::Buzz;
    f.dress = Dress::Coat, f.clothes = {0.30f, 0.20f, 0.14f}, f.trim = {0.75f, 0.20f, 0.15f};
    f.badge = U'\uf1e2';  // bomb
    out.emplace_back("bandit", f);

    // Westman: a weathered rogue with a wide-brimmed hat and a grey beard.
    f = Face{};
    f.background = {0.40f, 0.33f, 0.20f};
    f.hair = {0.55f, 0.52f, 0.48f}, f.beard = true, f.skin = {0.78f, 0.58f, 0.44f};
    f.hat = Hat::WideBrim, f.dress = Dress::Coat, f.clothes = {0.35f, 0.24f, 0.15f};
    f.trim = {0.80f, 0.65f, 0.35f}, f.jaw = 1.05f, f.badge = U'\uf005';  // star
    out.emplace_back("Westman", f);

    // Ridora, head of the Syndicate: long black hair, dark lips, a clasped cloak.
    f = Face{};
    f.background = {0.24f, 0.10f, 0.30f};
    f.female = true, f.hairStyle = Hair::Long, f.hair = {0.06f, 0.05f, 0.08f};
    f.lipstick = true, f.skin = {0.92f, 0.80f, 0.72f}, f.eyes = {0.45f, 0.20f, 0.55f};
    f.dress = Dress::Cloak, f.clothes = {0.30f, 0.12f, 0.36f}, f.trim = {0.85f, 0.72f, 0.35f};
    f.jaw = 0.88f, f.badge = U'\uf219';  // diamond
    out.emplace_back("Ridora", f);

    // The Federation's officer: blue uniform and cap, white trim.
    f = Face{};
    f.background = {0.14f, 0.26f, 0.52f};
    f.hair = {0.30f, 0.20f, 0.12f}, f.hairStyle = Hair::Short;
    f.hat = Hat::PeakedCap, f.dress = Dress::Uniform, f.clothes = {0.16f, 0.30f, 0.62f};
    f.trim = {0.95f, 0.95f, 0.98f}, f.badge = U'\uf132';  // shield
    out.emplace_back("Federation", f);

    // The Alliance's representative: green uniform and beret.
    f = Face{};
    f.background = {0.16f, 0.36f, 0.18f};
    f.female = true, f.hairStyle = Hair::Bun, f.hair = {0.55f, 0.28f, 0.12f};
    f.hat = Hat::Beret, f.dress = Dress::Uniform, f.clothes = {0.22f, 0.42f, 0.22f};
    f.trim = {0.90f, 0.30f, 0.25f}, f.skin = {0.64f, 0.45f, 0.33f}, f.jaw = 0.92f;
    f.badge = U'\uf024';  // flag
    out.emplace_back("Alliance", f);

    // The Trade Union's representative: a merchant in a gold suit and glasses.
    f = Face{};
    f.background = {0.46f, 0.38f, 0.12f};
    f.hairStyle = Hair::Bald, f.glasses = true, f.skin = {0.55f, 0.38f, 0.27f};
    f.dress = Dress::Suit, f.clothes = {0.70f, 0.55f, 0.18f}, f.trim = {0.96f, 0.94f, 0.86f};
    f.jaw = 1.1f, f.badge = U'\uf0d6';  // money
    out.emplace_back("TradeUnion", f);

    // Two unknown speakers.
    f = Face{};
    f.silhouette = true, f.background = {0.24f, 0.26f, 0.28f};
    out.emplace_back("Unknown1", f);
    // Keeps the silhouette flag from the entry before and changes just the background.
    f.background = {0.30f, 0.22f, 0.26f};
    out.emplace_back("Unknown2", f);
    return out;
}

void PortraitPainter::FillSpeakers(PortraitDB& db) {
    // The slots stand in the same order as the entries of SpeakerFaces, eleven in both. A speaker
    // added or moved there needs the same change here, since the loop runs over the faces and
    // indexes this array without a check.
    SpritePtr* slots[] = {&db.liasion,    &db.hq,       &db.hammerTech, &db.bandit,
                          &db.Westman,    &db.Ridora,   &db.Federation, &db.Alliance,
                          &db.TradeUnion, &db.Unknown1, &db.Unknown2};
    const auto faces = SpeakerFaces();
    for (std::size_t i = 0; i < faces.size(); ++i) {
        *slots[i] = Paint(faces[i].second);
        (*slots[i])->name = "PortraitDB/" + faces[i].first;
    }
}

// Derives a crew member's look from the index by arithmetic alone, so the same sex and index give
// the same face on every call.
PortraitPainter::Face PortraitPainter::CrewFace(bool female, int idx) {
    static const glm::vec3 kSkins[] = {{0.96f, 0.82f, 0.70f},
                                       {0.87f, 0.70f, 0.56f},
                                       {0.76f, 0.57f, 0.42f},
                                       {0.60f, 0.42f, 0.30f},
                                       {0.42f, 0.28f, 0.19f}};
    static const glm::vec3 kHair[] = {{0.10f, 0.08f, 0.07f}, {0.35f, 0.22f, 0.12f},
                                      {0.85f, 0.70f, 0.40f}, {0.65f, 0.28f, 0.12f},
                                      {0.62f, 0.62f, 0.64f}, {0.50f, 0.35f, 0.20f}};
    static const glm::vec3 kBacks[] = {
        {0.20f, 0.28f, 0.36f}, {0.30f, 0.24f, 0.34f}, {0.22f, 0.32f, 0.26f}, {0.36f, 0.28f, 0.20f}};
    static const glm::vec3 kClothes[] = {{0.25f, 0.30f, 0.38f},
                                         {0.40f, 0.22f, 0.20f},
                                         {0.24f, 0.36f, 0.30f},
                                         {0.34f, 0.32f, 0.26f},
                                         {0.18f, 0.20f, 0.24f}};
    static const Hair kMale[] = {Hair::Short, Hair::Buzz, Hair::SidePart, Hair::Mohawk};
    static const Hair kFemale[] = {Hair::Long, Hair::Bob, Hair::Ponytail, Hair::Bun};
    // Wraps an index of any sign into 0 to kCrewPerSex - 1. The second remainder is needed because
    // % keeps the sign in C++: -1 first gives -1, then becomes kCrewPerSex - 1.
    idx = ((idx % kCrewPerSex) + kCrewPerSex) % kCrewPerSex;
    // The style and the extra (idx % 4, idx / 4) tell every face of a sex apart; skin, hair
    // colour and background vary on top.
    const int style = idx % 4, extra = idx / 4;
    Face f;
    f.female = female;
    // The multipliers spread neighbouring indices over the palettes, and the offset for women
    // gives the two sexes different skin and hair at the same index. For idx 6, extra is 1: a man
    // gets skin 18 % 5 = 3 and hair 31 % 6 = 1, a woman skin 4 and hair 3. The divisors must match
    // the lengths of the tables above.
    f.skin = kSkins[(idx * 3 + (female ? 1 : 0)) % 5];
    f.hair = kHair[(idx * 5 + extra + (female ? 2 : 0)) % 6];
    f.background = kBacks[(idx + extra) % 4];
    f.clothes = kClothes[(idx * 2 + extra) % 5];
    f.trim = Shade(f.clothes, 1.6f);
    f.eyes = idx % 3 == 0
                 ? glm::vec3{0.25f, 0.45f, 0.65f}
                 : (idx % 3 == 1 ? glm::vec3{0.35f, 0.25f, 0.15f} : glm::vec3{0.30f, 0.45f, 0.30f});
    // Even indices wear a shirt. Odd ones wear a suit or a coat, depending on the sex.
    f.dress = (idx % 2 == 0) ? Dress::Shirt : (female ? Dress::Suit : Dress::Coat);
    if (female) {
        f.hairStyle = kFemale[style];
        f.jaw = 0.9f;
        // Extra 0 adds nothing, 1 glasses, 2 lipstick and 3 both, which keeps women with the same
        // hairstyle distinct.
        f.glasses = extra == 1 || extra == 3;
        f.lipstick = extra >= 2;
    } else {
        // A single combination, extra 3 with style 1 (idx 13), swaps the buzz cut for a bald head.
        f.hairStyle = extra == 3 && style == 1 ? Hair::Bald : kMale[style];
        // Styles 0 to 3 give jaw widths of 1.0, 1.04, 1.08 and 1.0.
        f.jaw = 1.0f + 0.04f * static_cast<float>(style % 3);
        f.beard = extra == 1;
        f.moustache = extra == 2;
        f.glasses = extra == 3;
    }
    return f;
}

void PortraitPainter::FillCrew(CrewDB& db) {
    // Both lists are emptied first, so a second call replaces the icons and does not append to
    // them. The position in a list is the index passed to CrewFace.
    db.mIconList.clear();
    db.fIconList.clear();
    for (int i = 0; i < kCrewPerSex; ++i) {
        db.mIconList.push_back(Paint(CrewFace(false, i)));
        // Paint returns a new sprite on every call, so naming one does not rename another that
        // shares its texture.
        db.mIconList.back()->name = "CrewDB/m" + std::to_string(i);
        db.fIconList.push_back(Paint(CrewFace(true, i)));
        db.fIconList.back()->name = "CrewDB/f" + std::to_string(i);
    }
}

}  // namespace Korvane
