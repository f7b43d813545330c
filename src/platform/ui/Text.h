#pragma once

#include "platform/FreshOnCopy.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutSource.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/TextLayout.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What a label's quads made the one-line way followed from, for its next quads to carry over
// those of its first runs while they hold: where the writer stood as each run began (and after
// the last), each run's colour (its own or a tag's), font and size, the line's place on screen,
// and what its colours were drawn with.
struct TextLineMarks {
    struct At {
        const Font* beforeFont = nullptr;
        std::uint32_t quads = 0;
        float penX = 0.0f, lineWidth = 0.0f, inkWidth = 0.0f;
        char32_t before = 0;
        float beforeSize = 0.0f;
        bool oneLine = true, first = true;
    };
    struct Look {
        glm::vec4 color{0.0f};
        const Font* font = nullptr;
        std::uint32_t sizeBits = 0;
    };
    struct DrawnAs {
        glm::vec4 tint{0.0f};
        float alpha = 0.0f;
    };
    // A run's marks side by side, read together: where the writer stood as it began and what
    // it was drawn in. One more than the runs, the last holding where the writer stood after
    // them (its look unused).
    struct Run {
        At at;
        Look look;
    };
    std::vector<Run> runs;
    std::size_t quads = 0;  // the quads made, as the last run's `at` has them
    glm::mat4 world{0.0f};
    glm::vec2 origin{0.0f};
    float baseline = 0.0f, limit = 0.0f, scale = 0.0f;
    DrawnAs drawnAs;
    std::uint64_t atlas = 0;  // the glyph atlas's generation they were all made in
    bool valid = false;
};

// A label drawn with DejaVu Sans: string (with rich-text markup unless switched off), size in
// interface units, style, colour, alignment in its rectangle, wrapping and vertical truncation.
// Its preferred width (one line per paragraph) and height (wrapped at the rectangle's current
// width) are measured on demand; a size fitter or layout group gives the rectangle those sizes
// in the frame's layout pass, so a rectangle shows the new size from the frame after a change.
class Text : public Graphic, public LayoutSource {
public:
    enum class Style { Normal, Bold, Italic, BoldItalic };

    const std::string& GetText() const { return text_; }
    // Text the label already shows is left as it is, without a copy being made.
    void SetText(std::string_view text);
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size);
    Style FontStyle() const { return style_; }
    void SetFontStyle(Style style);
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a);
    // Wrap (default) breaks lines at the rectangle's width; off lets lines run over.
    bool Wrap() const { return wrap_; }
    void SetWrap(bool on);
    // Truncate drops the lines that do not fit the height; off (default) lets them run over.
    bool Truncate() const { return truncate_; }
    void SetTruncate(bool on);
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    bool RichText() const { return rich_; }
    void SetRichText(bool on);
    // A drop shadow under the glyphs, for text over the 3D view: its colour (none while its
    // alpha is 0, as at the start) and its offset in interface units, x right and y up. It
    // fades with the glyphs it is under.
    glm::vec4 ShadowColor() const { return shadowColor_; }
    glm::vec2 ShadowOffset() const { return shadowOffset_; }
    void SetShadow(glm::vec4 color, glm::vec2 offset);

    // The text as it shows (tags removed).
    std::string ShownText() const;
    // The layout in the current rectangle.
    const TextLayoutResult& Layout() const;

    // Layout source.
    float PreferredWidth() const override;
    float PreferredHeight() const override;
    // Whether the sizes last given to the layout (of the axes it asked for) are still the
    // text's, measured again now; the new ones are taken as given. The toolkit asks after a
    // change, so that a text changed to one of the same size lays out nothing again.
    bool MeasuredSizeHolds() const;

    void Populate(UiMesh& mesh, float alpha) const override;

protected:
    void PopulatePlaced(UiMesh& mesh, float alpha, const glm::mat4& world,
                        const UiRect& localRect) const override;

private:
    // The glyphs' quads for the element placed by `world`, in its own rectangle `local`.
    void Put(UiMesh& mesh, float alpha, const glm::mat4& world, const UiRect& local) const;
    TextStyle BaseStyle() const;
    const std::vector<TextRun>& Runs() const;
    // The layout in a rectangle of this size: the current one's, which a caller may have.
    const TextLayoutResult& LayoutIn(glm::vec2 extent) const;
    // The same for the quads: the kept layout when it is for this size, else one made for
    // them alone from `runs`, valid until the next text's.
    const TextLayoutResult& LayoutForQuads(glm::vec2 extent,
                                           const std::vector<TextRun>& runs) const;
    bool KeepsLayoutFor(glm::vec2 extent) const { return layoutValid_ && extent == layoutExtent_; }
    // The runs for the quads: the kept ones, else ones parsed for them alone, valid until the
    // next text's.
    const std::vector<TextRun>& RunsForQuads() const;
    TextLayoutSettings Settings(glm::vec2 extent) const;
    void Changed();
    // After any change that may change the measured size: measured again before the next
    // layout when the layout has asked for it.
    void SizeMayChange();

    std::string text_;
    float fontSize_ = 14.0f;
    Style style_ = Style::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wrap_ = true;
    bool truncate_ = false;
    float lineSpacing_ = 1.0f;
    bool rich_ = true;
    glm::vec4 shadowColor_{0.0f};
    glm::vec2 shadowOffset_{0.0f};

    mutable bool runsValid_ = false;
    mutable std::vector<TextRun> runs_;
    // The markup's pieces as the quads last read them, which the next text's are read against.
    mutable KeptAsciiMarkup pieces_;
    // How many of the text's first bytes are those of the text the pieces were read from.
    mutable std::size_t samePieces_ = 0;
    // The quads made last in the toolkit's build, from those pieces (valid only then).
    mutable FreshOnCopy<TextLineMarks> marks_;
    mutable bool layoutValid_ = false;
    mutable glm::vec2 layoutExtent_{-1.0f};
    mutable TextLayoutResult layout_;
    mutable bool widthValid_ = false;
    mutable float preferredWidth_ = 0.0f;
    // The sizes last given out, per axis once asked for.
    mutable bool widthGiven_ = false;
    mutable bool heightGiven_ = false;
    mutable float givenWidth_ = 0.0f;
    mutable float givenHeight_ = 0.0f;
    FreshOnCopy<std::uint64_t> measureRound_;  // the toolkit's round it is listed in
};

}  // namespace engine
