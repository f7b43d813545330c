#pragma once

#include "support/KorvaneTest.h"

#include <glm/glm.hpp>

#include <filesystem>
#include <string>

// Tests that draw real pixels: an SDL window with an OpenGL context (under SDL's offscreen
// driver, made once per test program) and the OpenGL backend installed for the test.
class RenderTest : public KorvaneTest {
protected:
    // A frame at 1280x720 on the software renderer costs many times its step. Screens that need
    // no frame drawn between their pictures (no mech icons drawn into textures, no backdrop
    // copied from an earlier frame) step without drawing, and draw the frames they look at.
    enum class Steps { Draw, DrawNothing };
    explicit RenderTest(Steps steps = Steps::Draw) : steps_(steps) {}

    void SetUp() override;
    void TearDown() override;

    // Draws one frame (cameras, post effects, overlays) without stepping the world.
    void DrawFrame();
    // The screen pixel at (x, y) from the lower-left corner, after the last frame.
    glm::vec4 ScreenPixel(int x, int y);
    // Writes the screen picture under the build folder's "screenshots" folder.
    std::filesystem::path SaveScreenshot(const std::string& name);

    bool haveGl = false;

private:
    Steps steps_;
};
