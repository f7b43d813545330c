/*
 * Lays out a sector's locations and scatters the floating objects over it. _Generate builds sorted
 * rows, joins them into one list and passes that list through linking, shaking, pushing, centring
 * and pruning; each step changes the locations in place and relies on the one before. Links are
 * kept on both ends, and pushing and pruning count on that. GenerateFloatingItem comes afterwards,
 * because its points of interest keep clear of the locations in wpList. Random draws are made in a
 * fixed sequence throughout, so adding, dropping or reordering one changes what a given seed
 * produces.
 */
#include "starmap/SMGenerator.h"

#include "core/KVMath.h"
#include "core/MainControl.h"
#include "quests/framework/Quest.h"
#include "quests/framework/QuestManager.h"
#include "save/KVSave.h"
#include "starmap/SMControl.h"
#include "starmap/SMFloatingObject.h"
#include "starmap/SMLocation.h"

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Reset.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/LayerMask.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <memory>

namespace Korvane {

engine::Ref<SMGenerator> SMGenerator::instance;
std::vector<std::string> SMGenerator::sectorNameList;
bool SMGenerator::nameListGenerated = false;
std::vector<std::string> SMGenerator::cNameList;
std::vector<float> SMGenerator::cNameOddsList;
bool SMGenerator::cNameInit = false;
std::vector<std::string> SMGenerator::hNameList;
bool SMGenerator::hNameInit = false;

KORVANE_REGISTER_RESET(SMGenerator) {
    SMGenerator::instance = nullptr;
    SMGenerator::sectorNameList.clear();
    SMGenerator::nameListGenerated = false;
    // Both lists and their flag are cleared together: GetCivilianName appends, so clearing the
    // flag alone would enter every name twice.
    SMGenerator::cNameList.clear();
    SMGenerator::cNameOddsList.clear();
    SMGenerator::cNameInit = false;
    SMGenerator::hNameList.clear();
    SMGenerator::hNameInit = false;
}

namespace {
using LocationList = std::vector<engine::Ref<SMLocation>>;

constexpr float kRowSpacing = 6.5f;
constexpr float kRowZ = 7.0f;
constexpr float kSlotLimitX = 20.0f;
constexpr int kMaxSlotSteps = 50;
constexpr float kShake = 3.5f;
constexpr float kShakeLimitZ = 11.0f;
constexpr float kPushDistance = 3.5f;
constexpr float kNarrowAngle = 35.0f;

// The angle between two directions in degrees; 0 when either has no length.
float AngleBetween(const glm::vec3& u, const glm::vec3& v) {
    const float denom = glm::length(u) * glm::length(v);
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the quotient slightly past 1 or -1, where acos gives NaN. PruneOnce would
    // then take two opposite links for a narrow pair, since NaN >= 35 is false.
    const float c = std::clamp(glm::dot(u, v) / denom, -1.0f, 1.0f);
    return glm::degrees(std::acos(c));
}

bool Contains(const LocationList& list, const SMLocation* loc) {
    return std::any_of(list.begin(), list.end(), [loc](const auto& r) { return r == loc; });
}

// Removes the link from both ends, so that the two lists keep agreeing on who is linked to whom.
void Unlink(SMLocation& a, SMLocation& b) {
    auto drop = [](LocationList& list, const SMLocation* gone) {
        list.erase(
            std::remove_if(list.begin(), list.end(), [gone](const auto& r) { return r == gone; }),
            list.end());
    };
    drop(a.neighbourList, &b);
    drop(b.neighbourList, &a);
}

std::shared_ptr<Quest> ActiveQuestOrDefault() {
    if (auto q = QuestManager::GetActiveQuest()) return q;
    // Without a contract the sector takes the plain quest's answers.
    static const std::shared_ptr<Quest> plain = std::make_shared<Quest>();
    return plain;
}
}  // namespace

void SMGenerator::OnCreate() {
    instance = this;
}

std::vector<engine::Ref<SMLocation>> SMGenerator::Generate(std::int32_t horizontalCount,
                                                           std::int32_t verticalCount) {
    SMGenerator* self = instance.Get();
    if (!self) {
        engine::Log::Error("SMGenerator.Generate: no generator in the scene");
        return {};
    }
    return self->_Generate(horizontalCount, verticalCount);
}

// Six middle slots and five in each outer row make 16 slots, of which at most one stays empty.
void SMGenerator::GenerateMap() {
    _Generate(6, 3);
}

std::vector<engine::Ref<SMLocation>> SMGenerator::_Generate(std::int32_t H, std::int32_t V) {
    ClearExisting();
    engine::Log::Info("Generate StarMap   " + std::to_string(H) + "x" + std::to_string(V));
    if (wpTemplateList.empty()) {
        engine::Log::Error("SMGenerator: no location template; the sector stays empty");
        wpList.clear();
        return wpList;
    }
    LocationList middle, upper, lower;

    // The skip counter makes an empty slot likelier the longer none has been left.
    std::int32_t skipCounter = engine::Random::Range(-2, 1);
    std::int32_t skipsDone = 0;
    // 6 x 3 gives 18 * 0.075 = 1.35, so one gap is allowed; 6 x 1 gives 0.45 and none; 10 x 4
    // gives 3, which is cut to 2.
    const std::int32_t maxSkip = std::min(KVMath::RoundHalfEven(static_cast<float>(H * V) * 0.075f),
                                          static_cast<std::int32_t>(2));
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i) names.push_back(GetRandomName());

