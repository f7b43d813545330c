#include "platform/ui/UiSystem.h"

#include "platform/Digest.h"
#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Graphics.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"
#include "platform/sdl/GlContext.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutSource.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiRenderer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <utility>

namespace engine {

namespace {

// A component as it was when its element was sorted: the same pointer, type and life mean the
// element's roles still hold.
struct Part {
    const Component* component = nullptr;
    const std::type_info* type = nullptr;
    LifeToken life;
};

// An active object below a canvas (the canvas's own object first), in walk order, with its
// components by role.
struct Node {
    const Object* object = nullptr;
    LifeToken life;
    int parent = -1;        // the parent's node; -1 for the canvas's object
    bool inLayout = false;  // it and every object up to the canvas have a rectangle
    std::vector<Part> parts;
    RectTransform* rect = nullptr;
    std::vector<CanvasGroup*> groups;
    std::vector<Graphic*> graphics;
    std::vector<RectMask*> masks;
    std::vector<std::pair<Component*, LayoutSource*>> sources;
    std::vector<std::pair<Component*, LayoutController*>> controllers;  // self controllers first
};

// What the walk from the root down knows of an element.
struct Placed {
    glm::mat4 world{1.0f};
    UiRect local;
    bool hasRect = false;
    float alpha = 1.0f;
    bool raycasts = true;
    std::optional<UiRect> clip;
};

// The counts of every change the layout reads, all moving with each change and never reset.
struct LayoutInputs {
    std::uint64_t tree = 0, rects = 0, transforms = 0, settings = 0;
    bool operator==(const LayoutInputs&) const = default;
};

// A canvas's elements and quads, kept from frame to frame.
struct CanvasCache {
    std::uint64_t id = 0;
    std::vector<Node> nodes;
    std::vector<Placed> placed;
    std::vector<UiLayoutNode> layout;
    UiMesh mesh;
    UiMesh next;                       // the quads being made, after which the two swap
    std::vector<std::uint64_t> drawn;  // the stamps of the graphics' quads in the mesh, in order
    std::vector<std::uint64_t> drawing;
    // This frame's graphics, in order, with the span of their quads in the quads being made.
    std::vector<std::pair<const Graphic*, Graphic::QuadsPlace>> parts;
    std::uint64_t stamp = 0;       // of the quads in `mesh`, and their build
    std::uint64_t treeSeen = 0;    // the object trees' count of changes at the last refresh
    std::uint64_t shape = 0;       // moves whenever a refresh found other elements or parents
    std::uint64_t layoutSeen = 0;  // the same when the layout's list was made
    LayoutInputs laidOut;          // what the layout reads, as it stood before the last pass
};

struct Entry {
    Ref<Canvas> canvas;
    std::uint64_t order;
    std::shared_ptr<CanvasCache> cache;
};

struct State {
    std::vector<Entry> canvases;
    std::uint64_t nextOrder = 0;
    std::int64_t inputFrame = -1;
    bool joined = false;
    int walking = 0;  // walks in progress (a visit that walks again gets a cache of its own)
    std::size_t canvasRebuilds = 0;
    std::size_t layoutPasses = 0;
    std::size_t treeWalks = 0;
    std::vector<Ref<const Text>> toMeasure;  // texts to measure before the next layout
    std::vector<Ref<const Text>> measuring;  // the list being measured, kept for its storage
};

// The round of texts to measure; moves on with every list taken and every fresh start, so a
// text listed before either is listed again.
std::uint64_t measureRound = 1;

// Asked for on every step of the frame: in line, a check of the guard and no call.
[[gnu::always_inline]] inline State& S() {
    static State s;
    return s;
}

std::uint64_t NextId() {
    static std::uint64_t id = 0;  // never reset: the renderer keys its buffers by it
    return ++id;
}

bool Matches(const Node& n, const Object& o) {
    if (n.object != &o || n.life.expired()) return false;
    const auto& components = o.Components();
    if (components.size() != n.parts.size()) return false;
    for (std::size_t i = 0; i < components.size(); ++i) {
        const Part& p = n.parts[i];
        const Component* c = components[i].get();
        if (p.component != c || p.type != &typeid(*c) || p.life.expired()) return false;
    }
    return true;
}

// The roles a type of component plays, each as the distance from the component to the base
// that plays it (none when it plays none): a cast to a base lands at the same distance into
// every object of one most-derived type, so the casts are made once per type.
struct Roles {
    static constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
    std::ptrdiff_t rect = kNone, group = kNone, graphic = kNone, mask = kNone, source = kNone,
                   controller = kNone;
};

template <class T>
std::ptrdiff_t DistanceTo(Component* c) {
    T* base = dynamic_cast<T*>(c);
    return base ? reinterpret_cast<char*>(base) - reinterpret_cast<char*>(c) : Roles::kNone;
}

template <class T>
T* As(Component* c, std::ptrdiff_t distance) {
    return distance == Roles::kNone ? nullptr
                                    : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + distance);
}

const Roles& RolesOf(Component* c, const std::type_info& type) {
    // Facts of the program's types, never stale: kept across fresh starts.
    static std::unordered_map<const std::type_info*, Roles> known;
    const auto found = known.find(&type);
    if (found != known.end()) return found->second;
    Roles r;
    r.rect = DistanceTo<RectTransform>(c);
    r.group = DistanceTo<CanvasGroup>(c);
    r.graphic = DistanceTo<Graphic>(c);
    r.mask = DistanceTo<RectMask>(c);
    r.source = DistanceTo<LayoutSource>(c);
    r.controller = DistanceTo<LayoutController>(c);
    return known.emplace(&type, r).first->second;
}

void Sort(Node& n, const Object& o) {
    n.object = &o;
    n.life = o.Life();
    n.parts.clear();
    n.rect = nullptr;
    n.groups.clear();
    n.graphics.clear();
    n.masks.clear();
    n.sources.clear();
    n.controllers.clear();
    std::vector<std::pair<Component*, LayoutController*>> others;
    for (const auto& owned : o.Components()) {
        Component* c = owned.get();
        const std::type_info& type = typeid(*c);
        n.parts.push_back(Part{c, &type, c->Life()});
        if (c->Life().expired()) continue;
        const Roles& roles = RolesOf(c, type);
        if (auto* r = As<RectTransform>(c, roles.rect); r && !n.rect) n.rect = r;
        if (auto* g = As<CanvasGroup>(c, roles.group)) n.groups.push_back(g);
        if (auto* g = As<Graphic>(c, roles.graphic)) n.graphics.push_back(g);
        if (auto* m = As<RectMask>(c, roles.mask)) n.masks.push_back(m);
        if (auto* s = As<LayoutSource>(c, roles.source)) n.sources.emplace_back(c, s);
        if (auto* l = As<LayoutController>(c, roles.controller))
            (l->IsSelfController() ? n.controllers : others).emplace_back(c, l);
    }
    n.controllers.insert(n.controllers.end(), others.begin(), others.end());
}

void Visit(const Object& o, int parent, bool parentInLayout, std::vector<Node>& nodes,
           std::size_t& count, bool& changed) {
    if (!o.ActiveSelf()) return;
    const std::size_t index = count++;
    if (index == nodes.size()) nodes.emplace_back();
    if (!Matches(nodes[index], o)) {
        Sort(nodes[index], o);
        changed = true;
    }
    if (nodes[index].parent != parent) changed = true;
    nodes[index].parent = parent;
    const bool inLayout = parentInLayout && nodes[index].rect;
    nodes[index].inLayout = inLayout;
    const Transform& t = o.GetTransform();
    t.WatchTree();
    for (int i = 0; i < t.ChildCount(); ++i)
        Visit(t.Child(i)->GetObject(), static_cast<int>(index), inLayout, nodes, count, changed);
}

// Brings the canvas's elements in step with its live tree. While no change that a walk could see
// (Object::WatchedTreeChanges) came since the last refresh, the elements found then still
// stand: changes to the trees outside the interface, however many, leave them. Every element's
// transform and the canvas's parents are watched, so that a kept hit test sees them move; the
// elements themselves also for changes to their trees.
void Refresh(const Canvas& canvas, CanvasCache& cache) {
    if (cache.treeSeen == Object::WatchedTreeChanges()) return;
    for (const Transform* t = canvas.GetTransform().Parent(); t; t = t->Parent()) t->Watch();
    ++S().treeWalks;
    std::size_t count = 0;
    bool changed = false;
    Visit(canvas.GetObject(), -1, true, cache.nodes, count, changed);
    if (changed || count != cache.nodes.size()) ++cache.shape;
    cache.nodes.resize(count);
    cache.treeSeen = Object::WatchedTreeChanges();
}

// The bounds on screen of a rectangle placed by a world matrix.
UiRect ScreenBounds(const glm::mat4& m, const UiRect& r) {
    const glm::vec2 lo = r.Min(), hi = r.Max();
    glm::vec2 min(0.0f), max(0.0f);
    bool first = true;
    for (const glm::vec2 p : {lo, glm::vec2(lo.x, hi.y), hi, glm::vec2(hi.x, lo.y)}) {
        const glm::vec2 s(m * glm::vec4(p, 0.0f, 1.0f));
        min = first ? s : glm::min(min, s);
        max = first ? s : glm::max(max, s);
        first = false;
    }
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

// Walks the elements from the root down: brings every rectangle in step with its parent's size
// and places it on screen, cascades the groups and masks, and hands each enabled graphic on.
template <class Fn>
void Walk(CanvasCache& cache, Fn&& visit) {
    cache.placed.resize(cache.nodes.size());
    for (std::size_t i = 0; i < cache.nodes.size(); ++i) {
        const Node& n = cache.nodes[i];
        Placed& me = cache.placed[i];
        if (n.parent < 0) {
            if (n.rect) n.rect->RefreshSelf();
            me.local = n.rect ? n.rect->LocalRect() : UiRect{};
            me.alpha = 1.0f;
            me.raycasts = true;
            me.clip.reset();
        } else {
            const Placed& up = cache.placed[static_cast<std::size_t>(n.parent)];
            if (n.rect) {
                n.rect->RefreshSelf(up.hasRect ? &up.local : nullptr);
                me.local = n.rect->LocalRectIn(up.hasRect ? up.local.Size() : glm::vec2(0.0f));
            } else {
                me.local = UiRect{};
            }
            me.alpha = up.alpha;
            me.raycasts = up.raycasts;
            me.clip = up.clip;
        }
        // After the rectangle's refresh, which may move the transform; kept by the transform.
        me.world = n.object->GetTransform().WorldMatrix();
        me.hasRect = n.rect != nullptr;
        for (CanvasGroup* g : n.groups) {
            if (!g->IsEnabled()) continue;
            if (g->IgnoreParentGroups()) {
                me.alpha = g->Alpha();
                me.raycasts = g->BlocksRaycasts();
            } else {
                me.alpha *= g->Alpha();
                me.raycasts = me.raycasts && g->BlocksRaycasts();
            }
        }
        for (Graphic* g : n.graphics)
            if (g->IsEnabled()) visit(*g, me);
        for (RectMask* m : n.masks) {
            if (!m->IsEnabled() || !n.rect) continue;
            const UiRect b = ScreenBounds(me.world, me.local);
            if (!me.clip) {
                me.clip = b;
            } else {
                const glm::vec2 lo = glm::max(me.clip->Min(), b.Min());
                const glm::vec2 hi = glm::max(lo, glm::min(me.clip->Max(), b.Max()));
                me.clip = UiRect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
            }
        }
    }
}

// The live canvases with their caches, in drawing order, in a list kept for the next call:
// a visit may unregister a canvas or walk again, so each call in progress has a list of its
// own, made again from the registered canvases.
class Live {
public:
    Live() : list_(Take()) {
        for (const Entry& e : S().canvases)
            if (e.canvas && e.canvas->IsActiveAndEnabled()) list_.push_back(e);
        // Few canvases, nearly always in order already: a stable insertion, with no buffer.
        const auto before = [](const Entry& a, const Entry& b) {
            if (a.canvas->SortingOrder() != b.canvas->SortingOrder())
                return a.canvas->SortingOrder() < b.canvas->SortingOrder();
            return a.order < b.order;
        };
        for (std::size_t i = 1; i < list_.size(); ++i)
            for (std::size_t j = i; j > 0 && before(list_[j], list_[j - 1]); --j)
                std::swap(list_[j], list_[j - 1]);
    }
    ~Live() {
        list_.clear();
        Spare().push_back(std::move(list_));
    }
    Live(const Live&) = delete;
    Live& operator=(const Live&) = delete;
    std::vector<Entry>::const_iterator begin() const { return list_.begin(); }
    std::vector<Entry>::const_iterator end() const { return list_.end(); }

private:
    static std::vector<std::vector<Entry>>& Spare() {
        static std::vector<std::vector<Entry>> spare;
        return spare;
    }
    static std::vector<Entry> Take() {
        auto& spare = Spare();
        if (spare.empty()) return {};
        std::vector<Entry> list = std::move(spare.back());
        spare.pop_back();
        return list;
    }
    std::vector<Entry> list_;
};

// A canvas's cache for a walk: its own, or a fresh one for a walk inside a walk's visit. The
// entry is one of a live list's, which holds the canvas's cache for as long as the walk runs.
struct WalkScope {
    std::unique_ptr<CanvasCache> fresh;
    CanvasCache* cache;
    explicit WalkScope(const Entry& e)
        : fresh(S().walking > 0 ? std::make_unique<CanvasCache>() : nullptr),
          cache(fresh ? fresh.get() : e.cache.get()) {
        ++S().walking;
        Refresh(*e.canvas, *cache);
    }
    ~WalkScope() { --S().walking; }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;
};

// Makes the canvas's quads again when any of its graphics' quads changed, or which it draws.
// The graphics' quads are kept in the canvas's: those that still hold are copied from the last
// build (in as few copies as they lie together there), the others made straight into the new
// one. While the graphics and their stamps are those of the last build, in order, nothing is
// written: the first that differs starts the new quads with the last build's up to it.
void BuildQuads(CanvasCache& cache) {
    cache.drawing.clear();
    cache.parts.clear();
    UiMesh& next = cache.next;
    const UiMesh& last = cache.mesh;
    bool writing = false;
    std::size_t quads = 0;                     // in the new quads, with the copy pending
    std::size_t copyFirst = 0, copyQuads = 0;  // the last build's quads still to be copied
    const auto flush = [&] {
        next.AppendSlice(last, copyFirst, copyQuads);
        copyQuads = 0;
    };
    Walk(cache, [&](Graphic& g, const Placed& at) {
        if (at.alpha <= 0.0f) return;
        const Graphic::QuadsPlace& place = g.PlacedQuads();
        const bool kept = cache.stamp != 0 && place.build == cache.stamp &&
                          g.QuadsHold(at.alpha, at.clip, at.world, at.local);
        const std::size_t k = cache.drawing.size();
        if (!writing) {
            if (kept && k < cache.drawn.size() && cache.drawn[k] == g.QuadsStamp()) {
                cache.drawing.push_back(g.QuadsStamp());
                cache.parts.emplace_back(&g, place);
                quads = place.firstQuad + place.quadCount;
                return;
            }
            writing = true;
            next.Clear();
            copyFirst = 0;
            copyQuads = quads;
        }
        Graphic::QuadsPlace placed{0, quads, 0};
        if (kept) {
            if (copyQuads > 0 && copyFirst + copyQuads != place.firstQuad) flush();
            if (copyQuads == 0) copyFirst = place.firstQuad;
            copyQuads += place.quadCount;
            placed.quadCount = place.quadCount;
        } else {
            flush();
            // The graphic's quads of the last build, while they are in `last`.
            const bool inLast = cache.stamp != 0 && place.build == cache.stamp;
            next.SetEarlier({inLast ? last.Vertices().data() + place.firstQuad * 4 : nullptr,
                             inLast ? place.quadCount : 0, &g});
            g.MakeQuads(next, at.alpha, at.clip, at.world, at.local);
            next.SetEarlier({});
            placed.quadCount = next.QuadCount() - quads;
        }
        quads += placed.quadCount;
        cache.drawing.push_back(g.QuadsStamp());
        cache.parts.emplace_back(&g, placed);
    });
    if (!writing) {
        if (cache.drawing.size() == cache.drawn.size() && cache.stamp != 0) return;
        // Graphics gone from the end: the last build's quads of those before them.
        next.Clear();
        copyFirst = 0;
        copyQuads = quads;
    }
    flush();
    std::swap(cache.mesh, cache.next);
    std::swap(cache.drawn, cache.drawing);
    cache.stamp = NextId();
    for (auto& [g, place] : cache.parts) {
        place.build = cache.stamp;
        g->SetPlacedQuads(place);
    }
    ++S().canvasRebuilds;
}

// The elements that lay out or are laid out, with their enabled parts, in the tree's order.
void MakeLayoutList(CanvasCache& cache) {
    std::size_t count = 0;
    for (const Node& n : cache.nodes) {
        if (!n.inLayout || (n.sources.empty() && n.controllers.empty())) continue;
        if (count == cache.layout.size()) cache.layout.emplace_back();
        UiLayoutNode& l = cache.layout[count++];
        l.sources.clear();
        l.controllers.clear();
        for (const auto& [c, source] : n.sources)
            if (c->IsEnabled()) l.sources.push_back(source);
        for (const auto& [c, controller] : n.controllers)
            if (c->IsEnabled()) l.controllers.push_back(controller);
    }
    cache.layout.resize(count);
    cache.layoutSeen = cache.treeSeen;
}

// Joins the toolkit to the engine's input and drawing (their state starts over with every
// fresh program, as this one's does).
void Join(State& s) {
    if (s.joined) return;
    s.joined = true;
    Graphics::AddOverlayPass([] { UiSystem::DrawOverlay(); }, UiSystem::kOverlayOrder,
                             [] { return UiSystem::OverlayDigest(); });
    Input::SetOverUIQuery(
        [](int, const glm::vec2& position) { return EventSystem::WasOverUI(position); });
}

// Measures the texts changed since the last layout whose sizes the layout had asked for: a
// size that differs from the one the layout was given counts as a layout change. The height's
// measure is the text's layout in its rectangle, which its quads then take as they are.
void MeasureChangedTexts() {
    State& s = S();
    if (s.toMeasure.empty()) return;
    ++measureRound;
    std::swap(s.toMeasure, s.measuring);
    bool changed = false;
    for (const Ref<const Text>& ref : s.measuring)
        if (const Text* text = ref.Get(); text && !text->MeasuredSizeHolds()) changed = true;
    s.measuring.clear();
    if (changed) UiSystem::NoteLayoutChange();
}

}  // namespace

KORVANE_REGISTER_RESET(UiSystem) {
    S() = State{};
    ++measureRound;
}

void UiSystem::Register(Canvas& canvas) {
    State& s = S();
    Join(s);
    for (const Entry& e : s.canvases)
        if (e.canvas == &canvas) return;
    NoteChange();
    auto cache = std::make_shared<CanvasCache>();
    cache->id = NextId();
    s.canvases.push_back(Entry{Ref<Canvas>(&canvas), s.nextOrder++, std::move(cache)});
}

void UiSystem::Unregister(Canvas& canvas) {
    NoteChange();
    auto& list = S().canvases;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Entry& e) { return !e.canvas || e.canvas == &canvas; }),
               list.end());
}

