/*
 * Holds the GLSL text of the drawing programs as constant strings; compiling and linking happen
 * elsewhere. A surface program pairs kSurfaceVertex with kSurfaceInputs followed by a lit, unlit
 * or shield body, while the screen passes other than the glow spot need no vertex data. Colours
 * travel between passes as a stored share of their value: surface shaders multiply by
 * uOutputScale, and the passes that write the window divide by uScale. Both must therefore be
 * given the same number, or the picture changes brightness.
 */
#include "platform/sdl/GlShaderSource.h"

namespace engine {

// The attribute locations must match those given to the mesh's vertex array. vShadow stays in clip
// space, and the lit shader divides it by w for each pixel. vNormal can lose its unit length
// through the matrix and interpolation, so the fragment bodies normalize it again. The UV
// transform scales by xy, then shifts by zw: with (2, 2, 0.5, 0), a UV of (0.25, 0.25) becomes
// (1.0, 0.5).
const char* const GlShaderSource::kSurfaceVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform vec4 uUVTransform;
uniform mat4 uShadowViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out vec4 vShadow;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = uNormalMat * aNormal;
    vUV = aUV * uUVTransform.xy + uUVTransform.zw;
    vColor = aColor;
    vShadow = uShadowViewProj * w;
    gl_Position = uViewProj * w;
}
)";

// Has no version line, since GLSL wants that first and the variant's defines must also fit in
// ahead of the body. The names and types must agree with the outputs of kSurfaceVertex, or the
// program does not link. With uOutputScale at 0.5, a colour of 2.0 is stored as 1.0 and white as
// 0.5.
const char* const GlShaderSource::kSurfaceInputs = R"(in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec4 vShadow;
out vec4 oColor;
// What the target stores of a colour: the screen picture keeps half of it, so that bright
// sparks up to twice white still glow after an 8-bit buffer (see GlPostProcess).
uniform float uOutputScale;
)";

// Built in variants by the lines put before it: PAINTED (the paint mask), SPECULAR (the
// highlight), SHADOWS 0, 1 or 2 (none, one filtered tap, four taps for a soft edge from a
// fine map; for light 0, which is the shadow light),
// ONE_LIGHT (exactly one light, no loop to run).
// A variant computes only what it shows: the ground needs neither paint nor highlight.
const char* const GlShaderSource::kLitFragment = R"(uniform sampler2D uMainTex;
uniform sampler2DShadow uShadowMap;
uniform vec4 uColor;
uniform vec4 uColor1;
uniform vec4 uColor2;
uniform vec4 uEmission;
uniform float uSpecular;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform int uLightCount;
uniform vec3 uLightDir[4];
uniform vec3 uLightColor[4];
uniform float uShadowStrength;
uniform float uShadowTexel;

#if SHADOWS > 0
// The map's border reads as "nothing in shadow", so places outside it need no test; the
// explicit level spares the sampler its derivatives.
float ShadowAt(float nl) {
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    p.z -= 0.0008 + 0.002 * (1.0 - nl);
#if SHADOWS == 1
    return textureLod(uShadowMap, p, 0.0);
#else
    // Four filtered taps (each already a 2 x 2 comparison) give a soft edge.
    float sum = textureLod(uShadowMap, p + vec3(-0.75, -0.75, 0.0) * uShadowTexel, 0.0);
    sum += textureLod(uShadowMap, p + vec3(0.75, -0.75, 0.0) * uShadowTexel, 0.0);
    sum += textureLod(uShadowMap, p + vec3(-0.75, 0.75, 0.0) * uShadowTexel, 0.0);
    sum += textureLod(uShadowMap, p + vec3(0.75, 0.75, 0.0) * uShadowTexel, 0.0);
    return sum * 0.25;
#endif
}
#endif

