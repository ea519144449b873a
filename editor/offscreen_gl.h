#pragma once

// An OpenGL context with no window and no display: EGL on Mesa's surfaceless
// platform (any GPU driver or the software renderer), drawing into a
// framebuffer object of its own. Qt's offscreen platform offers no OpenGL
// without an X server, so the headless render takes the context from EGL.

#include "gl_functions.h"

#include <string>

struct OffscreenGl {
    void* Display = nullptr; // EGLDisplay
    void* Context = nullptr; // EGLContext
    GLuint Framebuffer = 0, Colour = 0, Depth = 0;
};

// Creates the context, makes it current and binds a width x height
// framebuffer with colour and depth. False with the reason in `error`.
bool OpenOffscreenGl(OffscreenGl& gl, int width, int height, std::string& error);

// Looks an OpenGL function up in the current EGL context.
void* OffscreenGlLookup(const char* name);

// Frees the framebuffer and the context.
void CloseOffscreenGl(OffscreenGl& gl);
