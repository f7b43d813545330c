/*
 * Provides the shared text, odds and loss page for shipboard mishaps. The text helpers each start
 * from a random mishap line and add the consequence, and LossNode joins such a text to a deferred
 * payment.
 */
#include "encounters/ENC_Rand.h"

#include "core/MainControl.h"
#include "encounters/ENode.h"
#include "presentation/UIText.h"

namespace Korvane {

namespace {

constexpr const char* kMishaps[] = {
    "There has been a small accident on board your ship.",
    "A crew member has made a mistake while carrying out their duty.",
    "Some glitch in the ship systems has caused a distruption in your ship systems.",
    "You have run into a voilent ion storm, causing all sorts of mayhem all over your ship.",
    "Your ship has accidentally run into some space debris.",
};

}  // namespace

// Each call draws again, so a caller that needs the same mishap twice must keep the returned
// string.
std::string ENC_Rand::GetText() {
    return kMishaps[GetOption(5)];
}

std::string ENC_Rand::GetText_Lost(const std::string& item, std::int32_t value) {
    return GetText() + "\n\nAs a result, you have lost " +
           Korvane_UI::UIText::WrapTextLost(std::to_string(value) + "-" + item) + ".";
}

std::string ENC_Rand::GetText_Mech() {
    return GetText() + "\n\nAs a result, one of the mechs have been damaged.";
}

// Mishaps are less likely on easy: 0.5 against 0.75 otherwise.
float ENC_Rand::MishapChance() {
    return MainControl::OnEasy() ? 0.5f : 0.75f;
}

Encounter::NodePtr ENC_Rand::LossNode(const std::string& item, std::int32_t value,
                                      std::function<void(std::int32_t)> spend) {
    auto node = ENode::End(GetText_Lost(item, value));
    // Announced now, paid when the player moves on.
    node->callback = [value, spend = std::move(spend)] {
        // The callback owns copies of value and spend because it runs after LossNode has returned.
        // An empty spend would throw here, not when the page is built.
        spend(value);
        return NodePtr();
    };
    return node;
}

}  // namespace Korvane
