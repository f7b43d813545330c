/*
 * Compiles a vertex and a fragment shader, links them into one program and passes values to its
 * uniforms. Build takes over the program's id only once linking has worked, so a failed build
 * leaves no half-made program behind, just a logged message. The setters find their uniform
 * through Location, which asks GL once for each name and then answers from its map. They write to
 * the program in use, so Use has to come before them.
 */
#include "platform/sdl/GlProgram.h"

#include "platform/Log.h"

#include <glm/gtc/type_ptr.hpp>

#include <vector>

namespace engine {
namespace {
// The compiler's or linker's message for a shader or program.
template <class GetIv, class GetLog>
std::string InfoLog(GLuint id, GetIv getIv, GetLog getLog) {
    GLint len = 0;
    getIv(id, GL_INFO_LOG_LENGTH, &len);
    // GL's length counts the closing zero. A length of 0 still gets one character here, so the
    // text reads as an empty string.
    std::vector<char> text(static_cast<std::size_t>(len > 1 ? len : 1), '\0');
    getLog(id, len, nullptr, text.data());
    return std::string(text.data());
}

// Returns 0 when the source does not compile. The message is read before the shader is deleted, as
// it goes with it.
GLuint Compile(GLenum type, const char* source, const std::string& name) {
    const GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        Log::Error("Shader " + name +
                   " does not compile: " + InfoLog(s, glGetShaderiv, glGetShaderInfoLog));
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(const std::string& name, const char* vertexSource,
                      const char* fragmentSource) {
    name_ = name;
    // Both stages are compiled before either is checked, so one run logs the errors of both.
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name + " (vertex)");
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name + " (fragment)");
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // A shader still attached is only marked for deletion; GL frees it together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::Error("Shader " + name +
                   " does not link: " + InfoLog(p, glGetProgramiv, glGetProgramInfoLog));
        glDeleteProgram(p);
        return false;
    }
    id_ = p;
    return true;
}

GLint GlProgram::Location(const char* uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    // A name the program does not use gives -1, which is kept too; GL silently ignores a value set
    // at -1.
    const GLint loc = glGetUniformLocation(id_, uniform);
    locations_.emplace(uniform, loc);
    return loc;
}

void GlProgram::Set(const char* u, int v) {
    glUniform1i(Location(u), v);
}
void GlProgram::Set(const char* u, float v) {
    glUniform1f(Location(u), v);
}
void GlProgram::Set(const char* u, const glm::vec2& v) {
    glUniform2fv(Location(u), 1, glm::value_ptr(v));
}
void GlProgram::Set(const char* u, const glm::ivec2& v) {
    glUniform2iv(Location(u), 1, glm::value_ptr(v));
}
void GlProgram::Set(const char* u, const glm::vec3& v) {
    glUniform3fv(Location(u), 1, glm::value_ptr(v));
}
void GlProgram::Set(const char* u, const glm::vec4& v) {
    glUniform4fv(Location(u), 1, glm::value_ptr(v));
}
void GlProgram::Set(const char* u, const glm::mat3& v) {
    glUniformMatrix3fv(Location(u), 1, GL_FALSE, glm::value_ptr(v));
}
void GlProgram::Set(const char* u, const glm::mat4& v) {
    glUniformMatrix4fv(Location(u), 1, GL_FALSE, glm::value_ptr(v));
}
// Reads `count` vectors in a row from `v`: a count of 4 sends 12 floats.
void GlProgram::SetArray(const char* u, const glm::vec3* v, int count) {
    glUniform3fv(Location(u), count, glm::value_ptr(v[0]));
}

}  // namespace engine
