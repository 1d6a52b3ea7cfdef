#pragma once
#include <string>
#include <unordered_map>

#include "platform/render/GLApi.h"

namespace platform {

// A linked GLSL ES 3.00 program with its uniform locations looked up once by name. Compile and
// link errors are logged with the program's name and leave the program unusable (valid() false),
// so a broken shader shows as missing geometry rather than a crash.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    bool Build(const GLApi& gl, const std::string& name, const char* vertexSource, const char* fragmentSource);
    void Release();

    bool valid() const { return program_ != 0; }
    GLuint id() const { return program_; }
    void Use() const;
    // -1 when the uniform does not exist (or was optimised away); setting -1 is a no-op in GL.
    GLint Uniform(const char* name);

private:
    GLuint Compile(GLenum kind, const char* source);

    const GLApi* gl_ = nullptr;
    std::string name_;
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace platform
