// Save backups in the browser: an export is a download of the file, an import reads a file the
// player picks. Both hand the same text as the desktop's files to SaveBackup (the format is one).
#include "app/web/SaveFiles.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "foundation/SaveBackup.h"
#include "platform/Log.h"

namespace {

// Starts a download of `text` under `name` (a Blob behind a temporary link). 0 when the page
// refused.
EM_JS(int, DownloadText, (const char* text, const char* name), {
    try {
        var blob = new Blob([UTF8ToString(text)], {type: "application/json"});
        var url = URL.createObjectURL(blob);
        var link = document.createElement("a");
        link.href = url;
        link.download = UTF8ToString(name);
        link.style.display = "none";
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(function() { URL.revokeObjectURL(url); }, 10000);
        return 1;
    } catch (e) {
        console.error("the save could not be downloaded: " + e);
        return 0;
    }
});

// Opens the file picker; the chosen file's text comes back through stackfront_save_file_chosen
// (a picker closed without a file never answers).
EM_JS(void, PickFile, (), {
    var input = document.getElementById("stackfront-save-input");
    if (!input) {
        input = document.createElement("input");
        input.type = "file";
        input.accept = ".json,application/json";
        input.id = "stackfront-save-input";
        input.style.display = "none";
        document.body.appendChild(input);
        input.addEventListener("change", function() {
            var file = input.files && input.files[0];
            input.value = "";
            if (!file) return;
            var reader = new FileReader();
            reader.onload = function() {
                var text = String(reader.result);
                var size = lengthBytesUTF8(text) + 1;
                var ptr = _malloc(size);
                stringToUTF8(text, ptr, size);
                _stackfront_save_file_chosen(ptr);
                _free(ptr);
            };
            reader.onerror = function() { console.error("the chosen file could not be read"); };
            reader.readAsText(file);
        });
    }
    input.click();
});

std::function<void(const std::string&)>& Waiting() {
    static std::function<void(const std::string&)> waiting;
    return waiting;
}

}  // namespace

void PlugSaveFiles() {
    Stackfront::SaveBackup::exportSink = [](const std::string& text, const std::string& name,
                                            std::string* error) -> std::optional<std::string> {
        if (!DownloadText(text.c_str(), name.c_str())) {
            if (error) *error = "the browser refused the download";
            return std::nullopt;
        }
        platform::Log::Info("SaveBackup: the save was offered as the download " + name);
        return "Downloaded\n" + name;
    };
    Stackfront::SaveBackup::importSource = [](std::function<void(const std::string&)> done) {
        Waiting() = std::move(done);
        PickFile();
    };
}

extern "C" EMSCRIPTEN_KEEPALIVE void stackfront_save_file_chosen(const char* text) {
    // The player may have picked twice; the panel that asked last gets the file.
    if (Waiting()) Waiting()(text ? std::string(text) : std::string());
}
