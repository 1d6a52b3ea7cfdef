// Save backup files on any bytes: a refused file changes nothing in the store, and a file that is
// taken, exported again, gives a file that is taken with the same content.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "foundation/SaveBackup.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/PlayerPrefs.h"

using Stackfront::SaveBackup;

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Log::SetEcho(false);
    platform::Clock::Set({2027, 1, 2, 12, 0, 0});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    platform::PlayerPrefs::Use(std::make_unique<platform::MemoryPrefsStore>());
    platform::PlayerPrefs::SetInt("coin", 17);
    platform::PlayerPrefs::SetString("unitInFloorStatus0", "RifleMan");
    const SaveBackup::Inspection inspection = SaveBackup::Inspect(text);
    std::string error;
    const bool imported = SaveBackup::Import(text, &error);
    Check(imported == inspection.ok);
    if (!imported) {
        Check(!error.empty() && error == inspection.error);
        Check(platform::PlayerPrefs::Keys().size() == 2 && platform::PlayerPrefs::GetInt("coin") == 17);
    } else {
        Check(platform::PlayerPrefs::Keys().size() == inspection.contents.entries.size());
        std::optional<std::string> again = SaveBackup::Export(&error);
        Check(again.has_value());
        const SaveBackup::Inspection second = SaveBackup::Inspect(*again);
        Check(second.ok && second.contents.entries == inspection.contents.entries);
    }
    platform::Log::Drain();
    return 0;
}
