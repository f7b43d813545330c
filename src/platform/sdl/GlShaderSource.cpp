#include "platform/sdl/GlShaderSource.h"

namespace engine {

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

const char* const GlShaderSource::kSurfaceInputs = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec4 vShadow;
out vec4 oColor;
)";

const char* const GlShaderSource::kLitFragment = R"(uniform sampler2D uMainTex;
uniform sampler2DShadow uShadowMap;
uniform int uPainted;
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
uniform int uShadowLight;
uniform int uShadowMode;
uniform float uShadowStrength;
uniform float uShadowTexel;

float ShadowAt(vec3 n, vec3 toLight) {
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.z >= 1.0 || p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0) return 1.0;
    float slope = 1.0 - clamp(dot(n, toLight), 0.0, 1.0);
    p.z -= 0.0008 + 0.002 * slope;
    if (uShadowMode == 1) return texture(uShadowMap, p);
    // Four filtered taps (each already a 2 x 2 comparison) give a soft edge.
    float sum = 0.0;
    sum += texture(uShadowMap, p + vec3(-0.75, -0.75, 0.0) * uShadowTexel);
    sum += texture(uShadowMap, p + vec3(0.75, -0.75, 0.0) * uShadowTexel);
    sum += texture(uShadowMap, p + vec3(-0.75, 0.75, 0.0) * uShadowTexel);
    sum += texture(uShadowMap, p + vec3(0.75, 0.75, 0.0) * uShadowTexel);
    return sum * 0.25;
}

void main() {
    vec4 tex = texture(uMainTex, vUV);
    vec4 albedo;
    if (uPainted == 1) {
        // The vertex colour is a paint mask: red main paint, green second paint, blue metal.
        vec3 w = vColor.rgb;
        float total = max(w.r + w.g + w.b, 1e-4);
        vec4 metal = vec4(0.30, 0.31, 0.33, 1.0);
        albedo = (uColor1 * w.r + uColor2 * w.g + metal * w.b) / total;
        albedo.a = 1.0;
        albedo *= uColor * tex;
    } else {
        albedo = uColor * tex * vColor;
    }
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(uCameraPos - vWorld);
    vec3 diffuse = uAmbient;
    vec3 specular = vec3(0.0);
    for (int i = 0; i < uLightCount; ++i) {
        vec3 l = -uLightDir[i];
        float nl = max(dot(n, l), 0.0);
        float lit = 1.0;
        if (i == uShadowLight && nl > 0.0) lit = mix(1.0, ShadowAt(n, l), uShadowStrength);
        diffuse += uLightColor[i] * nl * lit;
        vec3 h = normalize(l + v);
        specular += uLightColor[i] * pow(max(dot(n, h), 0.0), 32.0) * lit * float(nl > 0.0);
    }
    oColor = vec4(albedo.rgb * diffuse + specular * uSpecular + uEmission.rgb, albedo.a);
}
)";

const char* const GlShaderSource::kUnlitFragment = R"(uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform vec4 uTint;
void main() {
    oColor = uColor * uTint * texture(uMainTex, vUV) * vColor;
}
)";

const char* const GlShaderSource::kShieldFragment = R"(uniform vec4 uColor;
uniform vec3 uCameraPos;
uniform float uAllPower;
uniform float uInnerPower;
void main() {
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCameraPos - vWorld);
    float rim = pow(1.0 - abs(dot(n, v)), 2.5);
    float glow = rim * (0.25 + uAllPower) + uInnerPower * 4.0 + uAllPower * 0.04;
    oColor = vec4(uColor.rgb * glow * uColor.a, 1.0);
}
)";

const char* const GlShaderSource::kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
void main() {
    gl_Position = uLightViewProj * uModel * vec4(aPos, 1.0);
}
)";

const char* const GlShaderSource::kDepthFragment = R"(#version 330 core
void main() {}
)";

const char* const GlShaderSource::kScreenVertex = R"(#version 330 core
out vec2 vUV;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUV = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const GlShaderSource::kBrightFragment = R"(#version 330 core
in vec2 vUV;
out vec4 oColor;
uniform sampler2D uSource;
uniform float uThreshold;
uniform vec2 uTexel;
void main() {
    // Four bilinear taps: a box over the 4 x 4 source pixels of each quarter-size pixel.
    vec3 c = (texture(uSource, vUV + uTexel * vec2(-1.0, -1.0)).rgb +
              texture(uSource, vUV + uTexel * vec2(1.0, -1.0)).rgb +
              texture(uSource, vUV + uTexel * vec2(-1.0, 1.0)).rgb +
              texture(uSource, vUV + uTexel * vec2(1.0, 1.0)).rgb) * 0.25;
    float b = max(c.r, max(c.g, c.b));
    float keep = max(b - uThreshold, 0.0) / max(b, 1e-4);
    oColor = vec4(c * keep, 1.0);
}
)";

const char* const GlShaderSource::kBlurFragment = R"(#version 330 core
in vec2 vUV;
out vec4 oColor;
uniform sampler2D uSource;
uniform vec2 uStep;
void main() {
    const float w[5] = float[](0.2270270, 0.1945946, 0.1216216, 0.0540541, 0.0162162);
    vec4 sum = texture(uSource, vUV) * w[0];
    for (int i = 1; i < 5; ++i) {
        sum += texture(uSource, vUV + uStep * float(i)) * w[i];
        sum += texture(uSource, vUV - uStep * float(i)) * w[i];
    }
    oColor = sum;
}
)";

const char* const GlShaderSource::kCompositeFragment = R"(#version 330 core
in vec2 vUV;
out vec4 oColor;
uniform sampler2D uSource;
uniform sampler2D uBloom;
uniform float uIntensity;
void main() {
    oColor = vec4(texture(uSource, vUV).rgb + texture(uBloom, vUV).rgb * uIntensity, 1.0);
}
)";

const char* const GlShaderSource::kCopyFragment = R"(#version 330 core
in vec2 vUV;
out vec4 oColor;
uniform sampler2D uSource;
void main() {
    oColor = vec4(clamp(texture(uSource, vUV).rgb, 0.0, 1.0), 1.0);
}
)";

}  // namespace engine
