#pragma once

// An exclusive advisory lock (flock) on a file that a program reads, merges
// into and writes back: two such programs on one file then run one after the
// other instead of both writing what they read before the other's write, so
// neither's work is lost. The write replaces the file by a new one (a new
// inode); a program that waited and then finds another file under the name
// locks that one instead, so the lock always guards the file the name holds.

#include <functional>
#include <string>

class FileLock {
public:
    // Locks the regular file `path` names (links followed), waiting for the
    // program holding it; `onWait` runs once, before the first wait. A path
    // naming no regular file is not locked: nothing is there to merge into.
    FileLock(const std::string& path, const std::function<void()>& onWait);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool Locked() const { return Fd >= 0; }

private:
    int Fd = -1;
};
