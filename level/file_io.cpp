#include "file_io.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {
std::string SystemReason(int error) {
    return std::strerror(error);
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}
} // namespace

bool FileExists(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    return !a.empty() && !b.empty() && ::stat(a.c_str(), &sa) == 0 &&
           ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw IoError(AboutFile(path, SystemReason(errno)));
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
            throw IoError(AboutFile(path, SystemReason(error)));
        }
        if (n == 0)
            break;
        used += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(used);
    return bytes;
}

FileView::FileView(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw IoError(AboutFile(path, SystemReason(errno)));
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        void* at = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ,
                          MAP_PRIVATE | MAP_POPULATE, fd, 0);
        if (at != MAP_FAILED) {
            ::close(fd);
            Mapped = at;
            Data = static_cast<const uint8_t*>(at);
            Size = static_cast<std::size_t>(st.st_size);
            return;
        }
    }
    ::close(fd);
    Read = ReadWholeFile(path);
    Data = Read.data();
    Size = Read.size();
}

FileView::~FileView() {
    if (Mapped)
        ::munmap(Mapped, Size);
}

namespace {

// The file a write replaces: a symbolic link is followed to its target, so the
// link stays a link and the target takes the new bytes.
std::string WriteTarget(const std::string& path) {
    std::string target = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return target;
        std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
        if (n < 0)
            return target;
        link.resize(static_cast<std::size_t>(n));
        target = !link.empty() && link[0] == '/' ? link : FolderOf(target) + link;
    }
    return target;
}

} // namespace

namespace {

// Writes every piece in order, resuming after short writes; false with errno
// set on failure (ENOSPC for a write that makes no progress).
bool WritePieces(int fd, const std::vector<BytePiece>& pieces) {
    std::vector<iovec> left;
    left.reserve(pieces.size());
    for (const BytePiece& p : pieces)
        if (p.Size)
            left.push_back(iovec{const_cast<void*>(p.Data), p.Size});
    std::size_t first = 0;
    while (first < left.size()) {
        const int count = static_cast<int>(std::min<std::size_t>(left.size() - first, IOV_MAX));
        const ssize_t n = ::writev(fd, left.data() + first, count);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        auto done = static_cast<std::size_t>(n);
        while (done > 0 && done >= left[first].iov_len)
            done -= left[first++].iov_len;
        if (done > 0) {
            left[first].iov_base = static_cast<uint8_t*>(left[first].iov_base) + done;
            left[first].iov_len -= done;
        }
    }
    return true;
}

} // namespace

void WriteFileAtomically(const std::string& path, const void* data, std::size_t size) {
    WriteFileAtomically(path, std::vector<BytePiece>{BytePiece{data, size}});
}

void WriteFileAtomically(const std::string& path, const std::vector<BytePiece>& pieces) {
    const std::string target = WriteTarget(path);
    // The rename would replace a file the user may not write to: a
    // write-protected file stays as it is, as it would for a plain write.
    struct stat existing;
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && ::access(target.c_str(), W_OK) != 0)
        throw IoError(AboutFile(path, SystemReason(errno)));

    std::string temp = FolderOf(target);
    if (temp.back() != '/')
        temp += '/';
    temp += ".vorandel-XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        throw IoError(AboutFile(path, SystemReason(errno)));
    auto fail = [&](int error) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw IoError(AboutFile(path, error == ENOSPC ? "Disk full" : SystemReason(error)));
    };
    if (!WritePieces(fd, pieces))
        fail(errno);
    if (::fsync(fd) != 0 && errno != EINVAL)
        fail(errno);
    // mkstemp creates the file private; a rewritten file keeps its
    // permissions, a new one gets the usual ones.
    ::fchmod(fd, exists ? (existing.st_mode & 07777) : 0644);
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        throw IoError(AboutFile(path, error == ENOSPC ? "Disk full" : SystemReason(error)));
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        throw IoError(AboutFile(path, SystemReason(error)));
    }
}
