/*
 * Turns vertex lists into pictures through two small shader programs, one for filled triangles and
 * one for lines. Initialise must succeed first: it fills the table of GL functions, builds the
 * programs, creates the buffers and the atlas, then sets ready_, without which the uploading and
 * drawing methods return at once. The setters copy scenes into buffers and note the vertex counts,
 * and Render later draws from those alone. Whatever touches GL, Release included, needs the same
 * context current.
 */
#include "scene_renderer.h"

#include <algorithm>
#include <cstddef>
#include <vector>

// Looks up every function in the VORANDEL_GL_FUNCTIONS list, going on after a failure; missing
// keeps the first name not found, and an empty one means success.
bool LoadGlFunctions(GlFunctions& gl, const std::function<void*(const char*)>& lookup,
                     std::string& missing) {
    missing.clear();
#define VORANDEL_GL_LOAD(name)                                                                     \
    gl.name = reinterpret_cast<decltype(gl.name)>(lookup(#name));                                  \
    if (!gl.name && missing.empty())                                                               \
        missing = #name;
    VORANDEL_GL_FUNCTIONS(VORANDEL_GL_LOAD)
#undef VORANDEL_GL_LOAD
    return missing.empty();
}

namespace {

// GLSL 1.20: what every OpenGL 2.1 context, Mesa's software one included,
// compiles.
const char* const FaceVertexShader = R"(#version 120
uniform mat4 matrix;
attribute vec3 position;
attribute vec2 texcoord;
attribute float shade;
attribute vec3 colour;
attribute float textured;
varying vec2 uv;
varying float light;
varying vec3 flat_colour;
varying float use_texture;
void main() {
    gl_Position = matrix * vec4(position, 1.0);
    uv = texcoord;
    light = shade;
    flat_colour = colour;
    use_texture = textured;
}
)";

// The lit colour is capped: 0.8 at light 1.5 gives 1.2, written as 1.0. Untextured faces get alpha
// 1, so they are not discarded; a discarded texel writes no depth either, so what lies behind it
// shows.
const char* const FaceFragmentShader = R"(#version 120
uniform sampler2D atlas;
varying vec2 uv;
varying float light;
varying vec3 flat_colour;
varying float use_texture;
void main() {
    vec4 texel = use_texture > 0.5 ? texture2D(atlas, uv) : vec4(flat_colour, 1.0);
    // The game's see-through texels.
    if (texel.a < 0.5)
        discard;
    gl_FragColor = vec4(min(texel.rgb * light, vec3(1.0)), 1.0);
}
)";

const char* const LineVertexShader = R"(#version 120
uniform mat4 matrix;
attribute vec3 position;
attribute vec3 colour;
varying vec3 line_colour;
void main() {
    gl_Position = matrix * vec4(position, 1.0);
    line_colour = colour;
}
)";

const char* const LineFragmentShader = R"(#version 120
varying vec3 line_colour;
void main() {
    gl_FragColor = vec4(line_colour, 1.0);
}
)";

// Fixed locations shared by both programs: Link binds them to names and the draw methods fill
// them, so position and colour keep their numbers when the program changes.
enum : GLuint { AttrPosition = 0, AttrTexcoord = 1, AttrShade = 2, AttrColour = 3, AttrTextured = 4 };

GLuint Compile(GlFunctions& gl, GLenum kind, const char* source, std::string& error) {
    const GLuint shader = gl.glCreateShader(kind);
    gl.glShaderSource(shader, 1, &source, nullptr);
    gl.glCompileShader(shader);
    GLint ok = 0;
    gl.glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl.glGetShaderInfoLog(shader, sizeof log - 1, nullptr, log);
        error = std::string("shader: ") + log;
        gl.glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint Link(GlFunctions& gl, const char* vertex, const char* fragment,
            std::initializer_list<std::pair<GLuint, const char*>> attributes, std::string& error) {
    const GLuint vs = Compile(gl, GL_VERTEX_SHADER, vertex, error);
    const GLuint fs = vs ? Compile(gl, GL_FRAGMENT_SHADER, fragment, error) : 0;
    if (!fs) {
        if (vs)
            gl.glDeleteShader(vs);
        return 0;
    }
    const GLuint program = gl.glCreateProgram();
    gl.glAttachShader(program, vs);
    gl.glAttachShader(program, fs);
    // Locations take effect only at linking, so they are bound before it.
    for (const auto& [location, name] : attributes)
        gl.glBindAttribLocation(program, location, name);
    gl.glLinkProgram(program);
    gl.glDeleteShader(vs);
    gl.glDeleteShader(fs);
    GLint ok = 0;
    gl.glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl.glGetProgramInfoLog(program, sizeof log - 1, nullptr, log);
        error = std::string("shader program: ") + log;
        gl.glDeleteProgram(program);
        return 0;
    }
    return program;
}

