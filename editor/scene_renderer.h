#pragma once

// Draws a room scene with OpenGL: the faces through one textured and lit
// shader pair, the portal outlines and the start marker as lines. The same
// code draws inside the editor's OpenGL widget and into the off-screen
// picture of the headless render; each hands it the function lookup of its
// own context, so it needs nothing but a current OpenGL 2.1 context.

#include "../builder/room_scene.h"
#include "view_camera.h"

#include "gl_functions.h"

#include <cstdint>
#include <functional>
#include <string>

// The clear colour of the view, 0xRRGGBB.
constexpr uint32_t SceneBackground = 0x202830;


class SceneRenderer {
  public:
    using Lookup = std::function<void*(const char*)>;

    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // With the context current: finds the functions and compiles the shaders.
    // False, with the reason in Error(), when the context cannot do it.
    bool Initialise(const Lookup& lookup);
    const std::string& Error() const { return error_; }

    // Uploads the base level's pages as one atlas (none: faces untextured).
    void SetTextures(const BaseTextures& textures);
    // Uploads the scene's faces and lines.
    void SetScene(const Scene& scene);
    // Uploads the placed objects' faces and lines, drawn with the scene but
    // kept apart, so an edit of a room does not send them again.
    void SetObjects(const Scene& objects);
    // Uploads the navigation overlay: its faces are drawn see-through over
    // the scene, its lines as lines. An empty scene hides it.
    void SetOverlay(const Scene& overlay);
    // Uploads the marks of sectors with functions, drawn as the overlay is.
    void SetMarks(const Scene& marks);
    // Uploads the line markers kept at a size on screen (items, lights,
    // cameras, the current room's outline), drawn last, as lines.
    void SetMarkers(const Scene& markers);
    // Draws into the bound framebuffer, which is width x height pixels.
    void Render(int width, int height, const ViewCamera& camera);
    // Frees the GL objects; the context must be current.
    void Release();

    // For the headless render: reads the bound framebuffer, bottom row first,
    // four bytes (RGBA) a pixel.
    void ReadPixels(int width, int height, void* rgba);
    GlFunctions& Functions() { return *gl_; }

  private:
    // A set of faces and lines in their own buffers.
    struct Buffers {
        GLuint Faces = 0, Lines = 0;
        GLsizei FaceVertices = 0, LineVertices = 0;
    };
    void Upload(Buffers& buffers, const Scene& scene);
    void DrawFaces(const Buffers& buffers);
    void DrawLines(const Buffers& buffers);

    GlFunctions* gl_;
    std::string error_;
    bool ready_ = false;
    GLuint faceProgram_ = 0, lineProgram_ = 0;
    GLuint atlas_ = 0;
    Buffers scene_, objects_, overlay_, marks_, markers_;
};
