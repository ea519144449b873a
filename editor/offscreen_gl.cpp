/*
 * Builds an OpenGL context through EGL and a framebuffer object for it to draw into.
 * OpenOffscreenGl records each resource in the caller's struct as soon as it exists, so once the
 * display is initialised a failing step can hand the half-filled struct to CloseOffscreenGl. Both
 * load their GL functions through OffscreenGlLookup and act on the current context, so it must
 * still be current on the calling thread at closing.
 */
#include "offscreen_gl.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <string>

namespace {

EGLDisplay SurfacelessDisplay() {
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    // Without the extension function, or when it yields no display, the default display is tried.
    if (getPlatformDisplay) {
        EGLDisplay display =
            getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display != EGL_NO_DISPLAY)
            return display;
    }
    return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

std::string EglError(const char* step) {
    char code[16];
    // eglGetError reports and clears the thread's last EGL error, so this must run before
    // CloseOffscreenGl makes EGL calls of its own.
    snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(eglGetError()));
    return std::string("OpenGL off screen: ") + step + " failed (EGL error " + code + ")";
}

} // namespace

void* OffscreenGlLookup(const char* name) {
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}

bool OpenOffscreenGl(OffscreenGl& out, int width, int height, std::string& error) {
    EGLDisplay display = SurfacelessDisplay();
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        error = EglError("eglInitialize");
        return false;
    }
    out.Display = display;
    // EGL starts out bound to OpenGL ES; this must precede eglCreateContext to get desktop OpenGL.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        error = EglError("eglBindAPI");
        CloseOffscreenGl(out);
        return false;
    }
    const EGLint attributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    // No match leaves configs at 0, which selects the context without a config below.
    eglChooseConfig(display, attributes, &config, 1, &configs);
    // Surfaceless contexts need no config where EGL_KHR_no_config_context is.
    EGLContext context =
        eglCreateContext(display, configs > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, nullptr);
    if (context == EGL_NO_CONTEXT) {
        error = EglError("eglCreateContext");
        CloseOffscreenGl(out);
        return false;
    }
    out.Context = context;
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        error = EglError("eglMakeCurrent");
        CloseOffscreenGl(out);
        return false;
    }

    GlFunctions gl;
    std::string missing;
    if (!LoadGlFunctions(gl, OffscreenGlLookup, missing)) {
        error = "OpenGL off screen: the context lacks " + missing;
        CloseOffscreenGl(out);
        return false;
    }
    // With no surface there is no default framebuffer, so drawing needs this object.
    gl.glGenFramebuffers(1, &out.Framebuffer);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, out.Framebuffer);
    gl.glGenRenderbuffers(1, &out.Colour);
    gl.glBindRenderbuffer(GL_RENDERBUFFER, out.Colour);
    gl.glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, out.Colour);
    gl.glGenRenderbuffers(1, &out.Depth);
    gl.glBindRenderbuffer(GL_RENDERBUFFER, out.Depth);
    gl.glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, out.Depth);
    // Also catches sizes that got no storage: a width of 0 ends here.
    if (gl.glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "OpenGL off screen: no " + std::to_string(width) + " x " + std::to_string(height) +
                " framebuffer";
        CloseOffscreenGl(out);
        return false;
    }
    return true;
}

// Copes with a partly filled struct: handles and ids still null or 0 are skipped.
void CloseOffscreenGl(OffscreenGl& out) {
    if (out.Context) {
        GlFunctions gl;
        std::string missing;
        if (LoadGlFunctions(gl, OffscreenGlLookup, missing)) {
            gl.glBindFramebuffer(GL_FRAMEBUFFER, 0);
            if (out.Framebuffer)
                gl.glDeleteFramebuffers(1, &out.Framebuffer);
            if (out.Colour)
                gl.glDeleteRenderbuffers(1, &out.Colour);
            if (out.Depth)
                gl.glDeleteRenderbuffers(1, &out.Depth);
        }
        // Released after the deletions, which need the context current, and before
        // eglDestroyContext, which would only defer destroying a current one.
        eglMakeCurrent(out.Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(out.Display, out.Context);
    }
    if (out.Display)
        eglTerminate(out.Display);
    // With the handles cleared, a second call frees nothing twice.
    out = OffscreenGl{};
}