    // Rows past the third build nothing, though a larger V still raises the number of gaps
    // allowed.
    for (std::int32_t n = 0; n < V; ++n) {
        if (n == 0) {
            BuildRow(H, 0.0f, true, names, skipCounter, skipsDone, maxSkip, middle);
        } else if (n == 1) {
            // With two rows the second one lies above or below the middle at random.
            if (V == 2 && engine::Random::Value() > 0.5f) {
                BuildRow(H - 1, -kRowZ, false, names, skipCounter, skipsDone, maxSkip, lower);
                // The loop's increment then takes n to 3, so the lower row is not built a second
                // time.
                n = 2;
            } else {
                BuildRow(H - 1, kRowZ, false, names, skipCounter, skipsDone, maxSkip, upper);
            }
        } else if (n == 2) {
            BuildRow(H - 1, -kRowZ, false, names, skipCounter, skipsDone, maxSkip, lower);
        }
    }
    if (!middle.empty()) {
        // The row is sorted by x, so these are its leftmost and rightmost locations. A single
        // location gets both marks.
        middle.front()->startPoint = true;
        middle.back()->endPoint = true;
    }

    LocationList result;
    // The order of the rows fixes the numbers given below and the order in which the later steps
    // draw for each location.
    for (LocationList* row : {&middle, &upper, &lower})
        result.insert(result.end(), row->begin(), row->end());
    for (std::size_t i = 0; i < result.size(); ++i) {
        engine::Object& obj = result[i]->GetObject();
        // The number goes in front of the name from BuildRow, so the first middle location becomes
        // "0_Prime", while an outer one, whose name is empty, is just its number.
        obj.SetName(std::to_string(i) + obj.Name());
    }

    // Links are found on the regular lattice, before the shake.
    Link(result);
    Shake(result, H);
    Push(result);
    Centre(result);
    Prune(result);
    wpList = result;
    return wpList;
}

// Fills one row and leaves it sorted by x. The skip counters are passed by reference and run on
// from row to row, so the limit on gaps holds for the whole sector.
void SMGenerator::BuildRow(std::int32_t slots, float z, bool middle,
                           const std::vector<std::string>& names, std::int32_t& skipCounter,
                           std::int32_t& skipsDone, std::int32_t maxSkip, LocationList& row) {
    for (const float x : RowSlots(slots)) {
        // A counter of 0 or less can't leave a gap, 1 gives a 5% chance and 2 gives 10%. As a gap
        // sets the counter to -2, at least three locations are placed before the next one. Once
        // the limit is reached, the first test fails and no number is drawn.
        if (skipsDone < maxSkip &&
            engine::Random::Value() < static_cast<float>(skipCounter) * 0.05f) {
            ++skipsDone;
            skipCounter = -2;
            continue;
        }
        SMLocation* loc = NewLocation({x, 0.0f, z}, middle ? "_Prime" : "", false, 0);
        if (!loc) continue;
        row.emplace_back(loc);
        const std::int32_t nameIdx = engine::Random::Range(0, 3);
        // The number is the counter plus 2: "Sol" at a counter of 1 becomes "Sol 3". It starts
        // again at 0 after a gap, and the sector shares three names, so objName isn't a unique
        // key.
        loc->objName =
            names[static_cast<std::size_t>(nameIdx)] + " " + std::to_string(skipCounter + 2);
        ++skipCounter;
    }
    // Slots are visited from the centre outwards, so the row has to be put in order before its
    // ends are read.
    row = SortList(row);
}

