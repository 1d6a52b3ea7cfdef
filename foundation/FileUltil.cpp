/*
 * Wraps the platform's file system with path checks and error lines. Both WriteFile overloads go
 * through PrepareForWrite first and write only if it succeeds, while the two readers turn a failed
 * read into an empty result.
 */
#include "foundation/FileUltil.h"

#include "platform/Log.h"
#include "platform/device/FileSystem.h"

using platform::FileSystem;
using platform::Log;

// An empty path answers false without asking the file system.
bool FileUltil::IsFileExists(const std::string& pathfile) { return !pathfile.empty() && FileSystem::Exists(pathfile); }

bool FileUltil::DeleteFile(const std::string& pathfile) {
    if (!IsFileExists(pathfile)) return false;
    return FileSystem::Delete(pathfile);
}

bool FileUltil::PrepareForWrite(const std::string& pathfile, bool isReplace) {
    if (pathfile.empty()) {
        Log::Error("FileUltil: cannot write a file without a name");
        return false;
    }
    auto slash = pathfile.find_last_of('/');
    // "out/pics/a.png" needs the folder "out/pics"; a bare name, or a file directly under "/", has
    // no folder to create.
    if (slash != std::string::npos && slash > 0) {
        std::string folder = pathfile.substr(0, slash);
        if (!FileSystem::Exists(folder) && !FileSystem::CreateDirectories(folder)) {
            Log::Error("FileUltil: cannot create the folder " + folder);
            return false;
        }
    }
    if (isReplace && FileSystem::Exists(pathfile) && !FileSystem::Delete(pathfile)) {
        Log::Error("FileUltil: cannot replace " + pathfile);
        return false;
    }
    return true;
}

bool FileUltil::WriteFile(const std::string& pathfile, const std::vector<std::uint8_t>& datas, bool isReplace) {
    return PrepareForWrite(pathfile, isReplace) && FileSystem::WriteBytes(pathfile, datas);
}

bool FileUltil::WriteFile(const std::string& pathfile, const std::string& content, bool isReplace) {
    return PrepareForWrite(pathfile, isReplace) && FileSystem::WriteText(pathfile, content);
}

// An empty file also gives "", so only the error line tells it from a failed read.
std::string FileUltil::ReadFile(const std::string& pathfile) {
    auto text = FileSystem::ReadText(pathfile);
    if (!text) {
        Log::Error("FileUltil: cannot read " + pathfile);
        return "";
    }
    return *text;
}

std::vector<std::uint8_t> FileUltil::ReadFileByte(const std::string& pathfile) {
    auto bytes = FileSystem::ReadBytes(pathfile);
    if (!bytes) {
        Log::Error("FileUltil: cannot read " + pathfile);
        return {};
    }
    return *bytes;
}
