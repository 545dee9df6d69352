/*
 * Turns a pair of vertex and fragment shader texts into a linked GL program and hands out its
 * uniform locations. Build compiles both stages through Compile, links them and stores the id only
 * on success; Location then asks GL once per name and answers from a cache.
 */
#include "engine/render/gl/GlProgram.h"

#include "engine/core/Log.h"

#include <vector>

namespace Engine::Render::Gl {
namespace {

// Returns the shader id, or 0 after logging, so callers can test the result like a flag.
GLuint Compile(GLenum kind, const char* text, const std::string& label) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<std::size_t>(std::max(len, 1)));
        glGetShaderInfoLog(shader, len, nullptr, log.data());
        Log::Error("Shader \"" + label + "\" (" + (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                   ") does not compile: " + log.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GlProgram::~GlProgram() {
    if (_id) glDeleteProgram(_id);
}

bool GlProgram::Build(const std::string& label, const ShaderSource& source) {
    GLuint vs = Compile(GL_VERTEX_SHADER, source.Vertex, label);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, source.Fragment, label);
    // Both stages are compiled before this test, so errors in both reach the log in one run.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader only marks it; GL frees it together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<std::size_t>(std::max(len, 1)));
        glGetProgramInfoLog(program, len, nullptr, log.data());
        Log::Error("Shader \"" + label + "\" does not link: " + log.data());
        glDeleteProgram(program);
        return false;
    }
    _id = program;
    // Locations belong to one link result, so old ones must not outlive it.
    _locations.clear();
    return true;
}

GLint GlProgram::Location(const char* name) {
    auto it = _locations.find(name);
    if (it != _locations.end()) return it->second;
    const GLint location = glGetUniformLocation(_id, name);
    // A -1 is cached too, so unused names cost one query.
    _locations.emplace(name, location);
    return location;
}

} // namespace Engine::Render::Gl
