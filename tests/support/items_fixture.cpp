#include "items_fixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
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

std::string SideFileFolder() {
    static const std::string folder = [] {
        const auto dir = std::filesystem::temp_directory_path() /
                         ("vorandel-side-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        return dir.string();
    }();
    return folder;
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
