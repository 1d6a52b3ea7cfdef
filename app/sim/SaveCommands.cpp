// Scenario-runner commands for save backups: write the player state to a file, look at what a
// file holds, and bring one back, through the same calls as the settings panel.
#include <stdlib.h>

#include <filesystem>

#include "app/sim/SimRunner.h"
#include "foundation/SaveBackup.h"
#include "platform/device/FileSystem.h"

namespace stackfront::sim {
namespace {

using nlohmann::json;
using Stackfront::SaveBackup;

json Described(const SaveBackup::Contents& c) {
    return {{"level", c.levelShown}, {"coins", c.coins},   {"board", c.board},
            {"bag", c.bag},          {"keys", c.entries.size()}, {"game", c.gameVersion},
            {"exported", c.exportedAt}, {"summary", SaveBackup::Describe(c)}};
}

// A fresh folder for one run's backups, removed when the runner ends.
struct TempBackups {
    std::string path;
    ~TempBackups() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};
TempBackups& Temp() {
    static TempBackups temp;
    return temp;
}

// A bare file name is a file of the backup folder; a path is taken as it is.
std::string Resolve(const std::string& path) {
    return path.find('/') != std::string::npos ? path : SaveBackup::Folder() + "/" + path;
}

// The file's text, or the reason it cannot be had.
std::optional<std::string> ReadFile(const std::string& path, std::string& error) {
    std::optional<std::string> text = platform::FileSystem::ReadText(Resolve(path));
    if (!text) error = "cannot read " + Resolve(path);
    return text;
}

const bool kRegistered = [] {
    // backup-dir PATH: where exports go and relative names are found; "backup-dir temp": a fresh
    // folder of this run's own.
    SimSession::RegisterCommand("backup-dir", [](SimSession&, const std::vector<std::string>& args, const std::string&) {
        if (args.size() != 1) return SimSession::Fail("usage: backup-dir PATH|temp");
        if (args[0] == "temp") {
            if (Temp().path.empty()) {
                std::string pattern = (std::filesystem::temp_directory_path() / "stackfront-backups-XXXXXX").string();
                if (!mkdtemp(pattern.data())) return SimSession::Fail("cannot make a temporary folder");
                Temp().path = pattern;
            }
            SaveBackup::SetFolder(Temp().path);
        } else {
            SaveBackup::SetFolder(args[0]);
        }
        return SimSession::Ok({{"folder", SaveBackup::Folder()}});
    });
    // export-save PATH: the file named; export-save with no path: a time-stamped file in the
    // backup folder, as the settings panel does.
    SimSession::RegisterCommand("export-save", [](SimSession&, const std::vector<std::string>& args, const std::string&) {
        if (args.size() > 1) return SimSession::Fail("usage: export-save [PATH]");
        std::string error;
        if (args.empty()) {
            std::optional<std::string> path = SaveBackup::ExportToFolder(SaveBackup::Folder(), &error);
            if (!path) return SimSession::Fail(error);
            return SimSession::Ok({{"path", *path}});
        }
        std::optional<std::string> text = SaveBackup::Export(&error);
        if (!text) return SimSession::Fail(error);
        const std::string path = Resolve(args[0]);
        if (!platform::FileSystem::WriteTextAtomic(path, *text)) return SimSession::Fail("cannot write " + path);
        return SimSession::Ok({{"path", path}, {"bytes", text->size()}});
    });
    SimSession::RegisterCommand("inspect-save", [](SimSession&, const std::vector<std::string>& args, const std::string&) {
        if (args.size() != 1) return SimSession::Fail("usage: inspect-save PATH");
        std::string error;
        std::optional<std::string> text = ReadFile(args[0], error);
        if (!text) return SimSession::Fail(error);
        const SaveBackup::Inspection inspection = SaveBackup::Inspect(*text);
        if (!inspection.ok) return SimSession::Fail(inspection.error);
        return SimSession::Ok(Described(inspection.contents));
    });
    SimSession::RegisterCommand("import-save", [](SimSession&, const std::vector<std::string>& args, const std::string&) {
        if (args.size() != 1) return SimSession::Fail("usage: import-save PATH");
        std::string error;
        std::optional<std::string> text = ReadFile(args[0], error);
        if (!text) return SimSession::Fail(error);
        const SaveBackup::Inspection inspection = SaveBackup::Inspect(*text);
        if (!SaveBackup::Import(*text, &error)) return SimSession::Fail(error);
        return SimSession::Ok(Described(inspection.contents));
    });
    return true;
}();

}  // namespace
}  // namespace stackfront::sim
