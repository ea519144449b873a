#pragma once

// The title of the editor's message boxes.
inline constexpr char kAppTitle[] = "Quillan's Vorandel";
