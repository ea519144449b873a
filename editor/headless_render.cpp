/*
 * Turns a render command line into a PNG file and an exit status. The options are parsed and the
 * project loaded first, then the output path is checked before any drawing. Rooms and placed
 * objects become two scenes in memory, which a renderer draws in an off-screen context opened only
 * once they are ready. The pixels are read back, turned upright, encoded and written. Trouble with
 * textures, rooms, items or navigation is printed and the run goes on, while a bad command line,
 * project, room, output path or context ends it.
 */
#include "headless_render.h"

#include "offscreen_gl.h"
#include "scene_renderer.h"

#include "../builder/command_table.h"
#include "../builder/console_services.h"
#include "../builder/headless_build.h"
#include "../builder/level_objects.h"
#include "../builder/navigation_overlay.h"
#include "../builder/object_scene.h"
#include "../builder/room_scene.h"
#include "../level/read_place.h"
#include "../editor/model/build_inputs.h"
#include "../editor/model/project.h"
#include "../editor/model/project_file.h"
#include "../editor/model/windows1250.h"
#include "../editor/model/room_operations.h"
#include "../level/file_io.h"

#include <QBuffer>
#include <QImage>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int ExitWritten = ExitStatus(CommandExit::Success);
constexpr int ExitFailed = ExitStatus(CommandExit::Failure);
constexpr int ExitUsage = ExitStatus(CommandExit::BadCommandLine);
// Applies to each side, which also bounds the pixel buffer: 8192 x 8192 at 4 bytes a pixel is 256
// MiB.
constexpr int LargestSide = 8192;

// The Has flags tell an option that was given from one left out, so an empty value after --base or
// --items still replaces the project's path.
struct RenderOptions {
    std::string Project, Base, Room, Out, Items;
    bool HasBase = false, HasCamera = false, HasItems = false;
    bool Boxes = false; // the navigation overlay
    int Width = 800, Height = 600;
    ViewCamera Camera;
    SceneLight Light = SceneLight::Editor;
};

// Reads the options; an empty result is fine, otherwise it is the complaint.
std::string ParseOptions(int argc, char** argv, RenderOptions& options) {
    // The command itself is argv[1] and the project argv[2], so the options start at argv[3].
    if (argc < 3)
        return "No project given";
    options.Project = argv[2];
    for (int i = 3; i < argc; i += 2) {
        const std::string name = argv[i];
        const CommandOption* option = FindOption(CommandOf(CommandId::Render), name);
        if (option && !option->Value) { // the one switch, --boxes
            options.Boxes = true;
            // A switch takes one argument, not two, so this cancels half of the loop's step: a
            // switch at 5 makes the next name the one at 6.
            --i;
            continue;
        }
        if (i + 1 >= argc)
            return "Missing value after " + name;
        const char* value = argv[i + 1];
        if (name == "--base") {
            options.Base = value;
            options.HasBase = true;
        } else if (name == "--items") {
            options.Items = value;
            options.HasItems = true;
        } else if (name == "--room") {
            options.Room = value;
        } else if (name == "--out") {
            options.Out = value;
        } else if (name == "--size") {
            char tail = 0;
            // The trailing %c catches leftover text: 800x600 converts two fields and passes,
            // 800x600px converts three and 800 only one, and both are refused.
            if (std::sscanf(value, "%dx%d%c", &options.Width, &options.Height, &tail) != 2 ||
                options.Width < 1 || options.Height < 1 || options.Width > LargestSide ||
                options.Height > LargestSide)
                return "The size " + std::string(value) + " is not WxH of 1 to 8192 pixels";
        } else if (name == "--light") {
            if (std::strcmp(value, "editor") == 0)
                options.Light = SceneLight::Editor;
            else if (std::strcmp(value, "game") == 0)
                options.Light = SceneLight::Game;
            else
                return "The light " + std::string(value) + " is neither editor nor game";
        } else if (name == "--camera") {
            if (!ParseCamera(value, options.Camera))
                return "The camera " + std::string(value) + " is not x,y,z,yaw,pitch";
            options.HasCamera = true;
        } else {
            return "Unknown option " + name;
        }
    }
    // Checked after the loop so the options may come in any order; an empty value counts as not
    // given.
    if (options.Room.empty())
        return "No room given: --room N or --room all";
    if (options.Out.empty())
        return "No picture given: --out IMAGE.png";
    return {};
}

// 1-based room, 0 for all, -1 when the text names no room of the project.
int RoomOfOption(const std::string& text, int roomCount) {
    if (text == "all")
        return 0;
    char* end = nullptr;
    const long n = std::strtol(text.c_str(), &end, 10);
    // The number must fill the whole text, so 12a is refused. Zero is refused too, which keeps the
    // result 0 for "all" alone. With 80 rooms, 80 passes and 81 gives -1; a number too large for
    // long is clamped by strtol and fails the same upper limit.
    if (text.empty() || *end != 0 || n < 1 || n > roomCount)
        return -1;
    return static_cast<int>(n);
}

