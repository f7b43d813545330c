#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Korvane {

// One page of an encounter: a title, its text pages and a callback that gives the next page,
// or none to end the encounter.
class ENode {
public:
    using Callback = std::function<std::shared_ptr<ENode>()>;

    std::string title;
    std::vector<std::string> txtList;
    Callback callback;
};

}  // namespace Korvane
