#pragma once

#include "platform/Reset.h"

#include <cstdint>
#include <memory>

namespace Korvane {

// The class-wide identity of a content class (an encounter, a contract, a plot step), written
// once here. A content class names itself as Self, its base (Encounter, Quest or a family of
// either) and its id, and then states only its own flags, pages and rules:
//
//     class ENC_Distress_Trap : public ContentClass<ENC_Distress_Trap, Encounter, 42> { ... };
//
// Each class gets its own statics, spelled ENC_Distress_Trap::ID and ENC_Distress_Trap::count,
// each defined here with its start value and registering one reset back to it, and the virtual
// GetID, GetCount and SetCount that read and write them. The registries read the id from the
// class. A class that no registry builds (a quest's location encounter, an encounter opened
// directly) leaves the id at 0 and stores the one it is built with.
//
// The pieces also stand alone: ClassID for a class with an id but no count of its own (a family
// member whose launch count is the family's), ClassCount for a family that only shares a count,
// ClassInstance for a quest that keeps the object in play.

namespace content {

// Registers the reset that puts field back to start, and returns start for the field's own
// initialiser.
template <class T>
T StartValue(T& field, T start) {
    engine::Reset::Register([&field, start] { field = start; });
    return start;
}

}  // namespace content

// The registry id (or quest encounter id), class-wide.
template <class Self, class Base, std::int32_t Id = 0>
class ClassID : public Base {
public:
    static std::int32_t ID;

    ClassID() = default;
    explicit ClassID(std::int32_t id) { ID = id; }

    std::int32_t GetID() override { return ID; }
};

// The launch count (encounters) or offer count (quests), class-wide, 0 at the start.
template <class Self, class Base>
class ClassCount : public Base {
public:
    using Base::Base;

    static std::int32_t count;

    std::int32_t GetCount() override { return count; }
    void SetCount(std::int32_t val) override { count = val; }
};

// The quest object in play, class-wide: SetInstance makes it this one. Base is Quest or a
// quest class.
template <class Self, class Base>
class ClassInstance : public Base {
public:
    using Base::Base;

    static std::weak_ptr<Self> instance;

    void SetInstance() override {
        instance = std::static_pointer_cast<Self>(this->shared_from_this());
    }
};

// The usual content class: an id and a count.
template <class Self, class Base, std::int32_t Id = 0>
class ContentClass : public ClassCount<Self, ClassID<Self, Base, Id>> {
public:
    using ClassCount<Self, ClassID<Self, Base, Id>>::ClassCount;
};

// Each static with its start value, registering its reset.
template <class Self, class Base, std::int32_t Id>
std::int32_t ClassID<Self, Base, Id>::ID = content::StartValue(ID, Id);

template <class Self, class Base>
std::int32_t ClassCount<Self, Base>::count = content::StartValue(count, std::int32_t{0});

template <class Self, class Base>
std::weak_ptr<Self> ClassInstance<Self, Base>::instance =
    content::StartValue(instance, std::weak_ptr<Self>());

}  // namespace Korvane
