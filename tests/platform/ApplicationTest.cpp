#include "support/KorvaneTest.h"

#include "platform/Application.h"

#include <malloc.h>

#include <barrier>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// The allocator's heaps (the main thread's and one for each further arena), as its own report
// lists them.
int Heaps() {
    char* text = nullptr;
    std::size_t size = 0;
    FILE* out = open_memstream(&text, &size);
    if (!out) return -1;
    malloc_info(0, out);
    std::fclose(out);
    const std::string report(text, size);
    std::free(text);
    int count = 0;
    for (std::size_t at = report.find("<heap nr="); at != std::string::npos;
         at = report.find("<heap nr=", at + 1))
        ++count;
    return count;
}

// Threads all alive at once, each holding an allocation until every one has made its own.
void AllocateOnThreadsAtOnce(int threads) {
    std::barrier together(threads);
    std::vector<std::jthread> workers;
    for (int i = 0; i < threads; ++i)
        workers.emplace_back([&together] {
            auto block = std::make_unique<char[]>(4096);
            block[0] = 1;
            together.arrive_and_wait();
        });
}

}  // namespace

class ApplicationTest : public KorvaneTest {};

// However many of the game's threads allocate at once, the allocator opens no heap for them:
// what they make and free stays in the one the main thread uses.
TEST_F(ApplicationTest, ThreadsAllocateFromTheMainThreadsHeap) {
    engine::Application::ShareOneHeap();
    const int before = Heaps();
    ASSERT_GE(before, 1);
    AllocateOnThreadsAtOnce(before + 2);
    EXPECT_EQ(Heaps(), before);
}
