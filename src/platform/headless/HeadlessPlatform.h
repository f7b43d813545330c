#pragma once

namespace engine {

// Joins input and drawing to the headless frame loop: each frame first takes in the input
// events queued since the last one (tests queue them through Input::Queue) and sends the 3D
// pointer events, and records what the cameras would draw (RecordingDevice).
class HeadlessPlatform {
public:
    static void Install();
};

}  // namespace engine
