#pragma once

namespace engine {

// The GLSL 3.30 sources of the drawing backend's programs.
struct GlShaderSource {
    // Meshes and camera-facing geometry (attributes: 0 position, 1 normal, 2 uv, 3 colour).
    static const char* const kSurfaceVertex;
    // The fragment programs of surfaces start with these shared inputs.
    static const char* const kSurfaceInputs;
    static const char* const kLitFragment;  // Lit and Painted
    static const char* const kUnlitFragment;
    static const char* const kShieldFragment;
    // Shadow map depth.
    static const char* const kDepthVertex;
    static const char* const kDepthFragment;
    // Full-screen passes: a triangle made from gl_VertexID.
    static const char* const kScreenVertex;
    static const char* const kBrightFragment;   // bloom: what lies above the threshold
    static const char* const kQuarterFragment;  // bloom: the picture at a quarter of its size
    // The screen blur: nine filtered taps along one direction.
    static const char* const kBlurFragment;
    // The bloom's glow in both directions; without its version line (put before it the
    // kernel's TAPS, kOffset and kWeight).
    static const char* const kBloomBlurFragment;
    static const char* const kCompositeFragment;  // picture plus bloom, to the window
    // To the screen, clamped, opaque (filtered from another size, or read unfiltered).
    static const char* const kCopyFragment;
    static const char* const kGlowSpotVertex;  // bloom: where the glow lies, in window parts
    static const char* const kGlowSpotFragment;
};

}  // namespace engine
