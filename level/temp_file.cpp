/*
 * Creates a pending file, gives it its target's name or throws it away, and keeps hidden names
 * where a signal handler can remove them. An unnamed file needs no guarding until it must replace
 * an existing target; a named one has its name put in a slot before the file is created. Placing a
 * file or discarding it frees the slot. The slots and the earlier signal actions are shared by the
 * whole process, and the handler reads them without locks or allocation.
 */
#include "temp_file.h"

#include "file_io.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <pthread.h>
#include <unistd.h>

namespace {

// The names of the pending files, where a signal handler can read them: a
// slot is free, being filled, or armed (its name is a pending file's).
enum SlotState : int { SlotFree, SlotFilling, SlotArmed };
// The name is written only while State is SlotFilling, and the handler reads it only when State is
// SlotArmed, so it does not meet a half-written name.
struct NameSlot {
    std::atomic<int> State{SlotFree};
    char Name[PATH_MAX];
};
NameSlot Slots[16];

constexpr int CleanedSignals[] = {SIGINT, SIGTERM, SIGHUP};
// Runs parallel to CleanedSignals: the same index holds the action that was in force before.
struct sigaction Previous[std::size(CleanedSignals)];

void RemovePendingFiles(int signal, siginfo_t* info, void* context) {
    const int saved = errno;
    for (NameSlot& slot : Slots)
        if (slot.State.load() == SlotArmed)
            ::unlink(slot.Name);
    std::size_t k = 0;
    // Ends without a bound check because the handler is installed only for signals in this list.
    while (CleanedSignals[k] != signal)
        ++k;
    const struct sigaction& before = Previous[k];
    // The flag tells which of the two handler members is the valid one.
    if (before.sa_flags & SA_SIGINFO) {
        before.sa_sigaction(signal, info, context);
    } else if (before.sa_handler == SIG_DFL) {
        // What the signal did before: end the program, with the signal as
        // its cause.
        ::sigaction(signal, &before, nullptr);
        // A signal is blocked while its own handler runs, so raise alone would leave it pending;
        // unblocking it lets the restored default action take effect here.
        sigset_t only;
        sigemptyset(&only);
        sigaddset(&only, signal);
        ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
        ::raise(signal);
    } else if (before.sa_handler != SIG_IGN) {
        before.sa_handler(signal);
    }
    errno = saved;
}

// Once per process; a signal the program ignores stays ignored.
void InstallHandlers() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (std::size_t k = 0; k < std::size(CleanedSignals); ++k) {
            // The old action is stored before the new one is installed, because the handler may
            // run at once and looks it up.
            if (::sigaction(CleanedSignals[k], nullptr, &Previous[k]) != 0 ||
                (!(Previous[k].sa_flags & SA_SIGINFO) && Previous[k].sa_handler == SIG_IGN))
                continue;
            struct sigaction mine {};
            mine.sa_sigaction = RemovePendingFiles;
            // SA_RESTART lets interrupted system calls that support it resume when the earlier
            // handler returns.
            mine.sa_flags = SA_SIGINFO | SA_RESTART;
            sigemptyset(&mine.sa_mask);
            ::sigaction(CleanedSignals[k], &mine, nullptr);
        }
    });
}

// A slot holding `name`, armed; -1 when all are taken (the name then goes
// unguarded, as it did before there were slots).
int ArmSlot(int slot, const std::string& name) {
    if (name.size() >= PATH_MAX)
        return slot;
    if (slot < 0) {
        for (int i = 0; i < int(std::size(Slots)) && slot < 0; ++i) {
            int expected = SlotFree;
            // The exchange succeeds for one thread only, so two writers cannot claim the same free
            // slot.
            if (Slots[i].State.compare_exchange_strong(expected, SlotFilling))
                slot = i;
        }
        if (slot < 0)
            return -1;
    } else {
        // Disarmed first, so that the handler skips the slot while its name is being replaced.
        Slots[slot].State.store(SlotFilling);
    }
    std::memcpy(Slots[slot].Name, name.c_str(), name.size() + 1);
    Slots[slot].State.store(SlotArmed);
    return slot;
}

// Resets the caller's index as well, so a second call does nothing and cannot free a slot that
// another file has taken since.
void FreeSlot(int& slot) {
    if (slot >= 0)
        Slots[slot].State.store(SlotFree);
    slot = -1;
}

// ".vorandel-" and six letters or digits, different at every call.
std::string HiddenName(const std::string& folder) {
    static std::atomic<unsigned> calls{0};
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // The call counter separates names made within one clock tick, the process id those of
    // programs running side by side. A clash remains possible, so the callers try again on EEXIST.
    unsigned long long mix =
        (unsigned long long)std::chrono::steady_clock::now().time_since_epoch().count() ^
        ((unsigned long long)::getpid() << 20) ^ (unsigned long long)calls.fetch_add(1) * 2654435761u;
    std::string name = folder + ".vorandel-";
    for (int i = 0; i < 6; ++i) {
        // One step of a linear congruential generator; the letter comes from the high bits, as the
        // low ones repeat after short periods. The - 1 leaves out the closing NUL of `letters`.
        mix = mix * 6364136223846793005ull + 1442695040888963407ull;
        name += letters[(mix >> 33) % (sizeof letters - 1)];
    }
    return name;
}

