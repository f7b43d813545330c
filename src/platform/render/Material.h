#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace engine {

class Texture;

// How a material's surface is drawn.
// - Lit: "_Color" x "_MainTex" x vertex colour, lit by the directional lights and the ambient
//   colour, plus "_EmissionColor". "_Specular" sets the strength of the sun's highlight
//   (0.15 unless set; 0 for plain surfaces such as the ground, which then skip its cost).
// - Painted: lit like Lit, but the vertex colour is a paint mask: red picks "_Color1" (main
//   paint), green "_Color2" (second paint), blue bare metal; the result is tinted by "_Color".
//   Its highlight is stronger ("_Specular" 0.35 unless set).
// - Unlit: "_Color" x "_TintColor" x "_MainTex" x vertex colour, no lighting.
// - Shield: a see-through bubble in "_Color", brightest at its rim; "_AllPower" raises the
//   whole glow and "_InnerColorPower" fills the inside.
enum class ShaderKind { Lit, Painted, Unlit, Shield };

// How a surface mixes with what lies behind it. Opaque surfaces are drawn first, front to
// back; the others after them, back to front.
enum class BlendMode { Opaque, Alpha, Additive };

// A surface description with named properties: colours, reals and textures with offset and
// scale. Renderers share a material through a shared pointer (a change shows on every one of
// them) or hold their own copy (Renderer::GetMaterial). Unset colours read as white, unset
// reals as 0, an unset texture offset as (0, 0) and scale as (1, 1).
class Material {
public:
    explicit Material(ShaderKind shader = ShaderKind::Lit, std::string name = "Material");

    std::string name;
    ShaderKind shader;
    BlendMode blend = BlendMode::Opaque;
    bool cullBackFaces = true;
    bool depthWrite = true;  // see-through surfaces usually leave the depth buffer alone
    int renderQueue = 0;     // within a blend group, lower draws first

    // Colours ("_Color", "_Color1", "_Color2", "_TintColor", "_EmissionColor", ...).
    void SetColor(const std::string& property, const glm::vec4& color);
    glm::vec4 GetColor(const std::string& property) const;
    bool HasColor(const std::string& property) const;
    // The main colour "_Color".
    void SetColor(const glm::vec4& color) { SetColor("_Color", color); }
    glm::vec4 Color() const { return GetColor("_Color"); }

    // Reals ("_AllPower", "_InnerColorPower", ...).
    void SetFloat(const std::string& property, float value);
    float GetFloat(const std::string& property) const;
    bool HasFloat(const std::string& property) const;

    // Textures and their placement ("_MainTex" is the one every shader samples).
    void SetTexture(const std::string& property, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(const std::string& property) const;
    void SetTextureOffset(const std::string& property, const glm::vec2& offset);
    glm::vec2 GetTextureOffset(const std::string& property) const;
    void SetTextureScale(const std::string& property, const glm::vec2& scale);
    glm::vec2 GetTextureScale(const std::string& property) const;
    // Shorthands for "_MainTex".
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", texture); }
    std::shared_ptr<Texture> MainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTextureOffset(const glm::vec2& o) { SetTextureOffset("_MainTex", o); }
    glm::vec2 MainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureScale(const glm::vec2& s) { SetTextureScale("_MainTex", s); }
    glm::vec2 MainTextureScale() const { return GetTextureScale("_MainTex"); }

    bool HasProperty(const std::string& property) const;
    // Moves on with every property set (colours, floats, textures, their offsets and scales)
    // and is new for every material and copy: two reads that agree saw the same properties.
    // The public fields above are not counted; whoever compares reads them as they stand.
    std::uint64_t Stamp() const { return stamp_.value; }
    bool IsTransparent() const { return blend != BlendMode::Opaque; }

private:
    struct TextureSlot {
        std::shared_ptr<Texture> texture;
        glm::vec2 offset{0.0f};
        glm::vec2 scale{1.0f};
    };
    std::map<std::string, glm::vec4, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, TextureSlot, std::less<>> textures_;
    // A new value for every material, copy and assignment, so the copy operations stay implicit.
    struct StampValue {
        std::uint64_t value = Next();
        StampValue() = default;
        StampValue(const StampValue&) {}
        StampValue& operator=(const StampValue&) {
            Renew();
            return *this;
        }
        void Renew() { value = Next(); }
        static std::uint64_t Next();
    };
    StampValue stamp_;
};

}  // namespace engine
