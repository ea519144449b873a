#include "file_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool SameInode(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Takes the lock on `fd`, waiting when another holds it; false when the file
// system refuses locks altogether.
bool LockExclusive(int fd, const std::function<void()>& onWait, bool& told) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return true;
    if (errno != EWOULDBLOCK)
        return false;
    if (!told && onWait)
        onWait();
    told = true;
    while (::flock(fd, LOCK_EX) != 0)
        if (errno != EINTR)
            return false;
    return true;
}

} // namespace

FileLock::FileLock(const std::string& path, const std::function<void()>& onWait) {
    bool told = false;
    for (;;) {
        // Only a regular file is opened: opening a named pipe would block.
        struct stat named;
        if (::stat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode))
            return;
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            return;
        struct stat locked;
        if (!LockExclusive(fd, onWait, told) || ::fstat(fd, &locked) != 0) {
            ::close(fd);
            return;
        }
        // The program we waited for may have put a new file under the name.
        if (::stat(path.c_str(), &named) == 0 && SameInode(named, locked)) {
            Fd = fd;
            return;
        }
        ::close(fd);
    }
}

FileLock::~FileLock() {
    if (Fd >= 0)
        ::close(Fd);
}