// Drops the closing slash for messages: "a/b/" becomes "a/b", while "/" stays.
std::string FolderName(const std::string& folder) {
    if (folder == "./")
        return ".";
    return folder.size() > 1 ? folder.substr(0, folder.size() - 1) : folder;
}

// Permission errors and a read-only file system concern the folder, so they name it; other errors
// name the path being written.
[[noreturn]] void RaiseCannotCreate(const std::string& folder, const std::string& path, int error) {
    if (error == EACCES || error == EPERM || error == EROFS)
        throw IoError(AboutFile(FolderName(folder),
                                std::strerror(error) + std::string(" (cannot create a file here)")));
    throw IoError(AboutFile(path, std::strerror(error)));
}

// Links the unnamed file under `name`: through /proc where it is mounted,
// else by the descriptor itself (which needs privileges).
bool LinkUnnamed(int fd, const std::string& name) {
    char self[64];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    // The /proc entry is a symbolic link, so it has to be followed to link the file itself.
    if (::linkat(AT_FDCWD, self, AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    // A taken name would fail the second way too, and the callers need this errno to choose their
    // next step.
    if (errno == EEXIST)
        return false;
    return ::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0;
}

} // namespace

namespace {
std::atomic<bool> UnnamedFilesUsed{true};
} // namespace

void UseUnnamedPendingFiles(bool use) {
    UnnamedFilesUsed.store(use);
}

PendingFile CreatePendingFile(const std::string& folder, const std::string& path, bool unnamed) {
    InstallHandlers();
    PendingFile file;
#ifdef O_TMPFILE
    if (unnamed && UnnamedFilesUsed.load()) {
        file.Fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (file.Fd >= 0) {
            file.Unnamed = true;
            return file;
        }
        // A named file would be refused for the same reasons, so these errors are final.
        if (errno == EACCES || errno == EPERM || errno == EROFS)
            RaiseCannotCreate(folder, path, errno);
        // Otherwise the file system has no unnamed files: a named one then.
    }
#else
    (void)unnamed;
#endif
    for (int tries = 0; tries < 100; ++tries) {
        file.Name = HiddenName(folder);
        // Armed before the open, so a signal arriving just after the file appears already finds
        // its name. A retry reuses the slot it has.
        file.Slot = ArmSlot(file.Slot, file.Name);
        file.Fd = ::open(file.Name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (file.Fd >= 0)
            return file;
        // Only a taken name is worth another try.
        if (errno != EEXIST)
            break;
    }
    // Saved before the clean-up, which may change errno.
    const int error = errno;
    FreeSlot(file.Slot);
    RaiseCannotCreate(folder, path, error);
}

bool PlacePendingFile(PendingFile& file, const std::string& folder, const std::string& target) {
    if (file.Unnamed) {
        // A target that does not exist yet takes the file's name at once.
        if (LinkUnnamed(file.Fd, target)) {
            ::close(file.Fd);
            // Linking needs the open descriptor, so the file is closed only once it has its name.
            file.Fd = -1;
            return true;
        }
        if (errno != EEXIST)
            return false;
        // A link cannot replace an existing file, so the unnamed file first takes a hidden name
        // and is then renamed over the target like a named one.
        for (int tries = 0; tries < 100 && file.Name.empty(); ++tries) {
            const std::string name = HiddenName(folder);
            file.Slot = ArmSlot(file.Slot, name);
            if (LinkUnnamed(file.Fd, name))
                file.Name = name;
            else if (errno != EEXIST)
                return false;
        }
        if (file.Name.empty())
            return false;
    }
    if (file.Fd >= 0) {
        // Close can report a delayed write error, so it comes before the rename and a failure
        // leaves the old target in place. Fd is cleared either way, so that DiscardPendingFile
        // does not close it twice.
        const int closed = ::close(file.Fd);
        file.Fd = -1;
        if (closed != 0)
            return false;
    }
    if (::rename(file.Name.c_str(), target.c_str()) != 0)
        return false;
    // With the name cleared, a later DiscardPendingFile has nothing to unlink.
    file.Name.clear();
    FreeSlot(file.Slot);
    return true;
}

void DiscardPendingFile(PendingFile& file) {
    // A caller can thus discard after a failed PlacePendingFile and still report why it failed.
    const int saved = errno;
    if (file.Fd >= 0)
        ::close(file.Fd);
    file.Fd = -1;
    if (!file.Name.empty())
        ::unlink(file.Name.c_str());
    file.Name.clear();
    FreeSlot(file.Slot);
    errno = saved;
}
