#include "file_io.h"
#include "memory.h"
#include "temp_file.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <memory>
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

namespace {

// A file being read into a FileView's buffer. The buffer is left unfilled
// until read() fills it: zeroing it first would only touch every page twice.
// Each run of it is brought in with one call, not a fault a page, just before
// it is read into: for a level of a few megabytes the faults would take
// longer than the read, and pages of a span left unread are never touched.
struct ViewReading {
    int Fd = -1;
    const std::string& Path;
    std::unique_ptr<uint8_t[]> Bytes;
    std::size_t Capacity = 0;
    std::size_t Used = 0;

    ViewReading(const std::string& path, std::size_t most) : Path(path) {
        Fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (Fd < 0)
            throw IoError(AboutFile(path, SystemReason(errno)));
        // A buffer of the file's size (one byte more, to see the end without
        // a second pass); it grows only if the file grew meanwhile or its
        // size is unknown, as for a pipe.
        struct stat st;
        Capacity = ::fstat(Fd, &st) == 0 && st.st_size > 0
                       ? static_cast<std::size_t>(st.st_size) + 1
                       : std::size_t(1) << 16;
        Capacity = std::min(Capacity, most);
        try {
            Bytes.reset(new uint8_t[std::max<std::size_t>(Capacity, 1)]);
            PreferLargePages(Bytes.get(), Capacity);
        } catch (...) {
            ::close(Fd);
            throw;
        }
    }
    ~ViewReading() { ::close(Fd); }
    ViewReading(const ViewReading&) = delete;
    ViewReading& operator=(const ViewReading&) = delete;

    void Grow(std::size_t capacity) {
        std::unique_ptr<uint8_t[]> larger(new uint8_t[capacity]);
        PreferLargePages(larger.get(), capacity);
        std::memcpy(larger.get(), Bytes.get(), Used);
        Bytes = std::move(larger);
        Capacity = capacity;
    }

    // Reads on until `end` bytes are in or the file ends; a file that shrinks
    // meanwhile simply gives fewer bytes.
    void ReadOn(std::size_t end) {
        Prefault(Bytes.get() + Used, std::min(Capacity, end) - std::min(Capacity, Used));
        while (Used < end) {
            if (Used == Capacity) {
                Grow(std::min(Capacity * 2, end));
                Prefault(Bytes.get() + Used, Capacity - Used);
            }
            const ssize_t n = ::read(Fd, Bytes.get() + Used, std::min(Capacity, end) - Used);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                throw IoError(AboutFile(Path, SystemReason(errno)));
            if (n == 0)
                return;
            Used += static_cast<std::size_t>(n);
        }
    }

    // Goes on reading at `offset`, the bytes before it left unread; a file
    // that ends before it ends there.
    void SkipTo(std::size_t offset) {
        if (::lseek(Fd, static_cast<off_t>(offset), SEEK_SET) < 0)
            throw IoError(AboutFile(Path, SystemReason(errno)));
        if (Capacity <= offset)
            Grow(offset + 1);
        Used = offset;
        ReadOn(SIZE_MAX);
        struct stat st;
        if (Used == offset && ::fstat(Fd, &st) == 0 && static_cast<std::size_t>(st.st_size) < offset)
            Used = static_cast<std::size_t>(st.st_size);
    }

    void HandTo(FileView& view) {
        view.Bytes = std::move(Bytes);
        view.Data = view.Bytes.get();
        view.Size = Used;
    }
};

} // namespace

FileView::FileView(const std::string& path, std::size_t most) {
    ViewReading reading(path, most);
    reading.ReadOn(most);
    reading.HandTo(*this);
}

FileView::FileView(const std::string& path, std::size_t head,
                   const std::function<ByteSpan(const uint8_t*, std::size_t)>& unneeded) {
    ViewReading reading(path, SIZE_MAX);
    reading.ReadOn(head);
    const ByteSpan span = unneeded(reading.Bytes.get(), reading.Used);
    if (span.Size > 0 && span.From >= reading.Used && span.Size <= SIZE_MAX - span.From) {
        reading.ReadOn(span.From);
        if (reading.Used == span.From)
            reading.SkipTo(span.From + span.Size);
    }
    reading.ReadOn(SIZE_MAX);
    reading.HandTo(*this);
}

