#pragma once

// The file a write builds before it takes the target's place. Where the file
// system allows it the file has no name until it is complete (O_TMPFILE), so
// not even SIGKILL can strand it; elsewhere it is a hidden file beside the
// target, removed on every error and, through a handler for SIGINT, SIGTERM
// and SIGHUP, when the program is stopped (the handler removes it, then lets
// the signal do what it did before).

#include <string>
#include <sys/types.h>

struct PendingFile {
    int Fd = -1;
    bool Unnamed = false; // made with O_TMPFILE: no name until it is placed
    std::string Name;     // the hidden name, for a named file
    int Slot = -1;        // where the signal handler finds the name
};

// A new file in `folder` (ending in '/'), created with mode 0666 masked by
// the umask; unnamed when `unnamed` and the file system allows it. Raises
// IoError naming `path`, or the folder when it may not hold a new file.
PendingFile CreatePendingFile(const std::string& folder, const std::string& path,
                              bool unnamed = true);

// Whether pending files may be unnamed where the file system allows it (they
// may, unless this was called with false). Off, every write takes the named
// way that file systems without unnamed files take.
void UseUnnamedPendingFiles(bool use);

// Gives the complete file the name `target`, replacing what was there. False
// with errno set when it cannot; the file is then still pending.
bool PlacePendingFile(PendingFile& file, const std::string& folder, const std::string& target);

// Closes the file and removes whatever name it has; keeps errno.
void DiscardPendingFile(PendingFile& file);
