#include "core/KVIconSpriteCreator.h"

namespace Korvane {

void KVIconSpriteCreator::AssignIconToMech(const std::shared_ptr<KVUnit>& /*mech*/,
                                           bool /*GetUnknownImage*/) {}

}  // namespace Korvane
