/*
 * Gives dialogue code class-wide access to the portraits held by one scene component. OnCreate
 * registers the component in instance, and the getters go through Read, which picks the field by
 * member pointer, so the check for a missing registry sits in one place.
 */
#include "encounters/PortraitDB.h"

#include "platform/Reset.h"

namespace Korvane {

engine::Ref<PortraitDB> PortraitDB::instance;

KORVANE_REGISTER_RESET(PortraitDB) {
    PortraitDB::instance = nullptr;
}

// If a second registry is created, it takes over from the first.
void PortraitDB::OnCreate() {
    instance = this;
}

// Returns a shared pointer by value, so the caller's portrait stays alive even if the registry
// goes away. The result is also null when the field was not filled.
PortraitDB::SpritePtr PortraitDB::Read(SpritePtr PortraitDB::*field) {
    const PortraitDB* self = instance.Get();
    return self ? self->*field : nullptr;
}

// clang-format off
PortraitDB::SpritePtr PortraitDB::GetLiasion()    { return Read(&PortraitDB::liasion); }
PortraitDB::SpritePtr PortraitDB::GetHQ()         { return Read(&PortraitDB::hq); }
PortraitDB::SpritePtr PortraitDB::GetHammerTech() { return Read(&PortraitDB::hammerTech); }
PortraitDB::SpritePtr PortraitDB::GetBandit()     { return Read(&PortraitDB::bandit); }
PortraitDB::SpritePtr PortraitDB::GetWest()       { return Read(&PortraitDB::Westman); }
PortraitDB::SpritePtr PortraitDB::GetRidora()     { return Read(&PortraitDB::Ridora); }
PortraitDB::SpritePtr PortraitDB::GetFederation() { return Read(&PortraitDB::Federation); }
PortraitDB::SpritePtr PortraitDB::GetAlliance()   { return Read(&PortraitDB::Alliance); }
PortraitDB::SpritePtr PortraitDB::GetTradeUnion() { return Read(&PortraitDB::TradeUnion); }
PortraitDB::SpritePtr PortraitDB::GetUnknown1()   { return Read(&PortraitDB::Unknown1); }
PortraitDB::SpritePtr PortraitDB::GetUnknown2()   { return Read(&PortraitDB::Unknown2); }
// clang-format on

}  // namespace Korvane
