/*
 * Reads, writes, deletes and lists files with POSIX calls and std::filesystem, reporting failure
 * through the return value. The writers end in one of two helpers: WritePlain opens the target
 * itself and truncates or appends, while WriteAtomic fills a temporary file in the same folder and
 * renames it over the target. Both first let MakeParent build missing folders, then push the bytes
 * through WriteAll. Reading goes through ReadText, whose result ReadBytes copies into a vector.
 */
#include "platform/device/FileSystem.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/Log.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

// Files and folders of the player's data are the player's only, whatever the umask.
constexpr mode_t FileMode = 0600;
constexpr mode_t FolderMode = 0700;

// Creates `folder` and its missing parents, each FolderMode; "" when done, else why not.
std::string MakeFolders(const fs::path& folder) {
    std::error_code ec;
    // An empty path counts as done: it is the parent of a bare file name or of the first part of a
    // relative path, and ends the recursion. For "a/b" with nothing there yet, "a" is made first,
    // then "a/b".
    if (folder.empty() || fs::is_directory(folder, ec)) return "";
    // The root is its own parent, so without the second test the recursion would not end there.
    if (folder.has_parent_path() && folder.parent_path() != folder) {
        std::string why = MakeFolders(folder.parent_path());
        if (!why.empty()) return why;
    }
    if (::mkdir(folder.c_str(), FolderMode) != 0) {
        // Someone else may have made the folder since the check above. A trailing slash also lands
        // here: for "a/b/" the parent "a/b" is made first, and mkdir then finds it present.
        if (errno == EEXIST && fs::is_directory(folder, ec)) return "";
        return std::strerror(errno);
    }
    ::chmod(folder.c_str(), FolderMode);
    return "";
}

bool MakeParent(const std::string& path) {
    fs::path parent = fs::path(path).parent_path();
    if (parent.empty()) return true;
    const std::string why = MakeFolders(parent);
    if (!why.empty()) {
        Log::Error("cannot create folder " + parent.string() + ": " + why);
        return false;
    }
    return true;
}

// A temporary name beside `path` that nobody can guess: 64 random bits.
std::string TemporaryName(const std::string& path) {
    std::uint64_t bits = 0;
    // getentropy rather than getrandom: the browser build's C library has only the former.
    if (::getentropy(&bits, sizeof bits) != 0) {
        static std::atomic<std::uint64_t> counter{0};
        // Multiplying by an odd number keeps different counter values different modulo 2^64, so
        // two calls in the same second of one process still get different names.
        bits = (static_cast<std::uint64_t>(::getpid()) << 32) ^ static_cast<std::uint64_t>(::time(nullptr)) ^ (++counter * 0x9e3779b97f4a7c15ull);
    }
    // 16 hex digits for 64 bits, plus the terminating zero.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(bits));
    return path + ".tmp-" + text;
}

bool WriteAll(int fd, const char* data, std::size_t size) {
    // write may take fewer bytes than asked: if 4 of 10 go out, data moves on by 4 and the loop
    // tries the remaining 6. With size 0 nothing is called and the result is true.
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
    // The mode given here counts only for a new file and loses the umask's bits; the fchmod below
    // also sets it on a file that already existed.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC), FileMode);
    if (fd < 0) {
        Log::Error("cannot open " + path + " for writing: " + std::strerror(errno));
        return false;
    }
    ::fchmod(fd, FileMode);
    bool ok = WriteAll(fd, data, size);
    // The reason is taken before close, which may change errno. A close error is reported only
    // when the writing itself went well, so the first failure is the one logged.
    std::string why = ok ? "" : std::strerror(errno);
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = std::strerror(errno);
    }
    if (!ok) Log::Error("cannot write " + path + ": " + why);
    return ok;
}

bool WriteAtomic(const std::string& path, const char* data, std::size_t size, bool shared = false) {
    if (!MakeParent(path)) return false;
    // Created new (never an existing file, never through a link) under a name nobody can guess.
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        temp = TemporaryName(path);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, shared ? 0666 : FileMode);
        // Only a name already in use is worth another try; any other error would just repeat.
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        Log::Error("cannot create " + temp + ": " + std::strerror(errno));
        return false;
    }
    // A shared file keeps what open gave it, for example 0644 under a umask of 022.
    if (!shared) ::fchmod(fd, FileMode);
    bool ok = WriteAll(fd, data, size);
    std::string why = ok ? "" : std::strerror(errno);
    // The content must reach the disk before the rename; otherwise a crash could leave the
    // target's name on an incomplete file.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        why = std::strerror(errno);
    }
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
    // The link itself is examined, not what it points to. A dangling link therefore counts as
    // present, and ReadText goes on to log an open error instead of quietly returning nothing.
    return !fs::exists(fs::symlink_status(path, ec));
}

}  // namespace

bool FileSystem::Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool FileSystem::Delete(const std::string& path) {
    std::error_code ec;
    bool removed = fs::remove(path, ec);
    if (ec) {
        Log::Error("cannot delete " + path + ": " + ec.message());
        return false;
    }
    // False without an error line means there was nothing to remove.
    return removed;
}

bool FileSystem::CreateDirectories(const std::string& folder) {
    const std::string why = MakeFolders(folder);
    std::error_code ec;
    // MakeFolders accepts an empty path, so the folder check is what makes an empty name fail
    // here.
    if (!why.empty() || !fs::is_directory(folder, ec)) {
        Log::Error("cannot create folder " + folder + (why.empty() ? "" : ": " + why));
        return false;
    }
    return true;
}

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
    // An empty file gives an empty string, not nothing: copying zero characters sets the fail bit
    // on ss only, which is not tested.
    return ss.str();
}

std::optional<std::vector<std::uint8_t>> FileSystem::ReadBytes(const std::string& path) {
    auto text = ReadText(path);
    if (!text) return std::nullopt;
    // Bytes come through unchanged because ReadText opens the file in binary mode.
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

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

bool FileSystem::WriteSharedFileAtomic(const std::string& path, const std::string& bytes) {
    return WriteAtomic(path, bytes.data(), bytes.size(), true);
}

std::vector<std::string> FileSystem::List(const std::string& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return out;
    // The error_code forms keep the iteration from throwing. An error part-way ends the loop, and
    // the names gathered so far are still sorted and returned.
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        out.push_back(it->path().filename().string());
    if (ec) Log::Error("cannot list " + folder + ": " + ec.message());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace platform
