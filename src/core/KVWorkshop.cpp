#include "core/KVWorkshop.h"

namespace Korvane {

void KVWorkshop::NewMinuteQ() {}

}  // namespace Korvane
