#pragma once

#include "support/KorvaneTest.h"

#include <glm/glm.hpp>

#include <filesystem>
#include <string>

// Tests that draw real pixels: an SDL window with an OpenGL context (under SDL's offscreen
// driver, made once per test program) and the OpenGL backend installed for the test.
class RenderTest : public KorvaneTest {
protected:
    // A frame at 1280x720 on the software renderer costs many times its step, and most of the
    // frames a test steps only move the scene on to the moment it looks at.
    // Draw: every frame stepped is drawn as the game draws it.
    // Settle: every frame stepped draws only what cameras draw off the screen (the mech icons'
    // stage, the cutscene stills), which later frames copy into sprites, and lays out the
    // interface as the drawn frame would; the screen is drawn by DrawFrame, for the frames a
    // test looks at or reads pixels of. The pictures come out as with Draw.
    // DrawNothing: the frames stepped draw nothing and lay nothing out.
    enum class Steps { Draw, Settle, DrawNothing };
    explicit RenderTest(Steps steps = Steps::Draw) : steps_(steps) {}

    void SetUp() override;
    void TearDown() override;

    // Draws one frame (cameras, post effects, overlays) without stepping the world.
    void DrawFrame();
    // The end of a settling frame (see Steps::Settle): the off-screen cameras drawn, the
    // interface laid out, the screen left undrawn.
    static void SettleFrame();
    // The screen pixel at (x, y) from the lower-left corner, after the last frame.
    glm::vec4 ScreenPixel(int x, int y);
    // Writes the screen picture under the build folder's "screenshots" folder.
    std::filesystem::path SaveScreenshot(const std::string& name);

    bool haveGl = false;

private:
    Steps steps_;
};