// Six slots give 3.5, -3.5, 10, -10, 16.5, -16.5, and five give 0, 6.5, -6.5, 13, -13.
// Neighbouring rows differ by one slot, so their locations stand staggered. Zero or fewer slots
// give an empty row.
std::vector<float> SMGenerator::RowSlots(std::int32_t slots) {
    // An odd row starts with one slot at 0, an even one at +-3.5.
    std::vector<float> xs;
    const bool odd = slots % 2 != 0;
    float s = odd ? 0.0f : 3.5f;
    auto visit = [&](float x) {
        // The size test matters inside a step too, as a pair may have room for only its first
        // half. A slot at 23 is pulled back to 20.
        if (static_cast<std::int32_t>(xs.size()) < slots)
            xs.push_back(std::clamp(x, -kSlotLimitX, kSlotLimitX));
    };
    for (int step = 0; step < kMaxSlotSteps && static_cast<std::int32_t>(xs.size()) < slots;
         ++step) {
        if (odd && step == 0) {
            visit(0.0f);
        } else {
            visit(s);
            visit(-s);
        }
        s += kRowSpacing;
    }
    return xs;
}

// On the lattice, neighbours in a row are 6.5 or 7 apart, and the nearest ones in the next row are
// at most sqrt(3.5 * 3.5 + 7 * 7), about 7.8, away. The radius of 8 takes in both, while the next
// but one in a row is 13 or more away, short of the clamped ends. After the shake these distances
// would no longer hold.
void SMGenerator::Link(const LocationList& list) {
    const std::uint32_t mask = engine::LayerMask::Of(kLocationLayer);
    for (const auto& ref : list) {
        SMLocation* loc = ref.Get();
        if (!loc) continue;
        for (engine::Collider* c :
             engine::Physics::OverlapSphere(loc->GetPos(), kLinkRadius, mask)) {
            // The collider may sit on a child of the location, so the search goes up through the
            // parents. The same location can also turn up through several colliders, which the
            // next test filters out.
            SMLocation* other = c->GetObject().GetComponentInParent<SMLocation>();
            if (!other || other == loc || Contains(loc->neighbourList, other)) continue;
            // Both ends are entered at once, so when the loop reaches the other location, it finds
            // this link already there.
            loc->neighbourList.emplace_back(other);
            other->neighbourList.emplace_back(loc);
        }
    }
}

void SMGenerator::Shake(const LocationList& list, std::int32_t H) {
    // H / 2 is a whole-number division: 5 gives 2 * 6.5 + 3 = 16. A location at 13 shaken by 3.5
    // would reach 16.5 and is held at 16.
    const float limitX = static_cast<float>(H / 2) * kRowSpacing + 3.0f;
    for (const auto& ref : list) {
        const float dx = engine::Random::Range(-kShake, kShake);
        const float dz = engine::Random::Range(-kShake, kShake);
        const glm::vec3 p = ref->GetPos();
        ref->SetPos({std::clamp(p.x + dx, -limitX, limitX), 0.0f,
                     std::clamp(p.z + dz, -kShakeLimitZ, kShakeLimitZ)});
    }
}

