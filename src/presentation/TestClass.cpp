/*
 * Defines the shared flag and clears it on reset, as no object's lifetime does.
 */
#include "presentation/TestClass.h"

#include "platform/Reset.h"

namespace Korvane {

bool TestClass::flag = false;

KORVANE_REGISTER_RESET(TestClass) {
    TestClass::flag = false;
}

}  // namespace Korvane
