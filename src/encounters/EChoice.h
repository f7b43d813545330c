#pragma once

#include "core/_CrewAssignment.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Korvane {

class ENode;

// One choice of a node: its label, the check that enables it and the callback that gives the
// next node (none ends the encounter).
class EChoice {
public:
    using Check = std::function<bool()>;
    using Callback = std::function<std::shared_ptr<ENode>()>;

    explicit EChoice(const std::string& txt);

    // A choice that costs a resource (0 supplies, 1 credits, 2 parts): the label is tagged with
    // the cost and the check asks the company's stock each time it runs. The callback spends.
    // A negative type or a requirement of 0 or less gives a plain choice.
    static EChoice Cond(const std::string& txt, std::int32_t rscType, std::int32_t rscReq);
    // A choice tagged with a crew department; always enabled, even with nobody assigned.
    static EChoice Cond(const std::string& txt, _CrewAssignment type);

    // The shared check that always passes.
    static const Check& DefaultCheck();

    std::string text;
    Callback callback;
    Check check;
};

}  // namespace Korvane
