#pragma once

// The picture files of the editor, all in the program directory: the palette,
// without which it cannot start, and the two tile strips of the room editor,
// without which its section views lack their tiles.

#include <string>

// Empty when paleta.bmp can be read; otherwise a message that names the file,
// the folder where it was looked for and the reason.
std::string CheckDataFiles(const std::string& programDir);

// "Nie znaleziono pliku NAME w folderze DIR" when it is missing, else
// "Nie można odczytać pliku NAME z folderu DIR: REASON".
std::string DataFileFault(const std::string& programDir, const std::string& name,
                          const std::string& reason);

// Empty when floor.dat is missing (the build names it then) or holds the
// editor's prepared floor data; otherwise why it does not, in Polish: a
// changed word would give sectors slopes other than their meshes', so every
// build refuses it.
std::string FloorDatProblem(const std::string& programDir);

// Empty when paleta.bmp, shapes1.bmp and shapes2.bmp are missing (named
// elsewhere) or hold the pictures the program draws; otherwise, in Polish,
// which of them differs and at which byte: a changed palette or tile strip
// shows the rooms in colours and shapes they do not have.
std::string PicturesProblem(const std::string& programDir);
