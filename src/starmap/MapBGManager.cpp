#include "starmap/MapBGManager.h"

namespace Korvane {

void MapBGManager::New() {}

}  // namespace Korvane
