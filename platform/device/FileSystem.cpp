/*
 * Reads, writes and lists files, reporting file errors through return values and the log rather
 * than exceptions. Plain writes go straight to the target file, while atomic ones fill a temporary
 * file and rename it over the target, so a reader sees the old content or the new but no mixture.
 * Both create the parent folder first. Path queries use the error_code overloads because the
 * others throw.
 */
#include "platform/device/FileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/Log.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

bool MakeParent(const std::string& path) {
    fs::path parent = fs::path(path).parent_path();
    // A bare name such as "save.json" has no parent and goes to the current folder.
    if (parent.empty()) return true;
    std::error_code ec;
    if (fs::is_directory(parent, ec)) return true;
    fs::create_directories(parent, ec);
    if (ec) {
        Log::Error("cannot create folder " + parent.string() + ": " + ec.message());
        return false;
    }
    return true;
}

// write may take fewer bytes than asked: if it takes 4 of 10, the loop continues with data 4
// further on and 6 left. A signal that arrives before any byte is written (EINTR) just repeats the
// call. On failure errno is left for the caller to read.
bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool WritePlain(const std::string& path, const char* data, std::size_t size, bool append) {
    if (!MakeParent(path)) return false;
    std::ofstream out(path, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
    if (!out) {
        Log::Error("cannot open " + path + " for writing: " + std::strerror(errno));
        return false;
    }
    out.write(data, static_cast<std::streamsize>(size));
    // Flushed before the check because write may only fill the stream's buffer, and a full disk
    // would otherwise show up in the destructor, where nobody looks.
    out.flush();
    if (!out) {
        Log::Error("cannot write " + path);
        return false;
    }
    return true;
}

bool WriteAtomic(const std::string& path, const char* data, std::size_t size) {
    if (!MakeParent(path)) return false;
    // A name no other writer of this process or another one picks at the same time.
    static std::atomic<unsigned> counter{0};
    // The temporary sits beside the target because rename works only within one file system. For
    // process 4211 the first one could be "save.json.tmp-4211-0".
    std::string temp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("cannot create " + temp + ": " + std::strerror(errno));
        return false;
    }
    bool ok = WriteAll(fd, data, size);
    // Copied now because the close below can overwrite errno.
    std::string why = ok ? "" : std::strerror(errno);
    // The data must reach the disk before the rename; otherwise a power loss could leave the
    // target's name on an empty file.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        why = std::strerror(errno);
    }
    // Runs after a failed write too, so the descriptor is released, but the first reason is kept.
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = std::strerror(errno);
    }
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        why = std::strerror(errno);
    }
    if (!ok) {
        ::unlink(temp.c_str());
        Log::Error("cannot write " + path + ": " + why);
    }
    return ok;
}

bool IsMissing(const std::string& path) {
    std::error_code ec;
    // Looks at the link itself, so a dangling symbolic link counts as present and ReadText then
    // logs a failed open.
    return !fs::exists(fs::symlink_status(path, ec));
}

}  // namespace

bool FileSystem::Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool FileSystem::Delete(const std::string& path) {
    std::error_code ec;
    // A path that does not exist gives false without an error, hence no log line.
    bool removed = fs::remove(path, ec);
    if (ec) {
        Log::Error("cannot delete " + path + ": " + ec.message());
        return false;
    }
    return removed;
}

bool FileSystem::CreateDirectories(const std::string& folder) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return true;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
        Log::Error("cannot create folder " + folder + (ec ? ": " + ec.message() : ""));
        return false;
    }
    return true;
}

// A missing file is nullopt with no log line, while an empty file is an empty string, so callers
// can tell the two apart.
std::optional<std::string> FileSystem::ReadText(const std::string& path) {
    if (IsMissing(path)) return std::nullopt;
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        Log::Error("cannot read " + path + ": it is a folder");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("cannot open " + path + ": " + std::strerror(errno));
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) {
        Log::Error("cannot read " + path);
        return std::nullopt;
    }
    return ss.str();
}

std::optional<std::vector<std::uint8_t>> FileSystem::ReadBytes(const std::string& path) {
    auto text = ReadText(path);
    if (!text) return std::nullopt;
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

// The target is truncated first, so an interrupted write leaves it cut short; WriteTextAtomic
// avoids that.
bool FileSystem::WriteText(const std::string& path, const std::string& text) {
    return WritePlain(path, text.data(), text.size(), false);
}

bool FileSystem::WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    return WritePlain(path, reinterpret_cast<const char*>(bytes.data()), bytes.size(), false);
}

bool FileSystem::AppendText(const std::string& path, const std::string& text) {
    return WritePlain(path, text.data(), text.size(), true);
}

bool FileSystem::WriteTextAtomic(const std::string& path, const std::string& text) {
    return WriteAtomic(path, text.data(), text.size());
}

bool FileSystem::WriteBytesAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    return WriteAtomic(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::vector<std::string> FileSystem::List(const std::string& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return out;
    // An error part way ends the loop and keeps the names gathered so far.
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        out.push_back(it->path().filename().string());
    if (ec) Log::Error("cannot list " + folder + ": " + ec.message());
    // directory_iterator promises no order; sorting makes the result repeatable. It goes by
    // character value, so "B" comes before "a".
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace platform