std::vector<Canvas*> UiSystem::Canvases() {
    std::vector<Canvas*> out;
    for (const Entry& e : Live{}) out.push_back(e.canvas.Get());
    return out;
}

glm::vec2 UiSystem::ScreenSize() {
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

void UiSystem::BeginFrame() {
    State& s = S();
    if (s.inputFrame == Time::FrameCount()) return;
    s.inputFrame = Time::FrameCount();
    EventSystem::Tick();
}

void UiSystem::DrawOverlay() {
    LayoutNow();
    if (GlContext::Drawing()) UiRenderer::DrawFrame();
}

std::uint64_t UiSystem::OverlayDigest() {
    LayoutNow();
    static std::vector<UiCanvasQuads> canvases;
    BuildCanvases(canvases);
    Digest d;
    d.Add(ScreenSize());
    for (const UiCanvasQuads& c : canvases) {
        // A canvas's stamp moves whenever its quads change; the textures they show may change
        // their pixels under them.
        d.Add(c.canvas);
        d.Add(c.stamp);
        for (const UiBatch& b : c.mesh->Batches())
            if (b.texture) b.texture->AddTo(d);
    }
    return d.value;
}

void UiSystem::LayoutNow() {
    MeasureChangedTexts();
    const glm::vec2 screen = ScreenSize();
    for (const Entry& e : Live{}) {
        e.canvas->Fit(screen);
        WalkScope scope(e);
        CanvasCache& cache = *scope.cache;
        if (cache.layoutSeen != cache.treeSeen) MakeLayoutList(cache);
        // Taken after the fit and before the pass: a pass that changes anything moves a count,
        // so the next frame lays out again, until a pass changes nothing.
        const LayoutInputs now{Object::WatchedTreeChanges(), Changes(), Transform::WatchedChanges(),
                               layoutChanges_};
        if (cache.laidOut == now) continue;
        cache.laidOut = now;
        UiLayout::Run(cache.layout);
        ++S().layoutPasses;
    }
}

std::size_t UiSystem::LayoutPassCount() {
    return S().layoutPasses;
}

std::size_t UiSystem::TreeWalkCount() {
    return S().treeWalks;
}

void UiSystem::MeasureBeforeLayout(const Text& text) {
    S().toMeasure.emplace_back(&text);
}

std::uint64_t UiSystem::MeasureRound() {
    return measureRound;
}

void UiSystem::ForEachGraphic(const std::function<void(const UiVisit&)>& visit) {
    for (const Entry& e : Live{}) {
        WalkScope scope(e);
        Walk(*scope.cache, [&](Graphic& g, const Placed& at) {
            visit(UiVisit{g, at.alpha, at.raycasts, at.clip, at.hasRect ? &at.local : nullptr});
        });
    }
}

void UiSystem::BuildMesh(UiMesh& mesh) {
    mesh.Clear();
    std::vector<UiCanvasQuads> canvases;
    BuildCanvases(canvases);
    for (const UiCanvasQuads& c : canvases) mesh.Append(*c.mesh);
}

void UiSystem::BuildCanvases(std::vector<UiCanvasQuads>& out) {
    out.clear();
    for (const Entry& e : Live{}) {
        WalkScope scope(e);
        BuildQuads(*scope.cache);
        // A walk inside a walk's visit has a cache that ends with it: its quads go with it.
        if (scope.cache != e.cache.get()) continue;
        out.push_back(UiCanvasQuads{e.cache->id, e.cache->stamp, &e.cache->mesh});
    }
}

bool UiSystem::HitShape(std::vector<std::uint64_t>& out) {
    out.clear();
    if (S().walking > 0) return false;
    for (const Entry& e : Live{}) {
        WalkScope scope(e);
        out.push_back(e.cache->id);
        out.push_back(e.cache->shape);
        // The flags of each element's groups, graphics and masks, a bit each, in walk order.
        std::uint64_t bits = 0;
        int used = 0;
        const auto add = [&](bool on) {
            bits = bits << 1 | (on ? 1u : 0u);
            if (++used < 64) return;
            out.push_back(bits);
            bits = 0;
            used = 0;
        };
        for (const Node& n : e.cache->nodes) {
            for (const CanvasGroup* g : n.groups) add(g->IsEnabled());
            for (const Graphic* g : n.graphics) add(g->IsEnabled());
            for (const RectMask* m : n.masks) add(m->IsEnabled());
        }
        out.push_back(bits);
    }
    return true;
}

std::size_t UiSystem::CanvasRebuildCount() {
    return S().canvasRebuilds;
}

}  // namespace engine
