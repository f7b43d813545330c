#pragma once

namespace engine {

// Renderer quality chosen on the options screen.
// - Texture limit 0 to 3: each step halves the resolution of textures with mipmaps.
// - Anti-aliasing: 0 (off), 2, 4 or 8 samples per pixel; other values take the nearest.
// - Shadow resolution: the side of the shadow map in texels (512 to 4096).
// - Bloom: 0 off, 1 low (a narrower, cheaper glow), 2 high (the full glow, the default).
// Shadows themselves are switched per light (Light::shadows).
class QualitySettings {
public:
    static int TextureLimit();
    static void SetTextureLimit(int limit);
    static int AntiAliasing();
    static void SetAntiAliasing(int samples);
    static int ShadowResolution();
    static void SetShadowResolution(int texels);
    static int BloomQuality();
    static void SetBloomQuality(int quality);
};

}  // namespace engine