// Moves linked locations apart when they stand no more than 3.5 from each other. As links are held
// on both ends, a pair is looked at twice, and the second look catches a pair that other pushes
// have brought together again. Locations without a link are not compared.
void SMGenerator::Push(const LocationList& list) {
    for (const auto& ref : list) {
        SMLocation& loc = *ref;
        for (std::size_t i = 0; i < loc.neighbourList.size(); ++i) {
            SMLocation* other = loc.neighbourList[i].Get();
            if (!other) continue;
            // Positions are read anew for each neighbour, because the previous push may have moved
            // this location.
            const glm::vec3 diff = loc.GetPos() - other->GetPos();
            const float d = glm::length(diff);
            if (d > kPushDistance) continue;
            // Two locations on the same spot part along +x.
            const glm::vec3 u = d > 1e-6f ? diff / d : glm::vec3(1, 0, 0);
            // The push grows from 0 at a distance of 3.5 to 5 at 0. At 1.75 it is 2.5, and even
            // the smallest factors leave the pair 1.75 + 2.5 * (0.75 + 0.5) = 4.875 apart.
            const float p = (kPushDistance - d) * 5.0f / kPushDistance;
            const float a = engine::Random::Range(0.75f, 1.25f);
            loc.SetPos(loc.GetPos() + u * p * a);
            const float b = engine::Random::Range(0.5f, 1.25f);
            other->SetPos(other->GetPos() - u * p * b);
        }
    }
}

// Moves the average position to the origin. All locations shift by the same amount, so distances
// and angles stay, but the limits set by Shake may no longer hold exactly.
void SMGenerator::Centre(const LocationList& list) {
    if (list.empty()) return;
    glm::vec3 sum(0.0f);
    for (const auto& ref : list) sum += ref->GetPos();
    const glm::vec3 mean = sum / static_cast<float>(list.size());
    for (const auto& ref : list) ref->SetPos(ref->GetPos() - mean);
}

void SMGenerator::Prune(const LocationList& list) {
    // A location is looked at again after every cut, until a pass cuts nothing: cuts only
    // take links away, so what an earlier location was left with stays settled.
    for (const auto& ref : list)
        while (PruneOnce(*ref)) {
        }
}

// Looks for two links that leave loc less than 35 degrees apart and cuts one, the longer if
// possible. With neighbours at (6, 0, 0) and (6, 0, 3) from loc, the angle is about 26.6 degrees
// and the second link, 6.7 long, goes first. Returns true after a cut, so Prune calls again until
// nothing is left to cut.
bool SMGenerator::PruneOnce(SMLocation& loc) {
    auto& nl = loc.neighbourList;
    const glm::vec3 at = loc.GetPos();
    for (std::size_t a = 0; a < nl.size(); ++a) {
        for (std::size_t b = 0; b < nl.size(); ++b) {
            if (b == a) continue;
            SMLocation* na = nl[a].Get();
            SMLocation* nb = nl[b].Get();
            if (!na || !nb) continue;
            const glm::vec3 u = na->GetPos() - at;
            const glm::vec3 v = nb->GetPos() - at;
            if (AngleBetween(u, v) >= kNarrowAngle) continue;
            const float lu = glm::length(u);
            const float lv = glm::length(v);
            // Equal lengths both count as b.
            SMLocation* longer = lu > lv ? na : nb;
            SMLocation* shorter = lu < lv ? na : nb;
            // A cut never takes the far end's last link.
            if (longer->neighbourList.size() >= 2) {
                // The cut shortens the list being walked, so the method returns at once and the
                // search starts over. loc had at least two links here, so it keeps one as well.
                Unlink(loc, *longer);
                return true;
            }
            if (shorter->neighbourList.size() >= 2) {
                Unlink(loc, *shorter);
                return true;
            }
            break;  // neither end can spare its link: the next a
        }
    }
    return false;
}

// Makes a location under the generator from a randomly drawn template. Returns null when there is
// no template to pick, which BuildRow passes over without counting the slot.
SMLocation* SMGenerator::NewLocation(const glm::vec3& pos, const std::string& name,
                                     bool /*primary*/, int /*val*/) {
    const std::int32_t idx =
        engine::Random::Range(0, static_cast<std::int32_t>(wpTemplateList.size()));
    if (idx < 0 || idx >= static_cast<std::int32_t>(wpTemplateList.size())) return nullptr;
    engine::Object& obj =
        engine::Object::Instantiate(wpTemplateList[static_cast<std::size_t>(idx)], &GetTransform());
    obj.SetName(name);
    obj.GetTransform().SetPosition(pos);
    SMLocation* loc = obj.GetComponent<SMLocation>();
    if (!loc) {
        engine::Log::Error("SMGenerator: location template without SMLocation");
        // A template without the component still yields a usable location, so the layout doesn't
        // lose a slot.
        loc = &obj.AddComponent<SMLocation>();
    }
    return loc;
}

