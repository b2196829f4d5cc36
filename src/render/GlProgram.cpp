/*
 * Builds a GLSL program from vertex and fragment source and sets its uniforms by name. The
 * constructor compiles both stages, fixes the attribute slots and links; a failure in any of these
 * goes through Fail, which ends the process, so an object that exists holds a linked program. Use
 * has to come before Set, because glUniform writes to the program currently in use.
 */
#include "render/GlProgram.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace sy {

namespace {

[[noreturn]] void Fail(const std::string& program, const char* stage, const char* log) {
    std::fprintf(stderr, "snackyard: shader program \"%s\" failed to %s:\n%s\n", program.c_str(),
                 stage, log);
    std::abort();
}

GLuint Compile(const std::string& program, GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[4096];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Fail(program, type == GL_VERTEX_SHADER ? "compile (vertex)" : "compile (fragment)", log);
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(const char* name, const char* vertexSource, const char* fragmentSource)
    : name_(name) {
    GLuint vs = Compile(name_, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = Compile(name_, GL_FRAGMENT_SHADER, fragmentSource);
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    // Attribute slots take effect at the link, so they are bound before it; 0 and 1 match the
    // slots GpuMesh fills.
    glBindAttribLocation(program_, 0, "aPosition");
    glBindAttribLocation(program_, 1, "aNormal");
    glLinkProgram(program_);
    // The program keeps attached shaders alive, so deleting them here only means that they go when
    // the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[4096];
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        Fail(name_, "link", log);
    }
}

GlProgram::~GlProgram() {
    glDeleteProgram(program_);
}

void GlProgram::Use() const {
    glUseProgram(program_);
}

int GlProgram::Location(const char* uniform) {
    // An absent or unused uniform yields -1, which is cached too; glUniform ignores that location,
    // so setting it does nothing.
    auto it = locations_.find(std::string_view(uniform));
    if (it == locations_.end())
        it = locations_.emplace(uniform, glGetUniformLocation(program_, uniform)).first;
    return it->second;
}

void GlProgram::Set(const char* u, const glm::mat4& m) {
    // GL_FALSE means no transpose: glm already stores matrices column by column.
    glUniformMatrix4fv(Location(u), 1, GL_FALSE, glm::value_ptr(m));
}
void GlProgram::Set(const char* u, const glm::mat3& m) {
    glUniformMatrix3fv(Location(u), 1, GL_FALSE, glm::value_ptr(m));
}
void GlProgram::Set(const char* u, glm::vec4 v) {
    glUniform4fv(Location(u), 1, glm::value_ptr(v));
}
void GlProgram::Set(const char* u, glm::vec3 v) {
    glUniform3fv(Location(u), 1, glm::value_ptr(v));
}
void GlProgram::Set(const char* u, float v) {
    glUniform1f(Location(u), v);
}
void GlProgram::Set(const char* u, int v) {
    glUniform1i(Location(u), v);
}

}  // namespace sy
