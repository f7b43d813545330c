#pragma once

#include "support/KorvaneTest.h"

#include <glm/glm.hpp>

#include <filesystem>
#include <string>

// Tests that draw real pixels: an SDL window with an OpenGL context (under SDL's offscreen
// driver, made once per test program) and the OpenGL backend installed for the test.
class RenderTest : public KorvaneTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Draws one frame (cameras, post effects, overlays) without stepping the world.
    void DrawFrame();
    // The screen pixel at (x, y) from the lower-left corner, after the last frame.
    glm::vec4 ScreenPixel(int x, int y);
    // Writes the screen picture under the build folder's "screenshots" folder.
    std::filesystem::path SaveScreenshot(const std::string& name);

    bool haveGl = false;
};
