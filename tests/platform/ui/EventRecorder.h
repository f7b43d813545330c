/*
 * Provides a component that tests attach to an interface element to learn which pointer events
 * reach it and in what order. Recorders that share one log give a single sequence across several
 * elements.
 */
#pragma once

#include "platform/Component.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/PointerReceiver.h"

#include <string>
#include <vector>

// Writes every pointer event it hears as "name:event" into a shared log.
class EventRecorder : public engine::Component, public engine::PointerReceiver {
public:
    // The log is held by reference and must outlive the recorder. The default mask has every bit
    // set; a narrower one keeps unwanted events out of the log.
    EventRecorder(std::vector<std::string>& log, std::string name, std::uint32_t events = ~0u)
        : engine::PointerReceiver(events), log_(log), name_(std::move(name)) {}

    void OnPointerEnter(engine::PointerEventData&) override { Add("enter"); }
    void OnPointerExit(engine::PointerEventData&) override { Add("exit"); }
    void OnPointerDown(engine::PointerEventData&) override { Add("down"); }
    void OnPointerUp(engine::PointerEventData&) override { Add("up"); }
    void OnPointerClick(engine::PointerEventData&) override { Add("click"); }
    void OnBeginDrag(engine::PointerEventData& d) override {
        Add("beginDrag");
        // Runs after the entry is written, so whatever the hook sets off is logged behind
        // beginDrag. An empty hook is skipped, since calling it would throw.
        if (onBeginDrag) onBeginDrag(d);
    }
    void OnDrag(engine::PointerEventData&) override { Add("drag"); }
    void OnEndDrag(engine::PointerEventData&) override { Add("endDrag"); }
    void OnDrop(engine::PointerEventData&) override { Add("drop"); }

    std::function<void(engine::PointerEventData&)> onBeginDrag;

private:
    void Add(const char* what) { log_.push_back(name_ + ":" + what); }
    std::vector<std::string>& log_;
    std::string name_;
};
