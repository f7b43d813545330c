#pragma once

#include "platform/Event.h"
#include "platform/FreshOnCopy.h"
#include "platform/ui/Selectable.h"

namespace engine {

// A push button: a click (press and release of the primary pointer over it) raises Clicked
// while the button is interactable. The raw pointer events reach every receiver on its object
// whether it is interactable or not; only the click is withheld.
class Button : public Selectable {
public:
    Button();

    Event<>& Clicked() { return clicked_; }

    void OnPointerClick(PointerEventData& data) override;

private:
    FreshOnCopy<Event<>> clicked_;  // a copy has no click handlers
};

}  // namespace engine
