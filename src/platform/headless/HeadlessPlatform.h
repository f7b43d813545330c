#pragma once

namespace engine {

// Joins input and drawing to the headless frame loop: each frame first takes in the input
// events queued since the last one (tests queue them through Input::Queue) and sends the 3D
// pointer events, and records what the cameras would draw (RecordingDevice).
class HeadlessPlatform {
public:
    // Without drawFrames the frames only take in input, and drawing is left to explicit
    // Graphics::RenderFrame calls: a test drawing real pixels draws only the frames it looks at.
    static void Install(bool drawFrames = true);
};

}  // namespace engine
