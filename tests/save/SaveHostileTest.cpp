/*
 * Feeds generated slot streams from memory to the record decoder and checks the counters it hands
 * back. Each test builds its bytes, either hostile ones or a serialised full record, and passes
 * them through one shared helper. It then holds the probes or the charged memory against a limit,
 * so results don't depend on the machine's speed.
 */
#include "platform/nrbf/NrbfCodec.h"
#include "save/SaveLoad.h"
#include "support/HostileSlots.h"
#include "support/KorvaneTest.h"
#include "support/SaveRecords.h"

#include <string>
#include <vector>

using namespace Korvane;
using engine::NrbfCodec;
using engine::NrbfReadStats;

// Slot files made to cost the reader as much as they can: what it may spend is counted (the
// id table's probes, the memory charged), never timed.
class SaveHostileTest : public KorvaneTest {
protected:
    // Decodes into a throwaway record, so only the verdict, the counters and the refusal text come
    // out. Callers pass a fresh `stats` and `why` for each stream, which keeps one case's counts
    // out of the next.
    static bool Read(const std::vector<std::uint8_t>& bytes, NrbfReadStats& stats,
                     std::string& why) {
        KVSaveData record(false);
        return NrbfCodec::Read(bytes, record, why, &stats);
    }
};

TEST_F(SaveHostileTest, IdsChosenToCollideCostNoMoreThanOrdinaryOnes) {
    using HostileSlots::Ids;
    for (const Ids ids : {Ids::Ordinary, Ids::PrimeBuckets, Ids::PowerOfTwo}) {
        const std::vector<std::uint8_t> bytes = HostileSlots::ManyStrings(2 << 20, ids);
        NrbfReadStats stats;
        std::string why;
        ASSERT_TRUE(Read(bytes, stats, why)) << why;
        // 65,000 objects, each inserted once and most looked up once more.
        EXPECT_GT(stats.idCalls, 65000u);
        // An average, not a total: 70,000 calls must stay under 210,000 probes, whichever way the
        // ids were picked.
        EXPECT_LT(stats.idProbes, 3 * stats.idCalls) << static_cast<int>(ids);
    }
}

TEST_F(SaveHostileTest, HostileFilesAreReadOrRefusedWithinTheBudget) {
    constexpr std::size_t kSize = SaveLoad::kMaxFileBytes;
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool reads;
    };
    // The one accepted case shows that a file of many objects is not refused for its size alone.
    const Case cases[] = {
        {"one unit shared 1,000 times, its effect 1,000 times, with a 3.5 MB text",
         HostileSlots::SharedReferences(kSize), false},
        {"a unit list claiming 1.5 million units in one run of nulls",
         HostileSlots::HugeCounts(1500000), false},
        {"a unit list claiming two billion units", HostileSlots::HugeCounts(0x7FFFFFFF), false},
        {"130,000 strings nobody refers to",
         HostileSlots::ManyStrings(kSize, HostileSlots::Ids::Ordinary), true},
        {"the record's class with 1.4 million members", HostileSlots::HugeShape(kSize), false},
    };
    for (const Case& c : cases) {
        NrbfReadStats stats;
        std::string why;
        EXPECT_EQ(Read(c.bytes, stats, why), c.reads) << c.what << ": " << why;
        // Checked for refused streams too: the reader has to stop before its charge passes either
        // limit.
        EXPECT_LE(stats.charged, NrbfCodec::ReadBudget(c.bytes.size())) << c.what;
        EXPECT_LE(stats.charged, NrbfCodec::kMaxReadMemory) << c.what;
        if (!c.reads) {
            // Ties the refusal to its wording, so a stream turned down with an unrelated message
            // fails here.
            EXPECT_NE(why.find("more"), std::string::npos) << c.what << ": " << why;
        }
    }
}

TEST_F(SaveHostileTest, AFullRecordTakesAFractionOfItsBudget) {
    const std::vector<std::uint8_t> bytes = SaveLoad::Serialise(SaveRecords::FullRecord());
    NrbfReadStats stats;
    std::string why;
    ASSERT_TRUE(Read(bytes, stats, why)) << why;
    EXPECT_LT(stats.charged, NrbfCodec::ReadBudget(bytes.size()) / 4);
}
