#pragma once

// The OpenGL entry points the 3D view and the headless render call, looked up
// by name in whichever context is current: Qt's in the editor, EGL's in the
// headless render. One list, so both lookups stay alike.

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <functional>
#include <string>

#define VORANDEL_GL_FUNCTIONS(F)                                                                   \
    F(glGetError) F(glGetString) F(glGetIntegerv) F(glViewport) F(glClearColor) F(glClear)          \
    F(glEnable) F(glDisable) F(glDepthFunc) F(glCullFace) F(glFrontFace) F(glPolygonOffset)         \
    F(glLineWidth) F(glDrawArrays) F(glReadPixels) F(glFinish) F(glPixelStorei)                     \
    F(glGenTextures) F(glBindTexture) F(glTexImage2D) F(glTexParameteri) F(glDeleteTextures)       \
    F(glActiveTexture) F(glCreateShader) F(glShaderSource) F(glCompileShader) F(glGetShaderiv)      \
    F(glGetShaderInfoLog) F(glDeleteShader) F(glCreateProgram) F(glAttachShader)                    \
    F(glBindAttribLocation) F(glLinkProgram) F(glGetProgramiv) F(glGetProgramInfoLog)              \
    F(glDeleteProgram) F(glUseProgram) F(glGetUniformLocation) F(glUniformMatrix4fv) F(glUniform1i) \
    F(glGenBuffers) F(glBindBuffer) F(glBufferData) F(glDeleteBuffers) F(glVertexAttribPointer)     \
    F(glEnableVertexAttribArray) F(glDisableVertexAttribArray) F(glGenFramebuffers)                 \
    F(glBindFramebuffer) F(glDeleteFramebuffers) F(glGenRenderbuffers) F(glBindRenderbuffer)        \
    F(glRenderbufferStorage) F(glDeleteRenderbuffers) F(glFramebufferRenderbuffer)                  \
    F(glCheckFramebufferStatus) F(glBlendFunc) F(glBlendColor) F(glDepthMask)

struct GlFunctions {
#define VORANDEL_GL_MEMBER(name) decltype(&::name) name = nullptr;
    VORANDEL_GL_FUNCTIONS(VORANDEL_GL_MEMBER)
#undef VORANDEL_GL_MEMBER
};

// Fills every entry; false, with the first missing name in `missing`, when
// the context lacks one.
bool LoadGlFunctions(GlFunctions& gl, const std::function<void*(const char*)>& lookup,
                     std::string& missing);