void main() {
    vec4 tex = texture(uMainTex, vUV);
#if PAINTED
    // The vertex colour is a paint mask: red main paint, green second paint, blue metal.
    vec3 w = vColor.rgb;
    float total = max(w.r + w.g + w.b, 1e-4);
    vec4 metal = vec4(0.30, 0.31, 0.33, 1.0);
    vec4 albedo = (uColor1 * w.r + uColor2 * w.g + metal * w.b) / total;
    albedo.a = 1.0;
    albedo *= uColor * tex;
#else
    vec4 albedo = uColor * tex * vColor;
#endif
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
#if SPECULAR
    vec3 v = normalize(uCameraPos - vWorld);
    vec3 specular = vec3(0.0);
#endif
    vec3 diffuse = uAmbient;
#if SHADOWS > 0
    float shadow = mix(1.0, ShadowAt(max(dot(n, -uLightDir[0]), 0.0)), uShadowStrength);
#endif
#if ONE_LIGHT
    const int lights = 1;
#else
    int lights = uLightCount;
#endif
    for (int i = 0; i < lights; ++i) {
        vec3 l = -uLightDir[i];
        float nl = max(dot(n, l), 0.0);
#if SHADOWS > 0
        float lit = i == 0 ? shadow : 1.0;
#else
        float lit = 1.0;
#endif
        diffuse += uLightColor[i] * nl * lit;
#if SPECULAR
        vec3 h = normalize(l + v);
        specular += uLightColor[i] * pow(max(dot(n, h), 0.0), 32.0) * lit * float(nl > 0.0);
#endif
    }
#if SPECULAR
    oColor = vec4((albedo.rgb * diffuse + specular * uSpecular + uEmission.rgb) * uOutputScale,
                  albedo.a);
#else
    oColor = vec4((albedo.rgb * diffuse + uEmission.rgb) * uOutputScale, albedo.a);
#endif
}
)";

// Multiplies four colours and uses no light, normal or shadow. Only rgb takes the output scale:
// alpha must keep its full value, because blending would otherwise use half the opacity when the
// scale is 0.5.
const char* const GlShaderSource::kUnlitFragment = R"(uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform vec4 uTint;
void main() {
    oColor = uColor * uTint * texture(uMainTex, vUV) * vColor;
    oColor.rgb *= uOutputScale;
}
)";

// Brightens towards the outline: the rim term is 0 where the surface faces the camera and 1 where
// it is seen edge on. The abs gives front and back faces the same rim. With uAllPower 1 and
// uInnerPower 0 the glow is 0.04 in the middle and 0.25 + 1 + 0.04 = 1.29 at the edge. Output
// alpha is fixed at 1, so uColor.a acts as brightness, not as opacity.
const char* const GlShaderSource::kShieldFragment = R"(uniform vec4 uColor;
uniform vec3 uCameraPos;
uniform float uAllPower;
uniform float uInnerPower;
void main() {
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCameraPos - vWorld);
    float rim = pow(1.0 - abs(dot(n, v)), 2.5);
    float glow = rim * (0.25 + uAllPower) + uInnerPower * 4.0 + uAllPower * 0.04;
    oColor = vec4(uColor.rgb * glow * uColor.a * uOutputScale, 1.0);
}
)";

// Reads only the position, at the same location as kSurfaceVertex, so the same vertex arrays serve
// both. uLightViewProj must be the matrix that the surface pass gets as uShadowViewProj; otherwise
// shadows are looked up in the wrong place.
const char* const GlShaderSource::kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
void main() {
    gl_Position = uLightViewProj * uModel * vec4(aPos, 1.0);
}
)";

// Empty because the depth is written without the shader's help, and there is no colour output.
const char* const GlShaderSource::kDepthFragment = R"(#version 330 core
void main() {}
)";

// Draw it with three vertices and no attributes. Vertex IDs 0, 1 and 2 give p = (0, 0), (2, 0) and
// (0, 2), hence the corners (-1, -1), (3, -1) and (-1, 3). The triangle reaches past the window,
// and the part left after clipping has vUV from 0 to 1. A single triangle also has no diagonal
// seam across the picture.
const char* const GlShaderSource::kScreenVertex = R"(#version 330 core
out vec2 vUV;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUV = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The taps need linear filtering and uTexel as the size of one source pixel, so that each reads
// the mean of four. The threshold applies to the true colour, hence the division by uScale before
// it and the multiplication after. All channels shrink by one factor, which keeps the hue: at
// scale 0.5 and threshold 1, a stored 0.75 means 1.5, keep is 0.5 / 1.5, and 0.5 remains, stored
// as 0.25. The 1e-4 avoids dividing by zero on black.
const char* const GlShaderSource::kBrightFragment = R"(#version 330 core
in vec2 vUV;
out vec4 oColor;
uniform sampler2D uSource;
uniform float uThreshold;
uniform vec2 uTexel;
uniform float uScale;  // the stored share of a colour, in and out
void main() {
    // Sixteen bilinear taps: a box over the 8 x 8 source pixels of each eighth-size pixel.
    vec3 c = vec3(0.0);
    for (int y = -3; y <= 3; y += 2)
        for (int x = -3; x <= 3; x += 2)
            c += texture(uSource, vUV + uTexel * vec2(float(x), float(y))).rgb;
    c *= 1.0 / (16.0 * uScale);
    float b = max(c.r, max(c.g, c.b));
    float keep = max(b - uThreshold, 0.0) / max(b, 1e-4);
    oColor = vec4(c * keep * uScale, 1.0);
}
)";

