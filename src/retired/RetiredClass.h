#pragma once

#include "encounters/ContentClass.h"

#include <cstdint>

namespace Korvane {

// The class-wide identity of a retired script (an encounter or a quest that no registry
// builds): the id it is constructed with, the only source of its ID, and its launch or offer
// count, both 0 at the start. A script names itself, its base and whether it stores its count:
//
//     class ENC_Storm : public RetiredClass<ENC_Storm, Encounter> { ... };
//     class ENC_Detour : public RetiredClass<ENC_Detour, Encounter, RetiredCount::Unstored> { ...
//     };
//
// Stored gives GetID, GetCount and SetCount over the class's own statics (as a live content
// class has them). Unstored gives GetID and GetCount but keeps the base's SetCount, which does
// nothing, so launching such a script leaves its count at 0. A quest that keeps its object in
// play wraps it in ClassInstance:
//
//     class Quest_X : public ClassInstance<Quest_X, RetiredClass<Quest_X, Quest>> { ... };
enum class RetiredCount { Stored, Unstored };

template <class Self, class Base, RetiredCount Kind = RetiredCount::Stored>
class RetiredClass : public ContentClass<Self, Base> {
public:
    explicit RetiredClass(std::int32_t id) : ContentClass<Self, Base>(id) {}
};

template <class Self, class Base>
class RetiredClass<Self, Base, RetiredCount::Unstored> : public ClassID<Self, Base> {
public:
    explicit RetiredClass(std::int32_t id) : ClassID<Self, Base>(id) {}

    static std::int32_t count;

    std::int32_t GetCount() override { return count; }
};

template <class Self, class Base>
std::int32_t RetiredClass<Self, Base, RetiredCount::Unstored>::count =
    content::StartValue(count, std::int32_t{0});

}  // namespace Korvane
