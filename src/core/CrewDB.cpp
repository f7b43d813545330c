/*
 * Hands out crew names and portraits so that none repeats until its pool is used up. Names live in
 * class-wide lists that fill themselves on first use and need no registry, while portraits belong
 * to the registered instance. Both kinds go through one picking routine that works on indices and
 * a used list. The used portrait lists can be read out and put back whole, which restores what has
 * been taken.
 */
#include "core/CrewDB.h"

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Reset.h"

#include <algorithm>

namespace Korvane {

engine::Ref<CrewDB> CrewDB::instance;
std::vector<std::string> CrewDB::mNameList;
std::vector<int> CrewDB::mUsedList;
std::vector<std::string> CrewDB::fNameList;
std::vector<int> CrewDB::fUsedList;
// Has to be cleared together with the name lists: if it stayed true after they were emptied,
// InitName would return early and leave them empty.
bool CrewDB::nameInit = false;

KORVANE_REGISTER_RESET(CrewDB) {
    CrewDB::instance = nullptr;
    CrewDB::mNameList.clear();
    CrewDB::mUsedList.clear();
    CrewDB::fNameList.clear();
    CrewDB::fUsedList.clear();
    CrewDB::nameInit = false;
}

namespace {

// Saves store indices into these lists: entries are only ever appended, never reordered.
// "Hank Galven" stands twice on purpose.
const char* const kMaleNames[] = {
    "Carl Holtz",       "Marcus Jadin",  "Alex Fisher",    "Nathan Grey",       "David Conner",
    "Marcus Wrynn",     "Jean Warden",   "Han Kenobi",     "Sam Mercer",        "Ben Jensen",
    "James Raynor",     "Nolan Grey",    "Lexi Echkov",    "Chet Veillon",      "Gaston Roche",
    "Neo Walker",       "Lucius Vance",  "Eric Cole",      "Hank Maille",       "Arden Locke",
    "Jon West",         "Dom Nakada",    "Dillon Tian",    "Issac Wyke",        "Dirk Lockley",
    "Hank Galven",      "Arron Berrett", "Hal Darwin",     "Jarred Paulsen",    "Hank Galven",
    "Willian Flanigan", "Galen Storm",   "Stefan Volante", "Willian Castillon", "Shad Zahra",
    "Harlan Ocano",     "Leif Arleth",   "Arlen Ryen",     "Donovan Mattix",    "Wes Takach",
    "David Webb",
};

// Used lists hold positions in this array as well, so it follows the same append-only rule.
const char* const kFemaleNames[] = {
    "Triss Wynter",    "Viola Reid",     "Lana Frost",   "Tayna Holtz",  "Ai Maeko",
    "Allyn Waring",    "Leia Wyse",      "Dia Malik",    "Lillie Croft", "Avril Reade",
    "Camila Kinton",   "Asley Maille",   "Ellena Dowe",  "Makeda Leath", "Phoebe Mattix",
    "Maryln Verrill",  "Annelle Croyle", "Cyrstal Ryen", "Keira Reade",  "Annelle Yueh",
    "Calista Wildner", "Eve Belmont",    "Sabine Hunt",  "Triss Kiani",  "Katerine Rosek",
    "Ai Verrill",      "Shenna Croft",   "April Wolf",   "Faith Solo",   "Jaina Hartjen",
    "Yuki Ryant",      "Amira Ripley",   "Jane Sarratt", "Vicky Vance",  "Emily Grey",
    "Regina Lawson",   "Sue Conner",     "Xiao Lee",     "Luan Koay",    "Kate Mars",
    "Sara Mann",       "Anna Ray",       "Hanna Stark",
};

}  // namespace

void CrewDB::Init() {
    instance = this;
    InitName();
}

// Called by Init and by both name getters, so whichever comes first fills the lists and later
// calls do nothing.
void CrewDB::InitName() {
    if (nameInit) return;
    nameInit = true;
    mNameList.insert(mNameList.end(), std::begin(kMaleNames), std::end(kMaleNames));
    fNameList.insert(fNameList.end(), std::begin(kFemaleNames), std::end(kFemaleNames));
}

// Collects the free indices below count, picks one and records it in the caller's list. With count
// 3 and used {0, 2} the one candidate is 1, and used becomes {0, 2, 1}. Entries outside the range
// do no harm, as they match no index. Because positions are tracked and not text, a name that
// stands twice can be given to two members.
int CrewDB::HandOut(int count, std::vector<int>& used) {
    // An empty pool gives -1, which the portrait getters turn into 0.
    if (count <= 0) return -1;
    std::vector<int> candidates;
    for (int i = 0; i < count; ++i)
        if (std::find(used.begin(), used.end(), i) == used.end()) candidates.push_back(i);
    if (candidates.empty()) {
        // Everything of this kind is in use (members lost and replaced over a long campaign):
        // reuse an entry; it is already on the used list.
        return engine::Random::Range(0, count);
    }
    // The random number is a place among the candidates, so it has to be translated back into an
    // index of the full list.
    const int pick = candidates[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<std::int32_t>(candidates.size())))];
    used.push_back(pick);
    return pick;
}