std::vector<uint8_t> ReadFileStart(const std::string& path, std::size_t most) {
    const FileView view(path, most);
    return std::vector<uint8_t>(view.Data, view.Data + view.Size);
}

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
    return ReadFileStart(path, SIZE_MAX);
}

FileView ReadFileOfAtMost(const std::string& path, std::size_t largest, const std::string& kind) {
    const auto refuse = [&] {
        throw IoError(AboutFile(path, "longer than any " + kind + " can be (" +
                                          std::to_string(largest) + " bytes at most)"));
    };
    // Refused by its size where the system knows it, before a byte is read.
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        static_cast<unsigned long long>(st.st_size) > largest)
        refuse();
    FileView bytes(path, largest == SIZE_MAX ? largest : largest + 1);
    if (bytes.Size > largest)
        refuse();
    return bytes;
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

namespace {

// Why nothing can be written under `path` (whose file, links followed, is
// `target` with status `st` when it exists); empty when it can.
std::string TargetProblem(const std::string& path, const struct stat* st) {
    if (st && S_ISDIR(st->st_mode))
        return AboutFile(path, "is a folder");
    if (!path.empty() && path.back() == '/')
        return AboutFile(path, "ends in /, so it names a folder, not a file");
    if (!st || S_ISREG(st->st_mode))
        return {};
    const char* what = S_ISFIFO(st->st_mode)                          ? "a named pipe (FIFO)"
                       : S_ISCHR(st->st_mode) || S_ISBLK(st->st_mode) ? "a device"
                       : S_ISSOCK(st->st_mode)                        ? "a socket"
                                                                      : "not a file";
    return AboutFile(path, std::string("is ") + what + ", not a regular file: nothing written");
}

// A rewritten file keeps its owner, group and mode where the program may set
// them (root may give it any owner; others at least keep its group when they
// belong to it). The mode goes last: a change of owner clears set-id bits.
void KeepOwnerAndMode(int fd, const struct stat& existing) {
    if (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid())
        if (::fchown(fd, existing.st_uid, existing.st_gid) != 0)
            (void)::fchown(fd, static_cast<uid_t>(-1), existing.st_gid);
    ::fchmod(fd, existing.st_mode & 07777);
}

std::string WriteReason(int error) {
    return error == ENOSPC ? "Disk full" : SystemReason(error);
}

} // namespace

std::string OutputProblem(const std::string& path) {
    const std::string target = WriteTarget(path);
    struct stat st;
    return TargetProblem(path, ::stat(target.c_str(), &st) == 0 ? &st : nullptr);
}

void WriteFileAtomically(const std::string& path, const std::vector<BytePiece>& pieces) {
    const std::string target = WriteTarget(path);
    struct stat existing;
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (const std::string problem = TargetProblem(path, exists ? &existing : nullptr);
        !problem.empty())
        throw IoError(problem);
    // The rename would replace a file the user may not write to: a
    // write-protected file stays as it is, as it would for a plain write.
    if (exists && ::access(target.c_str(), W_OK) != 0)
        throw IoError(AboutFile(path, SystemReason(errno)));

    std::string folder = FolderOf(target);
    if (folder.back() != '/')
        folder += '/';
    // An unnamed file that cannot be given a name (no /proc, no privilege)
    // is written again as a named one.
    for (const bool unnamed : {true, false}) {
        PendingFile file = CreatePendingFile(folder, path, unnamed);
        if (!WritePieces(file.Fd, pieces) || (::fsync(file.Fd) != 0 && errno != EINVAL)) {
            const int error = errno;
            DiscardPendingFile(file);
            throw IoError(AboutFile(path, WriteReason(error)));
        }
        if (exists)
            KeepOwnerAndMode(file.Fd, existing);
        if (PlacePendingFile(file, folder, target))
            return;
        const int error = errno;
        DiscardPendingFile(file);
        if (!file.Unnamed)
            throw IoError(AboutFile(path, WriteReason(error)));
    }
}
