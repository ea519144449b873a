#pragma once

// The picture files the editor cannot work without: the palette and the two
// tile strips of the room editor, all in the program directory.

#include <string>

// Empty when paleta.bmp, shapes1.bmp and shapes2.bmp can all be read;
// otherwise a message that names the first bad file, the folder where it was
// looked for and the reason.
std::string CheckDataFiles(const std::string& programDir);
