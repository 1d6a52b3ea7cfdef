/*
 * Builds a GL program from two sources and keeps its handle and uniform locations until Release.
 * Build compiles both stages, links them and stores the handle last, so a zero handle means there
 * is nothing to use, and Use and Uniform then do nothing. The GLApi given to Build is kept by
 * pointer and must outlive the program, with its context current on destruction.
 */
#include "platform/render/ShaderProgram.h"

#include <vector>

#include "platform/Log.h"

namespace platform {

ShaderProgram::~ShaderProgram() { Release(); }

void ShaderProgram::Release() {
    if (program_ && gl_) gl_->DeleteProgram(program_);
    program_ = 0;
    uniforms_.clear();
}

GLuint ShaderProgram::Compile(GLenum kind, const char* source) {
    GLuint s = gl_->CreateShader(kind);
    gl_->ShaderSource(s, 1, &source, nullptr);
    gl_->CompileShader(s);
    GLint ok = 0;
    gl_->GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        gl_->GetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // GL counts the closing null in the length; at least one zeroed char keeps the text a
        // valid string when there is no log.
        std::vector<char> text(static_cast<std::size_t>(len > 1 ? len : 1), '\0');
        gl_->GetShaderInfoLog(s, static_cast<GLsizei>(text.size()), nullptr, text.data());
        Log::Error("shader '" + name_ + "' (" + (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                   ") does not compile: " + text.data());
        gl_->DeleteShader(s);
        return 0;
    }
    return s;
}

bool ShaderProgram::Build(const GLApi& gl, const std::string& name, const char* vertexSource, const char* fragmentSource) {
    // Goes before gl_ changes, so an old program is deleted through the functions that made it.
    Release();
    gl_ = &gl;
    name_ = name;
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    // Both stages are compiled before this check, so one run logs the errors of both.
    if (!vs || !fs) {
        if (vs) gl.DeleteShader(vs);
        if (fs) gl.DeleteShader(fs);
        return false;
    }
    GLuint p = gl.CreateProgram();
    gl.AttachShader(p, vs);
    gl.AttachShader(p, fs);
    gl.LinkProgram(p);
    // An attached shader is only marked for deletion here; GL frees it once the program is gone.
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint ok = 0;
    gl.GetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        gl.GetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> text(static_cast<std::size_t>(len > 1 ? len : 1), '\0');
        gl.GetProgramInfoLog(p, static_cast<GLsizei>(text.size()), nullptr, text.data());
        Log::Error("shader '" + name + "' does not link: " + text.data());
        gl.DeleteProgram(p);
        return false;
    }
    program_ = p;
    return true;
}

void ShaderProgram::Use() const {
    if (program_) gl_->UseProgram(program_);
}

GLint ShaderProgram::Uniform(const char* name) {
    if (!program_) return -1;
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint loc = gl_->GetUniformLocation(program_, name);
    // A missing name is stored as -1 too, so it is not asked for again; Release empties the map
    // because locations belong to one linked program.
    uniforms_.emplace(name, loc);
    return loc;
}

}  // namespace platform