// The pointer is taken against the buffer bound to GL_ARRAY_BUFFER at this moment, so the caller
// binds first; offset counts bytes into that buffer.
void Attribute(GlFunctions& gl, GLuint location, int size, std::size_t stride, std::size_t offset) {
    gl.glEnableVertexAttribArray(location);
    gl.glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                             reinterpret_cast<const void*>(offset));
}

} // namespace

SceneRenderer::SceneRenderer() : gl_(new GlFunctions) {}

SceneRenderer::~SceneRenderer() {
    delete gl_;
}

bool SceneRenderer::Initialise(const Lookup& lookup) {
    GlFunctions& gl = *gl_;
    std::string missing;
    if (!LoadGlFunctions(gl, lookup, missing)) {
        error_ = "OpenGL nie ma funkcji " + missing;
        return false;
    }
    faceProgram_ = Link(gl, FaceVertexShader, FaceFragmentShader,
                        {{AttrPosition, "position"},
                         {AttrTexcoord, "texcoord"},
                         {AttrShade, "shade"},
                         {AttrColour, "colour"},
                         {AttrTextured, "textured"}},
                        error_);
    // A failed face program skips this one, so its reason stays in error_ and the one check below
    // covers both.
    lineProgram_ = faceProgram_ ? Link(gl, LineVertexShader, LineFragmentShader,
                                       {{AttrPosition, "position"}, {AttrColour, "colour"}}, error_)
                                : 0;
    if (!lineProgram_)
        return false;
    for (Buffers* b : {&scene_, &objects_, &overlay_, &marks_, &markers_}) {
        gl.glGenBuffers(1, &b->Faces);
        gl.glGenBuffers(1, &b->Lines);
    }
    gl.glGenTextures(1, &atlas_);
    // Set before SetTextures, which would otherwise return at once and leave the atlas without an
    // image.
    ready_ = true;
    SetTextures(BaseTextures{});
    return true;
}

void SceneRenderer::SetTextures(const BaseTextures& textures) {
    if (!ready_)
        return;
    GlFunctions& gl = *gl_;
    GLint largest = 0;
    gl.glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    // The pages stacked in one picture; a level with more pages than the
    // context can hold shows the ones that fit (no game level comes close).
    const std::size_t fit = static_cast<std::size_t>(std::max(largest, 256) / TexturePageSide);
    const std::size_t pages = std::min(textures.Pages.size(), fit);
    // Opaque white, with at least one page, so an empty list still gives the atlas an image.
    std::vector<uint32_t> atlas(std::max<std::size_t>(pages, 1) * TexturePageSide * TexturePageSide,
                                0xFFFFFFFFu);
    // A page goes in as one run of texels, so page p begins at row p * TexturePageSide; page 2
    // begins after two page heights.
    for (std::size_t p = 0; p < pages; ++p)
        std::copy(textures.Pages[p].Pixels.begin(), textures.Pages[p].Pixels.end(),
                  atlas.begin() + static_cast<std::ptrdiff_t>(p * TexturePageSide * TexturePageSide));
    gl.glActiveTexture(GL_TEXTURE0);
    gl.glBindTexture(GL_TEXTURE_2D, atlas_);
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // 0xAARRGGBB words are B, G, R, A bytes in memory.
    gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, TexturePageSide,
                    static_cast<GLsizei>(std::max<std::size_t>(textures.Pages.size(), 1) *
                                         TexturePageSide),
                    0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    // No mipmaps are made, and GL's default minifying filter needs them. Nearest also keeps texels
    // of neighbouring pages, and the see-through alpha, from mixing.
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (textures.Pages.size() <= fit)
        gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, TexturePageSide,
                        static_cast<GLsizei>(atlas.size() / TexturePageSide), 0, GL_BGRA,
                        GL_UNSIGNED_BYTE, atlas.data());
}

