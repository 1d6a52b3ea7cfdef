/*
 * Holds the renderer's OpenGL calls as a table of function pointers, so GL code calls through a
 * GLApi object instead of linked functions. One macro lists the functions; the class expands it to
 * declare the pointers, and Load expands it again to fetch their addresses. The backend makes its
 * context current, calls Load once, and passes the object on only if that succeeds, since a
 * pointer that was not filled is null and calling it would crash. Framebuffer keeps a reference to
 * the table, so the object has to outlive its users.
 */
#pragma once
#include <functional>
#include <string>

// Types and enumerations only: every function is reached through the table below, so the engine
// library never links a GL library and the same code runs on any backend that can hand out
// function addresses (SDL on the desktop, the browser later).
#ifndef GL_GLES_PROTOTYPES
#define GL_GLES_PROTOTYPES 0
#endif
#include <GLES3/gl3.h>

namespace platform {

// Each row gives a pointer type from gl3.h and the function's name without its gl prefix. Adding a
// row is enough to declare and load a new function, and it also makes that function a requirement:
// Load fails where it is absent. The order decides only which missing name is reported first. Rows
// are joined by the backslash at the end of the line, so a line comment placed between them would
// swallow the rows that follow.
#define STACKFRONT_GL_FUNCTIONS(X)                                       \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                             \
    X(PFNGLATTACHSHADERPROC, AttachShader)                               \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                   \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                   \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                         \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                       \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                                 \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                         \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)                         \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                     \
    X(PFNGLBUFFERDATAPROC, BufferData)                                   \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                             \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)           \
    X(PFNGLCLEARPROC, Clear)                                             \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                   \
    X(PFNGLCLEARDEPTHFPROC, ClearDepthf)                                 \
    X(PFNGLCOLORMASKPROC, ColorMask)                                     \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                             \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                             \
    X(PFNGLCREATESHADERPROC, CreateShader)                               \
    X(PFNGLCULLFACEPROC, CullFace)                                       \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                             \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                   \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                             \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)                 \
    X(PFNGLDELETESHADERPROC, DeleteShader)                               \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                           \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                   \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                                     \
    X(PFNGLDEPTHMASKPROC, DepthMask)                                     \
    X(PFNGLDISABLEPROC, Disable)                                         \
    X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, DisableVertexAttribArray)       \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                                   \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                               \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced)             \
    X(PFNGLENABLEPROC, Enable)                                           \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)         \
    X(PFNGLFINISHPROC, Finish)                                           \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)         \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)               \
    X(PFNGLFRONTFACEPROC, FrontFace)                                     \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                   \
    X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap)                           \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                         \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                       \
    X(PFNGLGENTEXTURESPROC, GenTextures)                                 \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                         \
    X(PFNGLGETERRORPROC, GetError)                                       \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                                 \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                     \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                               \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                       \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                 \
    X(PFNGLGETSTRINGPROC, GetString)                                     \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                   \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                 \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                                 \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                   \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)                 \
    X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, RenderbufferStorageMultisample) \
    X(PFNGLSCISSORPROC, Scissor)                                         \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                               \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                   \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                             \
    X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                             \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                                     \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                     \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                                     \
    X(PFNGLUNIFORM3FPROC, Uniform3f)                                     \
    X(PFNGLUNIFORM4FPROC, Uniform4f)                                     \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                       \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                   \
    X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)                 \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                 \
    X(PFNGLVIEWPORTPROC, Viewport)

// The OpenGL ES 3.0 entry points the renderer calls, filled from a GetProcAddress-style callback
// that the backend provides with its context.
class GLApi {
public:
    using ProcLoader = std::function<void*(const char* name)>;

    // Loads every entry point; false (with the first missing name in `error`) when one is absent.
    bool Load(const ProcLoader& loader, std::string* error = nullptr);
    // True only after a Load in which every entry was found; a filled pointer alone does not prove
    // it, as a failed Load leaves the earlier ones set.
    bool loaded() const { return loaded_; }

// The row for Clear becomes a member named Clear of type PFNGLCLEARPROC, so a call reads
// gl.Clear(mask) and the compiler checks its arguments against the GL signature.
#define STACKFRONT_GL_MEMBER(type, name) type name = nullptr;
    // The members start as null, which lets Load tell nothing apart by itself: it overwrites each
    // one and tests the new value. The helper macro is undefined right after use, so it does not
    // leak into files that include this header.
    STACKFRONT_GL_FUNCTIONS(STACKFRONT_GL_MEMBER)
#undef STACKFRONT_GL_MEMBER

private:
    // Set as the last step of Load and cleared as its first, so it describes the latest attempt.
    bool loaded_ = false;
};

}  // namespace platform
