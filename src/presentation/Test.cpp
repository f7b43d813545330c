/*
 * Writes through one object and reads through another, which tells class-wide state from
 * per-object state.
 */
#include "presentation/Test.h"

#include "presentation/TestClassA.h"

#include "platform/Log.h"

namespace Korvane {

void Test::OnStart() {
    TestClassA first;
    TestClassA second;
    first.Test();
    engine::Log::Info(second.GetFlag() ? "True" : "False");
}

}  // namespace Korvane
