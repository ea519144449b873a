#pragma once

#include <stdexcept>
#include <string>

// The one error type of the level files library and of everything that reads
// or writes project files. Its message is what the user sees: "Read beyond end
// of file" for a short read, "Disk full" for a short write, the operating
// system's reason otherwise.
struct IoError : std::runtime_error {
    explicit IoError(const std::string& message) : std::runtime_error(message) {}
};
