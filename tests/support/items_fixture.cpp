#include "items_fixture.h"

#include <filesystem>
#include <fstream>
#include <grp.h>
#include <iterator>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

FixtureBytes& FixtureBytes::U8(uint8_t v) {
    Bytes.push_back(v);
    return *this;
}

FixtureBytes& FixtureBytes::U16(uint16_t v) {
    Bytes.push_back(uint8_t(v));
    Bytes.push_back(uint8_t(v >> 8));
    return *this;
}

FixtureBytes& FixtureBytes::I32(int32_t v) {
    const auto u = uint32_t(v);
    for (int shift = 0; shift < 32; shift += 8)
        Bytes.push_back(uint8_t(u >> shift));
    return *this;
}

FixtureBytes& FixtureBytes::Text(const std::string& s) {
    Bytes.insert(Bytes.end(), s.begin(), s.end());
    return *this;
}

FixtureBytes& FixtureBytes::Records(std::size_t count, std::size_t size, uint8_t seed) {
    for (std::size_t i = 0; i < count; ++i)
        Bytes.insert(Bytes.end(), size, uint8_t(seed + i));
    return *this;
}

FixtureBytes& FixtureBytes::Append(const std::vector<uint8_t>& more) {
    Bytes.insert(Bytes.end(), more.begin(), more.end());
    return *this;
}

FixtureBytes ItemsFileStart() {
    FixtureBytes b;
    b.U8(7).Text("QUILLAN");
    return b;
}

FixtureBytes MeshFileStart(uint8_t levelVersion) {
    FixtureBytes b;
    b.U8(16).Text("Quillan MSH file").U8(levelVersion).U8(0).U8(0).U8(0);
    return b;
}

FixtureRecordSizes RecordSizesOf(int32_t levelVersion) {
    if (levelVersion >= 3)
        return {24, 24, 20, 12};
    return {22, 18, 18, 8};
}

namespace {
// The folder lives as long as the test process and goes with it, so runs
// leave nothing behind in the temporary directory.
struct SideDir {
    std::string Path;
    SideDir() {
        const auto dir = std::filesystem::temp_directory_path() /
                         ("vorandel-side-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        // Open to every user, so a test can read its files without privileges.
        std::filesystem::permissions(
            dir, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                     std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                     std::filesystem::perms::others_exec);
        Path = dir.string();
    }
    ~SideDir() {
        std::error_code ignored;
        std::filesystem::remove_all(Path, ignored);
    }
};
} // namespace

std::string SideFileFolder() {
    static const SideDir folder;
    return folder.Path;
}

std::string WriteSideFile(const std::vector<uint8_t>& bytes, const std::string& name) {
    const std::string path = SideFileFolder() + "/" + name;
    std::filesystem::remove(path);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write fixture " + path);
    return path;
}

std::vector<uint8_t> ReadSideFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

int RunWithoutPrivileges(const std::function<int()>& body) {
    if (::geteuid() != 0)
        return body();
    const uid_t nobody = 65534;
    const pid_t child = ::fork();
    if (child < 0)
        return -2;
    if (child == 0) {
        // _exit: the child must not run the parent's exit handlers (they
        // would remove the fixture folders).
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)
            ::_exit(255);
        int result = 126; // an exception escaped the body
        try {
            result = body() & 0x7F;
        } catch (...) {
        }
        ::_exit(result);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -2;
    return WEXITSTATUS(status) == 255 ? -1 : WEXITSTATUS(status);
}
