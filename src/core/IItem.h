#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace Korvane {

// A catalogue entry as lists, rewards and tooltips show it: company items and battle abilities.
class IItem {
public:
    virtual ~IItem() = default;

    virtual std::int32_t GetID() const = 0;
    virtual std::int32_t GetIndex() const = 0;
    virtual std::shared_ptr<engine::Sprite> GetIcon() const = 0;
    virtual std::string GetName() const = 0;
    virtual std::string GetDesp(std::int32_t lvl) const = 0;
};

}  // namespace Korvane