std::vector<engine::Ref<SMLocation>> SMGenerator::SortList(LocationList& list) {
    LocationList sorted = std::move(list);
    // A moved-from vector is valid but its content is unspecified, so it is emptied explicitly.
    list.clear();
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a->GetPos().x < b->GetPos().x; });
    return sorted;
}

// Returns the first draw when posList is null. Otherwise it redraws while a listed point is nearer
// than th; starting from 2.5, th reaches about 0 after 25 redraws, and then any point passes. The
// distance asked for is therefore a wish, not a guarantee.
glm::vec3 SMGenerator::GetRandomPos(float limitX, float limitZ,
                                    const std::vector<glm::vec3>* posList, float th) {
    glm::vec3 pos = GenerateNewPos(limitX, limitZ, 0.0f);
    while (posList && TooClose(pos, *posList, th)) {
        pos = GenerateNewPos(limitX, limitZ, 0.0f);
        th -= 0.1f;
    }
    return pos;
}

glm::vec3 SMGenerator::GenerateNewPos(float limitX, float limitZ, float limitY) {
    const float x = engine::Random::Range(-limitX, limitX);
    // y is asked for between x and z even when limitY is 0, as in GetRandomPos; taking this call
    // out could shift the draws that follow.
    const float y = engine::Random::Range(-limitY, limitY);
    const float z = engine::Random::Range(-limitZ, limitZ);
    return {x, y, z};
}

// The comparison is strict, so a point exactly th away is accepted, and with th at 0 or below no
// point is too close.
bool SMGenerator::TooClose(const glm::vec3& pos, const std::vector<glm::vec3>& posList, float th) {
    return std::any_of(posList.begin(), posList.end(),
                       [&](const glm::vec3& p) { return glm::distance(pos, p) < th; });
}

// Picks a name evenly by index and puts "New " before it half of the time. A name entered twice in
// the table, such as "Hydrae", comes up twice as often, and a change in the table's length or
// order changes the names a seed gives.
std::string SMGenerator::GetRandomName() {
    if (!nameListGenerated) {
        // clang-format off
        sectorNameList = {
            "Orion", "Magellan", "Polaris", "Sol", "Gemini", "Voltan", "Mari", "Rhea", "Krabe",
            "Voge", "Tiberius", "Andromedae ", "Alecto", "Irra", "Arien", "Eden", "Xeta",
            "Triton", "Gaia", "Astarte", "Ashima", "Hydrae", "Vesta", "Oceanus", "Aquilae",
            "Vida", "Zion", "Vulcan", "Lyrae", "Yavanna", "Tian-Men", "Phaeton", "Vishakha",
            "Alcyone", "Vorti", "Adonis", "Alantis", "Chang-er", "Achthonian", "Velorum",
            "Geminorum", "Perseus", "Ceti", "Pannotia", "He-Xian-Gu", "Felis", "Hydrae",
            "Arietis", "Herli", "Omega", "Helix", "Vox"};
        // clang-format on
        nameListGenerated = true;
    }
    // The index is drawn before the prefix.
    const std::int32_t idx =
        engine::Random::Range(0, static_cast<std::int32_t>(sectorNameList.size()));
    const std::string& name = sectorNameList[static_cast<std::size_t>(idx)];
    return engine::Random::Value() < 0.5f ? "New " + name : name;
}