// The refusal of a picture that would replace one of the files the render
// reads (the project, the base level, the items file), one of the editor's
// data files or the program's own, or that cannot be written at all; empty
// when the picture may be written.
std::string PictureReplacesAnInput(const RenderOptions& options, const Project& project,
                                   const std::string& base, const std::string& programDir) {
    // Must stay the same choice as in ObjectsToRender, or the file protected here would not be the
    // one read there.
    const std::string items = options.HasItems ? options.Items : ProjectText(project.ItemsPath);
    const std::string refusal = OutputReplacesAProtectedFile(
        "picture", options.Out,
        {{"project file", options.Project}, {"base level", base}, {"items file", items}},
        programDir);
    return refusal.empty() ? OutputProblem(options.Out) : refusal;
}

// The items among the objects, as the build merges them into the level: what
// the navigation takes its doors and pushable blocks from.
std::vector<PlacedItem> ItemsOfObjects(const std::vector<PlacedObject>& objects) {
    std::vector<PlacedItem> items;
    for (const PlacedObject& o : objects) {
        // Statics are not items and have no place in this list.
        if (o.Kind == ObjectKind::Static)
            continue;
        PlacedItem item;
        item.Type = int16_t(o.Type);
        // Objects count rooms from 1 and items from 0: an object in room 5 becomes an item in room
        // 4.
        item.Room = int16_t(o.Room - 1);
        item.X = int32_t(o.X), item.Y = int32_t(o.Y), item.Z = int32_t(o.Z);
        item.Angle = int16_t(o.Angle);
        items.push_back(item);
    }
    return items;
}

// What the items file placed, for the navigation boxes: its items and the
// base level's version, which tells which of them are doors and blocks.
struct RenderedItems {
    std::vector<PlacedItem> Items;
    int32_t LevelVersion = LevelVersionTr1;
};

// The objects of the items file (--items, else the one the project names when
// it exists), drawn from the base level; none without an items file.
Scene ObjectsToRender(const Project& project, const RenderOptions& options, int room,
                      const BaseTextures& textures, std::ostream& out, RenderedItems& placed) {
    Scene scene;
    const std::string path = options.HasItems ? options.Items : ProjectText(project.ItemsPath);
    // A blank path means no items. A file the project names may be absent without a message, but
    // one given by --items goes on to be read even when missing, so that a wrong path does not
    // pass unnoticed.
    if (path.find_first_not_of(" \t") == std::string::npos ||
        (!options.HasItems && !FileExists(path)))
        return scene;
    std::string error;
    const BaseObjects base =
        LoadBaseObjects(options.HasBase ? options.Base : ProjectText(project.BaseLevelPath), error);
    // Not fatal: the items file is still read, with whatever the base level gave.
    if (!error.empty())
        out << error << std::endl;
    std::vector<PlacedObject> objects;
    std::vector<std::string> skipped;
    std::vector<CameraMarker> cameras;
    // On failure the rooms are still drawn, and the caller's item list stays empty, so the
    // navigation boxes are made without doors and blocks.
    if (!PlacedObjectsOfItemsFile(project, path, base, objects, error, &skipped, &cameras)) {
        out << error << std::endl;
        return scene;
    }
    for (const std::string& line : skipped)
        out << path << ": " << line << std::endl;
    // Taken before the room filter below, because the navigation overlay is made from the whole
    // project: with --room 3 it still needs the doors and blocks of the other rooms.
    placed.Items = ItemsOfObjects(objects);
    // Without a known version the default set in RenderedItems stands.
    if (base.LevelVersion != LevelVersionNone)
        placed.LevelVersion = base.LevelVersion;
    // Room 0 means all rooms and filters nothing; otherwise both lists use the same 1-based number
    // as the option.
    if (room > 0) {
        std::erase_if(objects, [room](const PlacedObject& o) { return o.Room != room; });
        std::erase_if(cameras, [room](const CameraMarker& c) { return c.Room != room; });
    }
    AppendPlacedObjects(scene, objects, base, textures);
    // The cameras as the room editor's 3D view marks them.
    AppendCameraMarkers(scene, cameras);
    return scene;
}

} // namespace

bool IsHeadlessRender(int argc, char** argv) {
    return CommandOfLine(argc, argv).Id == CommandId::Render;
}

int RunHeadlessRender(int argc, char** argv) {
    return RunHeadlessRender(argc, argv, ProgramDirectory(), std::cout);
}

