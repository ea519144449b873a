#include "file_io.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::string SystemReason(int error) {
    return std::strerror(error);
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}
} // namespace

bool FileExists(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw IoError(SystemReason(errno));
    // Read straight into a buffer of the file's size; grow only if the file
    // grew meanwhile (or its size is unknown, as for a pipe).
    struct stat st;
    std::size_t capacity = ::fstat(fd, &st) == 0 && st.st_size > 0
                               ? static_cast<std::size_t>(st.st_size) + 1
                               : std::size_t(1) << 16;
    std::vector<uint8_t> bytes(capacity);
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size())
            bytes.resize(bytes.size() * 2);
        const ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            ::close(fd);
            throw IoError(SystemReason(error));
        }
        if (n == 0)
            break;
        used += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(used);
    return bytes;
}

void WriteFileAtomically(const std::string& path, const void* data, std::size_t size) {
    std::string temp = FolderOf(path);
    if (temp.back() != '/')
        temp += '/';
    temp += ".vorandel-XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        throw IoError(SystemReason(errno));
    auto fail = [&](const std::string& message) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw IoError(message);
    };
    const auto* p = static_cast<const uint8_t*>(data);
    std::size_t left = size;
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(errno == ENOSPC ? "Disk full" : SystemReason(errno));
        }
        if (n == 0)
            fail("Disk full");
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 && errno != EINVAL)
        fail(errno == ENOSPC ? "Disk full" : SystemReason(errno));
    // mkstemp creates the file private; give it the usual permissions, or
    // those of the file it replaces.
    struct stat st;
    const mode_t mode = ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
    ::fchmod(fd, mode);
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        throw IoError(error == ENOSPC ? "Disk full" : SystemReason(error));
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        throw IoError(SystemReason(error));
    }
}