// Needs linear filtering too, with uTexel measured in source pixels. A plain mean works on stored
// values as they are, so no scale has to be undone here.
const char* const GlShaderSource::kQuarterFragment = R"(#version 330 core
in vec2 vUV;
out vec4 oColor;
uniform sampler2D uSource;
uniform vec2 uTexel;
void main() {
    // Four bilinear taps: the mean of the 4 x 4 source pixels of each quarter-size pixel.
    vec3 c = texture(uSource, vUV + uTexel * vec2(-1.0, -1.0)).rgb;
    c += texture(uSource, vUV + uTexel * vec2(1.0, -1.0)).rgb;
    c += texture(uSource, vUV + uTexel * vec2(-1.0, 1.0)).rgb;
    c += texture(uSource, vUV + uTexel * vec2(1.0, 1.0)).rgb;
    oColor = vec4(c * 0.25, 1.0);
}
)";

// Run it once with uStep across and once with it down for a blur in both directions. The centre
// weight plus twice the other four comes to 1, so an even area keeps its brightness; a changed
// weight must keep that sum.
const char* const GlShaderSource::kBlurFragment = R"(#version 330 core
in vec2 vUV;
out vec4 oColor;
uniform sampler2D uSource;
uniform vec2 uStep;
const float w[5] = float[](0.2270270, 0.1945946, 0.1216216, 0.0540541, 0.0162162);
void main() {
    vec4 sum = texture(uSource, vUV) * w[0];
    for (int i = 1; i < 5; ++i) {
        sum += texture(uSource, vUV + uStep * float(i)) * w[i];
        sum += texture(uSource, vUV - uStep * float(i)) * w[i];
    }
    oColor = sum;
}
)";

// Costs TAPS x TAPS reads, so 5 taps would mean 25. Each weight is the product of its row's and
// column's, which makes the total the square of the sum of kWeight: that sum must be 1 for the
// glow to keep its strength. The kernel's arrays need at least TAPS entries each.
const char* const GlShaderSource::kBloomBlurFragment = R"(in vec2 vUV;
out vec4 oColor;
uniform sampler2D uSource;
uniform vec2 uTexel;
void main() {
    // Both directions at once, in filtered taps (each but the centre reads two texels along a
    // direction; TAPS, kOffset and kWeight are put before it): one pass, not two.
    vec4 sum = vec4(0.0);
    for (int y = 0; y < TAPS; ++y)
        for (int x = 0; x < TAPS; ++x)
            sum += texture(uSource, vUV + uTexel * vec2(kOffset[x], kOffset[y])) *
                   (kWeight[x] * kWeight[y]);
    oColor = sum;
}
)";

// Picture and glow are added while still in stored form and divided once. At scale 0.5 and
// intensity 1, a stored 0.3 and 0.1 give 0.4 / 0.5 = 0.8.
const char* const GlShaderSource::kCompositeFragment = R"(#version 330 core
in vec2 vUV;
out vec4 oColor;
uniform sampler2D uSource;
uniform sampler2D uBloom;
uniform float uIntensity;
uniform float uScale;
void main() {
    // The picture's own pixel (read unfiltered) plus the glow, filtered up from its smaller
    // size; both stored at uScale of their value. Clamped, as it goes straight to the window.
    vec3 c = (texture(uSource, vUV).rgb + texture(uBloom, vUV).rgb * uIntensity) / uScale;
    oColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

// Gives what kCompositeFragment would without a glow: a stored 0.3 at scale 0.5 comes out as 0.6.
const char* const GlShaderSource::kCopyFragment = R"(#version 330 core
in vec2 vUV;
out vec4 oColor;
uniform sampler2D uSource;
uniform float uScale;  // the stored share of the colour
void main() {
    vec3 c = texture(uSource, vUV).rgb / uScale;
    oColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

// One value serves as both place and texture coordinate, so a shape covering part of the window
// reads just that part of the glow. The point (0.25, 0.5) lands at (-0.5, 0) in clip space.
const char* const GlShaderSource::kGlowSpotVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;  // across the window, 0 to 1
out vec2 vUV;
void main() {
    vUV = aPos;
    gl_Position = vec4(aPos * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Needs additive blending over what kCopyFragment drew. Clamping the picture before the glow is
// added does not alter the result, since the glow is not negative: 1.2 with a glow of 0.3 ends at
// 1 either way.
const char* const GlShaderSource::kGlowSpotFragment = R"(#version 330 core
in vec2 vUV;
out vec4 oColor;
uniform sampler2D uBloom;
uniform float uIntensity;
uniform float uScale;
void main() {
    // Added onto the copied picture (the window clamps the sum, as the composite would).
    oColor = vec4(texture(uBloom, vUV).rgb * uIntensity / uScale, 1.0);
}
)";

}  // namespace engine