int RunHeadlessRender(int argc, char** argv, const std::string& programDir, std::ostream& out) {
    // Started before parsing, so the time printed at the end includes loading and encoding.
    const auto started = std::chrono::steady_clock::now();
    RenderOptions options;
    const std::string complaint =
        IsHeadlessRender(argc, argv) ? ParseOptions(argc, argv, options) : "Not a render";
    if (!complaint.empty()) {
        out << complaint << "\n" << CommandUsage(CommandId::Render) << std::endl;
        return ExitUsage;
    }

    ConsoleSession session(out);
    Editor& editor = session.editor;
    // A reference to the session's own pointer, so it shows the project that loading through the
    // editor puts there. Don't dereference it until LoadConsoleProject has succeeded.
    const std::unique_ptr<Project>& project = session.project;

    Scene scene;
    std::size_t triangles = 0;
    try {
        if (!LoadConsoleProject(editor, options.Project, out))
            return ExitFailed;
        const int room = RoomOfOption(options.Room, project->RoomCount);
        if (room < 0) {
            out << "Room " << options.Room << " is not a room of " << options.Project << " ("
                << int(project->RoomCount) << " rooms)" << std::endl;
            return ExitFailed;
        }
        const std::string base = options.HasBase ? options.Base : ProjectText(project->BaseLevelPath);
        // Needs the loaded project, which may supply the base and items paths, and comes before
        // the costly work so that a refused picture is never drawn.
        if (const std::string refusal = PictureReplacesAnInput(options, *project, base, programDir);
            !refusal.empty()) {
            out << refusal << std::endl;
            return ExitFailed;
        }
        std::string error;
        const BaseTextures textures = LoadBaseTextures(base, error);
        if (!error.empty())
            out << error << std::endl;
        std::string roomErrors;
        // The complaints are gathered in one string; its last character is cut off below, as the
        // output adds its own line end.
        scene = SceneOfProject(*project, room, textures, &roomErrors, options.Light);
        // The rooms are the project's: each line names its file.
        if (!roomErrors.empty())
            out << AboutFileEachLine(options.Project,
                                     roomErrors.substr(0, roomErrors.size() - 1))
                << std::endl;
        RenderedItems items;
        const Scene objects = ObjectsToRender(*project, options, room, textures, out, items);
        // Three vertices make a triangle: 300 in the rooms and 60 in the objects count as 120. The
        // navigation overlay is not included.
        triangles = (scene.Triangles.size() + objects.Triangles.size()) / 3;

        if (!options.HasCamera) {
            float min[3] = {0, 0, 0}, max[3] = {0, 0, 0};
            // The rooms alone frame the view when they have bounds, so objects outside them don't
            // widen it. The objects are measured only when the rooms give none.
            if (!SceneBounds(scene, min, max))
                SceneBounds(objects, min, max);
            options.Camera = CameraOfOrbit(OrbitAround(min, max));
        }

        OffscreenGl context;
        // Go by the returned value, not the text: error may still hold the message about the
        // textures.
        if (!OpenOffscreenGl(context, options.Width, options.Height, error)) {
            out << error << std::endl;
            return ExitFailed;
        }
        // Closes the context on every way out from here, exceptions included. It must be declared
        // before the renderer: locals are destroyed in reverse order, so the renderer goes while
        // its context still exists.
        struct Close {
            OffscreenGl& context;
            ~Close() { CloseOffscreenGl(context); }
        } close{context};
        SceneRenderer renderer;
        if (!renderer.Initialise(OffscreenGlLookup)) {
            out << renderer.Error() << std::endl;
            return ExitFailed;
        }
        renderer.SetTextures(textures);
        renderer.SetScene(scene);
        renderer.SetObjects(objects);
        if (options.Boxes) {
            // The boxes a build with navigation makes, doors and blocks of
            // the items file included.
            std::string navigationError;
            // The file name is appended directly, so programDir has to end in a separator.
            const NavigationOverlay overlay =
                OverlayOfProject(*project, programDir + "floor.dat", items.Items,
                                 items.LevelVersion, &navigationError);
            renderer.SetOverlay(OverlayScene(overlay));
            if (!navigationError.empty())
                out << "No navigation boxes: " << navigationError << std::endl;
            else
                out << "Navigation boxes: " << overlay.Boxes.size() << std::endl;
        }
        renderer.Render(options.Width, options.Height, options.Camera);
        QImage picture(options.Width, options.Height, QImage::Format_RGBA8888);
        std::vector<uint8_t> rows(static_cast<std::size_t>(options.Width) * options.Height * 4);
        renderer.ReadPixels(options.Width, options.Height, rows.data());
        // Comes after the pixels are read and while the context is still open.
        renderer.Release();
        // OpenGL's first row is the bottom one.
        for (int y = 0; y < options.Height; ++y)
            std::memcpy(picture.scanLine(options.Height - 1 - y),
                        rows.data() + static_cast<std::size_t>(y) * options.Width * 4,
                        static_cast<std::size_t>(options.Width) * 4);

        // Encoded in memory first, so a failed encoding leaves an existing output file untouched.
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // RGB32 has no transparency, so alpha values left by the drawing can't show in the PNG.
        if (!picture.convertToFormat(QImage::Format_RGB32).save(&buffer, "PNG")) {
            out << "The picture could not be encoded as PNG" << std::endl;
            return ExitFailed;
        }
        WriteFileAtomically(options.Out, png.constData(), static_cast<std::size_t>(png.size()));
    } catch (const std::exception& e) {
        // The locals of the try block are already destroyed here, so the context is closed before
        // the message is printed.
        out << e.what() << std::endl;
        return ExitFailed;
    }
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - started);
    out << "Rendered " << triangles << " triangles to " << options.Out << " ("
        << options.Width << "x" << options.Height << ") in " << took.count() << " ms"
        << std::endl;
    return ExitWritten;
}
