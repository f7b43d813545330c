#pragma once

#include "presentation/TestClass.h"

namespace Korvane {

// A kind of TestClass with nothing of its own: its objects share the base's flag.
class TestClassA : public TestClass {};

}  // namespace Korvane