// Here and in the two portrait functions that take a sex, 0 means male and any other value female.
std::string CrewDB::GetRandomName(int sex) {
    return sex == 0 ? GetMaleRandomName() : GetFemaleRandomName();
}

// Records the choice in a class-wide list, so names stay taken when the registry is replaced,
// until the reset hook runs.
std::string CrewDB::GetMaleRandomName() {
    InitName();
    const int idx = HandOut(static_cast<int>(mNameList.size()), mUsedList);
    return mNameList[static_cast<std::size_t>(idx)];
}

std::string CrewDB::GetFemaleRandomName() {
    InitName();
    const int idx = HandOut(static_cast<int>(fNameList.size()), fUsedList);
    return fNameList[static_cast<std::size_t>(idx)];
}

int CrewDB::GetRandomCrewIcon(int sex) {
    return sex == 0 ? GetRandomMaleCrewIcon() : GetRandomFemaleCrewIcon();
}

// Returns 0 with no registry or no portraits. Nothing is marked as used then, so 0 does not prove
// that a portrait exists; looking it up may still give null.
int CrewDB::GetRandomMaleCrewIcon() {
    CrewDB* db = instance.Get();
    if (!db) return 0;
    return std::max(0, HandOut(static_cast<int>(db->mIconList.size()), db->mUsedIconList));
}

int CrewDB::GetRandomFemaleCrewIcon() {
    CrewDB* db = instance.Get();
    if (!db) return 0;
    return std::max(0, HandOut(static_cast<int>(db->fIconList.size()), db->fUsedIconList));
}

CrewDB::SpritePtr CrewDB::GetCrewIcon(int sex, int idx) {
    return sex == 0 ? GetMaleCrewIcon(idx) : GetFemaleCrewIcon(idx);
}

// A missing registry gives null silently, whereas a bad index is also logged.
CrewDB::SpritePtr CrewDB::GetMaleCrewIcon(int idx) {
    CrewDB* db = instance.Get();
    return db ? IconAt(db->mIconList, idx, "male") : nullptr;
}

CrewDB::SpritePtr CrewDB::GetFemaleCrewIcon(int idx) {
    CrewDB* db = instance.Get();
    return db ? IconAt(db->fIconList, idx, "female") : nullptr;
}

CrewDB::SpritePtr CrewDB::IconAt(const std::vector<SpritePtr>& list, int idx, const char* which) {
    // The index may come from a save file.
    if (idx < 0 || idx >= static_cast<int>(list.size())) {
        engine::Log::Warning(std::string("no ") + which + " crew portrait at index " +
                             std::to_string(idx));
        return nullptr;
    }
    return list[static_cast<std::size_t>(idx)];
}

namespace {
// Stands in for a used list while no registry exists. It is emptied on each call, so nothing put
// into it earlier can show up.
std::vector<int>& NoList() {
    static std::vector<int> none;
    none.clear();
    return none;
}
}  // namespace

// Returns a reference to the live list, which grows with later picks and dies with the registry.
// Copy it to keep a snapshot.
const std::vector<int>& CrewDB::GetMUsedIconList() {
    CrewDB* db = instance.Get();
    return db ? db->mUsedIconList : NoList();
}

// Replaces the whole list and does not merge. Without a registry the list is dropped, so Init has
// to run before saved lists are put back.
void CrewDB::SetMUsedIconList(std::vector<int> list) {
    if (CrewDB* db = instance.Get()) db->mUsedIconList = std::move(list);
}

const std::vector<int>& CrewDB::GetFUsedIconList() {
    CrewDB* db = instance.Get();
    return db ? db->fUsedIconList : NoList();
}

void CrewDB::SetFUsedIconList(std::vector<int> list) {
    if (CrewDB* db = instance.Get()) db->fUsedIconList = std::move(list);
}

}  // namespace Korvane
