#pragma once

// The 3D view drawn without a window, for tests, scripts and documentation:
//
//     vorandel --render PROJECT.vdl [--base LEVEL] --room N|all --out IMAGE.png
//              [--size WxH] [--camera x,y,z,yaw,pitch] [--light editor|game]
//              [--items FILE.itm]
//
// loads the project and the base level's textures (--base replaces the path
// the project stores; without a readable base level the faces are drawn in
// plain colours after a message), draws room N (1-based) or all rooms off
// screen and writes a PNG. Without --camera the view looks at the rooms from
// the south-west, above. The default size is 800x600. The light is the
// editor's (faces shaded by their facing too) unless --light game asks for
// the vertex lights alone. Needs no display: the
// picture is drawn in an EGL context without a surface, which Mesa's software
// renderer provides. Exit status 0 when the picture was written.
//
// The objects of an items file stand in the picture as their base-level
// models and sprites: the file given by --items, else the project's items
// file when it exists. Only those of room N are drawn for --room N.

#include <iosfwd>
#include <string>

// True when the first argument is "--render".
bool IsHeadlessRender(int argc, char** argv);

int RunHeadlessRender(int argc, char** argv);

// The same with the program directory (ending in a separator, where the
// editor's data files are) and the output stream given, for the tests.
int RunHeadlessRender(int argc, char** argv, const std::string& programDir, std::ostream& out);
