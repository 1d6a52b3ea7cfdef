// Stored values as the game reads them back, on any bytes: the saved formation and bag codes, the
// raid time, and the numbers (coins, level, buy counts, skill choice and levels), each stored as
// the kind the game writes or as the other kind. Every reader must answer something sensible (a
// default, a clamped row, an error line) and never read outside a table.
//
// Input: one value a line, in the order of kKeys; a line that reads as a 32-bit integer is stored
// as an integer, any other as a text.
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "board/UnitManager.h"
#include "foundation/DataDungeonMgr.h"
#include "foundation/PriceTable.h"
#include "foundation/SaveManager.h"
#include "foundation/StaticFuction.h"
#include "foundation/UnitCatalogue.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/PlayerPrefs.h"
#include "platform/StandardModules.h"
#include "progression/MapManager.h"
#include "progression/RaidBossManager.h"
#include "skills/SkillManager.h"

using namespace Stackfront;
using platform::PlayerPrefs;

namespace {

// Lives for the whole run and is never destroyed: the engine's own registry is a static that may be
// gone by the time globals are torn down at exit.
platform::Engine* engine = nullptr;
DataDungeonMgr* tables = nullptr;
PriceTable prices;

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < StaticFuction::nodeSlotOfATeam; ++i) keys.push_back(SaveManager::UnitInFloorStatusKey + std::to_string(i));
    for (int i = 0; i < StaticFuction::storeBagSlotCount; ++i) keys.push_back(SaveManager::StoreBagKey + std::to_string(i));
    for (const char* k : {RaidBossManager::lastTimeRaidBossKey, SaveManager::CoinKey, SaveManager::LevelKey,
                          SaveManager::BuyMeleeTimeKey, SaveManager::BuyAcherTimeKey, SaveManager::StartSkillSelectKey,
                          SaveManager::LastSkillSelectKey, SaveManager::LosingStreakKey, SaveManager::AutoMergerTimeKey})
        keys.push_back(k);
    for (int slot = 0; slot < SkillManager::skillCount; ++slot) keys.push_back(SkillManager::LevelKeyOf(slot));
    return keys;
}

void Store(const std::string& key, const std::string& value) {
    std::int32_t number = 0;
    const char* end = value.data() + value.size();
    auto [ptr, ec] = std::from_chars(value.data(), end, number);
    if (!value.empty() && ec == std::errc() && ptr == end) PlayerPrefs::SetInt(key, number);
    else PlayerPrefs::SetString(key, value);
}

void ReadCode(const std::string& code) {
    UnitCatalogue::IsSpawnCode(code);
    const std::int32_t line = UnitCatalogue::GetLineIndex(code);
    if (UnitCatalogue::IsMeleeSpawnCode(code) || UnitCatalogue::IsAcherSpawnCode(code)) {
        if (line < 0 || line >= UnitCatalogue::unitLineLength) std::abort();
    }
    UnitCatalogue::GetNextLevelSpawnCode(code);
    UnitCatalogue::GetMergerCandidateIndex(code);
    StaticFuction::GetAdsSllToGetUnitFromCard(code);
    UnitCatalogue::GetUnitPrefabPath(code);
    UnitCatalogue::GetPreviewPrefabPath(code);
    UnitCatalogue::GetCardSpritePath(code);
    UnitCatalogue::GetSpriteName(code);
    UnitCatalogue::GetSpawnCodeFromEnemyName(code);
    UnitManager::CheckMeleeUnitBySpawnCode(code);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Log::SetEcho(false);
    PlayerPrefs::Use(std::make_unique<platform::MemoryPrefsStore>());
    engine = new platform::Engine();
    platform::AddStandardModules(*engine, "");
    tables = engine->CreateGameObject("Tables")->AddComponent<DataDungeonMgr>();
    tables->LoadLevelData();
    prices.Load();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<std::string> keys = Keys();
    PlayerPrefs::DeleteAll();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    for (const std::string& key : keys) {
        if (start > text.size()) break;
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        Store(key, text.substr(start, end - start));
        start = end + 1;
    }

    for (const std::string& code : SaveManager::LoadPlayerUnitInformation(StaticFuction::nodeSlotOfATeam)) ReadCode(code);
    for (const std::string& code : SaveManager::LoadStoreBag(StaticFuction::storeBagSlotCount)) ReadCode(code);

    RaidBossManager::GetLastTimeRaidBoss();

    const std::int32_t level = SaveManager::GetLevel();
    tables->GetEnemysLevel(level);
    tables->GetWinCoinLevel(level);
    tables->GetLostCoinLevel(level);
    tables->GetDataBoss(level);
    const std::int32_t row = tables->ClampedRow(level);
    if (row < -1 || row >= tables->GetDataDungeonLength()) std::abort();
    MapManager::MapIndexForLevel(level);
    MapManager::MapUnlockedAt(level);
    SkillManager::BasePrice();

    for (std::int32_t count : {SaveManager::GetMeleeBuyTime(), SaveManager::GetAcherBuyTime()}) {
        const std::int32_t row = prices.PriceRow(count);
        if (row >= static_cast<std::int32_t>(prices.dataPrices.size())) std::abort();
        prices.RowFor(count);
    }

    const std::int32_t coins = SaveManager::GetCoin();
    if (StaticFuction::ChangerNumberToText(coins).empty()) std::abort();
    StaticFuction::ConvertFromSecondsToTimeString(coins);

    for (std::int32_t slot : SaveManager::GetSkillSelect()) {
        SkillManager::LevelKeyOf(slot);
        SkillManager::TitleOf(slot);
        SkillManager::ChooseSkill(SaveManager::GetSkillSelect(), slot);
    }
    for (std::int32_t slot = 0; slot < SkillManager::skillCount; ++slot) {
        const std::int32_t skillLevel = SkillManager::LevelOf(slot);
        SkillManager::EffectAt(slot, skillLevel);
        SkillManager::DescriptionOf(slot, skillLevel);
    }
    SkillManager::AtleastANewSkill();
    platform::Log::Drain();
    return 0;
}
