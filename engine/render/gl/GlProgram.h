#pragma once
// A linked GL program with its uniform locations looked up once per name. Needs a current context.
#include "engine/core/Math.h"
#include "engine/render/gl/Shaders.h"

#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

namespace Engine::Render::Gl {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles and links; false (with the compiler's log written to the engine log) on failure.
    bool Build(const std::string& label, const ShaderSource& source);
    bool IsValid() const { return _id != 0; }
    void Use() const { glUseProgram(_id); }

    /// The location of a uniform, -1 when the program does not use it.
    GLint Location(const char* name);
    void Set(const char* name, float v) { glUniform1f(Location(name), v); }
    void Set(const char* name, int v) { glUniform1i(Location(name), v); }
    void Set(const char* name, const Vector2& v) { glUniform2f(Location(name), v.x, v.y); }
    void Set(const char* name, const Vector3& v) { glUniform3f(Location(name), v.x, v.y, v.z); }
    void Set(const char* name, const Color& c) { glUniform4f(Location(name), c.r, c.g, c.b, c.a); }
    void SetRgb(const char* name, const Color& c) { glUniform3f(Location(name), c.r, c.g, c.b); }
    void Set(const char* name, const Matrix4& m) { glUniformMatrix4fv(Location(name), 1, GL_FALSE, &m[0][0]); }
    void Set(const char* name, const glm::mat3& m) { glUniformMatrix3fv(Location(name), 1, GL_FALSE, &m[0][0]); }

private:
    GLuint _id = 0;
    std::unordered_map<std::string, GLint> _locations;
};

} // namespace Engine::Render::Gl