// Replaces both stores whole, so nothing of the earlier scene stays. The counts are kept because
// drawing never sees the scene; at 0 nothing is drawn. Before Initialise the scene is dropped, not
// held for later.
void SceneRenderer::Upload(Buffers& buffers, const Scene& scene) {
    if (!ready_)
        return;
    GlFunctions& gl = *gl_;
    gl.glBindBuffer(GL_ARRAY_BUFFER, buffers.Faces);
    gl.glBufferData(GL_ARRAY_BUFFER,
                    static_cast<GLsizeiptr>(scene.Triangles.size() * sizeof(SceneVertex)),
                    scene.Triangles.data(), GL_DYNAMIC_DRAW);
    gl.glBindBuffer(GL_ARRAY_BUFFER, buffers.Lines);
    gl.glBufferData(GL_ARRAY_BUFFER,
                    static_cast<GLsizeiptr>(scene.Lines.size() * sizeof(SceneLinePoint)),
                    scene.Lines.data(), GL_DYNAMIC_DRAW);
    gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
    buffers.FaceVertices = static_cast<GLsizei>(scene.Triangles.size());
    buffers.LineVertices = static_cast<GLsizei>(scene.Lines.size());
}

void SceneRenderer::SetScene(const Scene& scene) {
    Upload(scene_, scene);
}

void SceneRenderer::SetObjects(const Scene& objects) {
    Upload(objects_, objects);
}

void SceneRenderer::SetOverlay(const Scene& overlay) {
    Upload(overlay_, overlay);
}

void SceneRenderer::SetMarkers(const Scene& markers) {
    Upload(markers_, markers);
}

void SceneRenderer::SetMarks(const Scene& marks) {
    Upload(marks_, marks);
}

// Points the attributes anew, since the last set drawn left its own buffer there. Position and
// colour read three floats from X and R on, texcoord two from U, so those members must lie
// together in SceneVertex.
void SceneRenderer::DrawFaces(const Buffers& buffers) {
    if (buffers.FaceVertices <= 0)
        return;
    GlFunctions& gl = *gl_;
    gl.glBindBuffer(GL_ARRAY_BUFFER, buffers.Faces);
    constexpr std::size_t faceStride = sizeof(SceneVertex);
    Attribute(gl, AttrPosition, 3, faceStride, offsetof(SceneVertex, X));
    Attribute(gl, AttrTexcoord, 2, faceStride, offsetof(SceneVertex, U));
    Attribute(gl, AttrShade, 1, faceStride, offsetof(SceneVertex, Shade));
    Attribute(gl, AttrColour, 3, faceStride, offsetof(SceneVertex, R));
    Attribute(gl, AttrTextured, 1, faceStride, offsetof(SceneVertex, Textured));
    gl.glDrawArrays(GL_TRIANGLES, 0, buffers.FaceVertices);
}

// GL_LINES takes points in pairs, so 6 points make 3 separate segments.
void SceneRenderer::DrawLines(const Buffers& buffers) {
    if (buffers.LineVertices <= 0)
        return;
    GlFunctions& gl = *gl_;
    gl.glBindBuffer(GL_ARRAY_BUFFER, buffers.Lines);
    constexpr std::size_t lineStride = sizeof(SceneLinePoint);
    Attribute(gl, AttrPosition, 3, lineStride, offsetof(SceneLinePoint, X));
    Attribute(gl, AttrColour, 3, lineStride, offsetof(SceneLinePoint, R));
    gl.glDrawArrays(GL_LINES, 0, buffers.LineVertices);
}

