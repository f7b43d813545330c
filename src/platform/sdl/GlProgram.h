#pragma once

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include <string>
#include <unordered_map>

namespace engine {

// A linked GLSL program with its uniform locations looked up once and kept.
class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    // Compiles and links; on failure logs the compiler's message and returns false.
    bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource);
    // Builds the program the first time it is asked for, from the fragment source `fragment()`
    // gives then (a program costs the software renderer memory kept for its life, so one that
    // is never drawn is never made); whether it is built. One that did not build is not tried
    // again: the compiler's message was logged once.
    template <class Source>
    bool Ready(const std::string& name, const char* vertexSource, const Source& fragment) {
        if (!id_ && !failed_) failed_ = !Build(name, vertexSource, fragment().c_str());
        return id_ != 0;
    }
    // The same from a fragment source that is there already.
    bool Ready(const std::string& name, const char* vertexSource, const char* fragmentSource) {
        return Ready(name, vertexSource, [fragmentSource] { return std::string(fragmentSource); });
    }
    bool Valid() const { return id_ != 0; }
    void Use() const { glUseProgram(id_); }
    GLuint Id() const { return id_; }

    GLint Location(const char* uniform);
    void Set(const char* uniform, int value);
    void Set(const char* uniform, float value);
    void Set(const char* uniform, const glm::vec2& value);
    void Set(const char* uniform, const glm::ivec2& value);
    void Set(const char* uniform, const glm::vec3& value);
    void Set(const char* uniform, const glm::vec4& value);
    void Set(const char* uniform, const glm::mat3& value);
    void Set(const char* uniform, const glm::mat4& value);
    void SetArray(const char* uniform, const glm::vec3* values, int count);

private:
    GLuint id_ = 0;
    bool failed_ = false;
    std::string name_;
    std::unordered_map<std::string, GLint> locations_;
};

}  // namespace engine