// The two lists run in parallel: the index drawn from the weights picks the name, so they must be
// filled in the same order. The weights add up to 4 * 8 + 13 * 1 = 45, of which the four convoys
// hold 32.
std::string SMGenerator::GetCivilianName() {
    if (!cNameInit) {
        struct Row {
            const char* name;
            float weight;
        };
        // clang-format off
        static const Row rows[] = {
            {"Federation Convoy", 8},           {"Civillian Convoy", 8},
            {"Merchant Convoy", 8},             {"Mining Convoy", 8},
            {"Kara Corp. Freighter", 1},        {"HDI Defense Freighter", 1},
            {"ProtoSys Security Freighter", 1}, {"Taka Genetics Freighter", 1},
            {"Psi Cybernetics Freighter", 1},   {"Wu-Xian Biotics Freighter", 1},
            {"ExaMine Inc. Freighter", 1},      {"NewLink Inc. Freighter", 1},
            {"Ovanov Corp. Freighter", 1},      {"Kuda Industries Freighter", 1},
            {"Nova Industries Freighter", 1},   {"Omega Tech Freighter", 1},
            {"Terra Engineering Freighter", 1}};
        // clang-format on
        for (const Row& r : rows) {
            cNameList.emplace_back(r.name);
            cNameOddsList.push_back(r.weight);
        }
        cNameInit = true;
    }
    const std::int32_t idx = MainControl::GetOption(cNameOddsList);
    // A negative index means that no option was picked, and the first name stands in.
    return idx >= 0 ? cNameList[static_cast<std::size_t>(idx)] : cNameList.front();
}

std::string SMGenerator::GetHostileName() {
    if (!hNameInit) {
        hNameList = {"wanted fugitive", "pirate", "bandit", "Rogue Mercenaries"};
        hNameInit = true;
    }
    // The upper bound is exclusive and must match the table's four entries; a fifth name would not
    // be drawn until it is raised.
    return hNameList[static_cast<std::size_t>(engine::Random::Range(0, 4))];
}

void SMGenerator::ClearExisting() {
    for (const auto& ref : wpList)
        if (SMLocation* loc = ref.Get()) engine::Object::DestroyNow(&loc->GetObject());
    wpList.clear();
    ClearExistingFloatingItem();
}

void SMGenerator::ClearExistingFloatingItem() {
    SMControl::ClearAllSMObject();
}

SMFloatingObject* SMGenerator::SpawnPOI(const glm::vec3& pos, engine::Transform* parent,
                                        bool init) {
    return SpawnFloatingObject(poiTemplate, pos, parent, init);
}
SMFloatingObject* SMGenerator::SpawnCivilian(const glm::vec3& pos, engine::Transform* parent,
                                             bool init) {
    return SpawnFloatingObject(civillianTemplate, pos, parent, init);
}
SMFloatingObject* SMGenerator::SpawnHostile(const glm::vec3& pos, engine::Transform* parent,
                                            bool init) {
    return SpawnFloatingObject(hostileTemplate, pos, parent, init);
}
SMFloatingObject* SMGenerator::SpawnDistress(const glm::vec3& pos, engine::Transform* parent,
                                             bool init) {
    return SpawnFloatingObject(distressTemplate, pos, parent, init);
}
SMFloatingObject* SMGenerator::SpawnHunter(const glm::vec3& pos, engine::Transform* parent,
                                           bool init) {
    return SpawnFloatingObject(hunterTemplate, pos, parent, init);
}

// Shared by all the Spawn methods. Returns null only when the template is missing, and callers
// stop placing that kind of object then.
SMFloatingObject* SMGenerator::SpawnFloatingObject(const engine::Blueprint& blueprint,
                                                   const glm::vec3& pos, engine::Transform* parent,
                                                   bool init) {
    if (!blueprint) {
        engine::Log::Error("SMGenerator: a floating-object template is missing");
        return nullptr;
    }
    engine::Object& obj = engine::Object::Instantiate(blueprint, parent);
    obj.GetTransform().SetPosition(pos);
    // glm takes w first, so this is the identity rotation and replaces whatever the template had.
    obj.GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
    SMFloatingObject* fo = obj.GetComponent<SMFloatingObject>();
    if (!fo) {
        engine::Log::Error("SMGenerator: floating-object template without SMFloatingObject");
        fo = &obj.AddComponent<SMFloatingObject>();
    }
    // Runs after the object has been placed, so Init already finds it at its final position.
    if (init) fo->Init();
    return fo;
}