// Draws the solid faces first, then the see-through layers, then the lines. The order matters:
// blending needs the room's colours already there, and the lines are tested against the depth the
// solid faces wrote.
void SceneRenderer::Render(int width, int height, const ViewCamera& camera) {
    if (!ready_)
        return;
    GlFunctions& gl = *gl_;
    gl.glViewport(0, 0, width, height);
    gl.glClearColor(((SceneBackground >> 16) & 0xFF) / 255.0f, ((SceneBackground >> 8) & 0xFF) / 255.0f,
                    (SceneBackground & 0xFF) / 255.0f, 1.0f);
    gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl.glEnable(GL_DEPTH_TEST);
    gl.glDepthFunc(GL_LEQUAL);
    // The game draws a face only from its front, where its corners run
    // clockwise; so the view sees into a room through its ceiling from above.
    gl.glEnable(GL_CULL_FACE);
    gl.glFrontFace(GL_CW);
    gl.glCullFace(GL_BACK);
    const Matrix4 matrix = ViewProjection(camera, height > 0 ? float(width) / float(height) : 1.0f);

    // Faces pushed back a little, so outlines on them stay in front.
    gl.glEnable(GL_POLYGON_OFFSET_FILL);
    gl.glPolygonOffset(1.0f, 2.0f);
    gl.glUseProgram(faceProgram_);
    gl.glUniformMatrix4fv(gl.glGetUniformLocation(faceProgram_, "matrix"), 1, GL_FALSE,
                          matrix.data());
    gl.glUniform1i(gl.glGetUniformLocation(faceProgram_, "atlas"), 0);
    gl.glActiveTexture(GL_TEXTURE0);
    gl.glBindTexture(GL_TEXTURE_2D, atlas_);
    DrawFaces(scene_);
    DrawFaces(objects_);
    // The overlay's floors let the room show through, seen from either side.
    gl.glEnable(GL_BLEND);
    // The shader writes alpha 1, so the see-through share comes from this constant: 0.45 of the
    // overlay plus 0.55 of what is there. A channel of 1.0 over 0.2 gives 0.56.
    gl.glBlendColor(0, 0, 0, 0.45f);
    gl.glBlendFunc(GL_CONSTANT_ALPHA, GL_ONE_MINUS_CONSTANT_ALPHA);
    // These faces test depth but write none, so they hide neither each other nor the lines drawn
    // later.
    gl.glDepthMask(GL_FALSE);
    gl.glDisable(GL_CULL_FACE);
    DrawFaces(overlay_);
    DrawFaces(marks_);
    gl.glEnable(GL_CULL_FACE);
    // Must be on again by the next frame, as glClear leaves depth alone while the mask is off.
    gl.glDepthMask(GL_TRUE);
    gl.glDisable(GL_BLEND);
    // The line program reads only position and colour. The other arrays still point into a face
    // buffer, which may be shorter than the line draw.
    for (GLuint a : {AttrTexcoord, AttrShade, AttrTextured})
        gl.glDisableVertexAttribArray(a);
    gl.glDisable(GL_POLYGON_OFFSET_FILL);

    gl.glUseProgram(lineProgram_);
    gl.glUniformMatrix4fv(gl.glGetUniformLocation(lineProgram_, "matrix"), 1, GL_FALSE,
                          matrix.data());
    gl.glLineWidth(2.0f);
    // With GL_LEQUAL and the pushed-back faces, a line lying on a solid face passes the depth
    // test; one behind a nearer face is hidden.
    DrawLines(scene_);
    DrawLines(objects_);
    DrawLines(overlay_);
    DrawLines(marks_);
    DrawLines(markers_);
    gl.glDisableVertexAttribArray(AttrPosition);
    gl.glDisableVertexAttribArray(AttrColour);
    gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
    gl.glUseProgram(0);
    gl.glDisable(GL_CULL_FACE);
    gl.glDisable(GL_DEPTH_TEST);
}

// rgba must have room for width * height * 4 bytes, 1228800 for 640 x 480; it is left untouched
// when not ready.
void SceneRenderer::ReadPixels(int width, int height, void* rgba) {
    if (!ready_)
        return;
    gl_->glPixelStorei(GL_PACK_ALIGNMENT, 4);
    gl_->glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

// Zeroing the names and ready_ makes a second call do nothing and stops later draws; the function
// table stays until the destructor.
void SceneRenderer::Release() {
    if (!ready_)
        return;
    GlFunctions& gl = *gl_;
    for (Buffers* b : {&scene_, &objects_, &overlay_, &marks_, &markers_}) {
        gl.glDeleteBuffers(1, &b->Faces);
        gl.glDeleteBuffers(1, &b->Lines);
        *b = Buffers{};
    }
    gl.glDeleteTextures(1, &atlas_);
    gl.glDeleteProgram(faceProgram_);
    gl.glDeleteProgram(lineProgram_);
    atlas_ = faceProgram_ = lineProgram_ = 0;
    ready_ = false;
}
