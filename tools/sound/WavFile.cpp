/*
 * Builds a whole WAV image in memory, a 44-byte header followed by the samples, and hands it to
 * the file system as one atomic write. Header fields and samples go through the same two byte
 * helpers, appended strictly in file order.
 */
#include "tools/sound/WavFile.h"

#include <filesystem>
#include <fstream>

#include "platform/Log.h"
#include "platform/device/FileSystem.h"

namespace stackfront::tools {

namespace {

void Put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

}  // namespace

std::string WavFile::Encode(const std::vector<std::int16_t>& samples, int sampleRate) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own tag and size field, eight bytes in all. Three samples make
    // 6 data bytes, so this holds 42 and the file is 50 bytes long.
    Put32(out, 36 + dataBytes);
    out += "WAVE";
    out += "fmt ";
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, static_cast<std::uint32_t>(sampleRate));
    Put32(out, static_cast<std::uint32_t>(sampleRate) * 2);  // bytes per second
    Put16(out, 2);                                           // bytes per frame
    Put16(out, 16);                                          // bits per sample
    out += "data";
    Put32(out, dataBytes);
    for (std::int16_t s : samples) Put16(out, static_cast<std::uint16_t>(s));
    return out;
}

bool WavFile::Write(const std::string& file, const std::vector<std::int16_t>& samples, int sampleRate) {
    std::error_code ec;
    // With ec, file system errors do not throw; ec is not read, so the result rests on the write
    // below.
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
    if (!platform::FileSystem::WriteSharedFileAtomic(file, Encode(samples, sampleRate))) {
        platform::Log::Error("sound: cannot write '" + file + "'");
        return false;
    }
    return true;
}

}  // namespace stackfront::tools
