#include "core/KVIconSpriteCreator.h"

namespace Korvane {

void KVIconSpriteCreator::AssignIconToMech(const std::shared_ptr<KVUnit>& /*mech*/,
                                           bool /*GetUnknownImage*/) {}

engine::Routine KVIconSpriteCreator::AssignIcon(Unit* /*unit*/) {
    co_return;
}

}  // namespace Korvane
