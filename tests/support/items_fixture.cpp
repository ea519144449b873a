#include "items_fixture.h"

#include "temp_files.h"

#include <filesystem>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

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

std::string SideFileFolder() {
    // Lives as long as the test process, so runs leave nothing behind.
    static const TempFolder folder("side");
    return folder.Path.string();
}

std::string WriteSideFile(const std::vector<uint8_t>& bytes, const std::string& name) {
    const std::string path = SideFileFolder() + "/" + name;
    std::filesystem::remove(path); // a test may have left it write-protected
    WriteBytes(path, bytes);
    return path;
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

std::vector<uint8_t> OneItemFile(int32_t levelVersion, int16_t room, int32_t x, int32_t z,
                                 uint16_t linkRoom, uint16_t linkSector, uint16_t linkOffset) {
    FixtureBytes b = ItemsFileStart();
    b.I32(1).U16(0).U16(uint16_t(room)).I32(x).I32(0).I32(z).U16(0).U16(0);
    if (levelVersion >= 3)
        b.U16(0); // intensity2
    b.U16(0);     // flags
    b.U16(0).I32(0).U16(0);
    if (linkRoom != 0)
        b.U16(linkRoom).U16(linkSector).U16(linkOffset);
    return b.Bytes;
}

