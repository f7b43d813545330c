#pragma once

namespace engine {

// Joins input and drawing to the headless frame loop: each frame first takes in the input
// events queued since the last one (tests queue them through Input::Queue) and sends the 3D
// pointer events, and at its end lays out the interface as a drawn frame would, so that the
// next frame's presses land where a player would see them. The recorder (RecordingDevice)
// records the frame only while it is asked for what the cameras draw (RecordDraws); otherwise
// nothing is planned, and the frame only notes what the cameras clear their targets to. A
// frame drawn by another backend, or by an explicit Graphics::RenderFrame, is drawn in full.
class HeadlessPlatform {
public:
    // Without drawFrames the frames only take in input, and drawing is left to explicit
    // Graphics::RenderFrame calls: a test drawing real pixels draws only the frames it looks at.
    static void Install(bool drawFrames = true);
};

}  // namespace engine