// Clears the old objects first, then either loads the saved ones or places points of interest,
// civilians, hostile fleets and distress signals, in that order. The order matters because all of
// them draw from the same random sequence.
engine::Transform* SMGenerator::GenerateFloatingItem(bool firstLaunch) {
    ClearExistingFloatingItem();
    engine::Object& parentObj = engine::Object::Create("FloatingItems");
    engine::Transform* parent = &parentObj.GetTransform();
    const std::shared_ptr<Quest> quest = ActiveQuestOrDefault();
    std::vector<engine::Ref<SMFloatingObject>> pois, civs, hostiles, distress;

    // Only the first launch of a game that isn't new takes this way. It returns before any count
    // is asked for and before the four lists are handed over below.
    if (!MainControl::IsNewGame() && firstLaunch) {
        KVSave::LoadSMFObj(parent);
        return parent;
    }

    // The contract is asked for each count anew before (or after) every placement, so a
    // count that it draws stops at the first answer not above the number placed.
    if (quest->GetPOICount() > 0) {
        // Starts with the locations and grows with each placed point, so points of interest keep
        // away from both. A sector without locations leaves only the points themselves to avoid.
        std::vector<glm::vec3> posList;
        for (const auto& loc : wpList) posList.push_back(loc->GetPos());
        std::int32_t placed = 0;
        // The count is asked again before each placement, so answers of 2 and then 0 place nothing
        // at all.
        while (placed < quest->GetPOICount()) {
            const glm::vec3 pos = GetRandomPos(15.0f, 10.0f, &posList, 2.5f);
            SMFloatingObject* obj = SpawnPOI(pos, parent, true);
            if (!obj) break;
            pois.emplace_back(obj);
            ++placed;
            obj->GetObject().SetName(obj->GetObject().Name() + std::to_string(placed));
            obj->objName = "point of interest";
            posList.push_back(pos);
        }
    }
    // Places one kind of object. Once the first count is above 0, at least one placement is tried,
    // as the count is asked again only afterwards: answers of 2 and then 1 stop after one object.
    // The count, spawn, name and after arguments hold what differs between the kinds.
    auto scatter = [&](std::int32_t first, auto count, auto spawn, auto name,
                       std::vector<engine::Ref<SMFloatingObject>>& list, auto after) {
        if (first <= 0) return;
        std::int32_t placed = 0;
        do {
            // No list is passed, so these objects may land close to locations or to each other.
            const glm::vec3 pos = GetRandomPos(15.0f, 10.0f, nullptr, 2.5f);
            SMFloatingObject* obj = (this->*spawn)(pos, parent, true);
            if (!obj) return;
            list.emplace_back(obj);
            ++placed;
            obj->GetObject().SetName(obj->GetObject().Name() + std::to_string(placed));
            obj->objName = name();
            after(*obj, placed);
        } while (placed < count());
    };
    auto nothing = [](SMFloatingObject&, std::int32_t) {};
    scatter(
        quest->GetCivilianCount(), [&] { return quest->GetCivilianCount(); },
        &SMGenerator::SpawnCivilian, [] { return GetCivilianName(); }, civs, nothing);
    scatter(
        quest->GetHostileCount(), [&] { return quest->GetHostileCount(); },
        &SMGenerator::SpawnHostile, [] { return GetHostileName(); }, hostiles,
        [](SMFloatingObject& fleet, std::int32_t placed) {
            // Four fleets in ten are made hostile here on average; the others keep the value they
            // were spawned with.
            if (engine::Random::Value() < 0.4f) fleet.hostileToPlayer = true;
            // Only the first fleet comes back after a defeat.
            fleet.enableReset = placed == 1;
            // Called last, when hostileToPlayer and enableReset already have their values.
            fleet.SetupFacIndex();
        });
    scatter(
        quest->GetDistressCount(), [&] { return quest->GetDistressCount(); },
        &SMGenerator::SpawnDistress, [] { return std::string("distress signal"); }, distress,
        nothing);

    // The lists are handed over even when empty, so that SMControl gets this sector's set for each
    // kind.
    SMControl::SetPoiList(pois);
    SMControl::SetCivillianList(civs);
    SMControl::SetHostileList(hostiles);
    SMControl::SetDistressList(distress);
    return parent;
}

}  // namespace Korvane
