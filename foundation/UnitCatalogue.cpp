/*
 * Answers questions about unit types by finding a row of kUnitRows and copying one column out.
 * Lookups by code or place go through FindUnit, a linear scan, and turn its nullptr into an empty
 * answer. Merge rank scans mergerCandidateOrder instead, and enemy names go through StringHolder's
 * map. The functions keep no state of their own.
 */
#include "foundation/UnitCatalogue.h"

#include "foundation/StringHolder.h"
#include "platform/Log.h"

namespace Stackfront {

std::string UnitCatalogue::SpawnCodeAt(UnitLine line, std::int32_t lineIndex) {
    const UnitRow* row = FindUnit(line, lineIndex);
    return row ? row->spawnCode : "";
}

// An unknown code is false here and in IsAcherSpawnCode, so a false result does not imply the
// other line.
bool UnitCatalogue::IsMeleeSpawnCode(const std::string& spawnCode) {
    const UnitRow* row = FindUnit(spawnCode);
    return row && row->line == UnitLine::Melee;
}

bool UnitCatalogue::IsAcherSpawnCode(const std::string& spawnCode) {
    const UnitRow* row = FindUnit(spawnCode);
    return row && row->line == UnitLine::Acher;
}

bool UnitCatalogue::IsSpawnCode(const std::string& spawnCode) { return FindUnit(spawnCode) != nullptr; }

std::int32_t UnitCatalogue::GetLineIndex(const std::string& spawnCode) {
    const UnitRow* row = FindUnit(spawnCode);
    return row ? row->lineIndex : -1;
}

std::string UnitCatalogue::GetNextLevelSpawnCode(const std::string& spawnCode) {
    const UnitRow* row = FindUnit(spawnCode);
    // Dretch (0) asks for place 1 and gets Rapter; XenomorphRex (9) asks for place 10, which has
    // no row, hence "".
    return row ? SpawnCodeAt(row->line, row->lineIndex + 1) : "";
}

std::int32_t UnitCatalogue::GetMergerCandidateIndex(const std::string& spawnCode) {
    // Compares text, not pointers. FlameThrower, archer index 1, sits at 1 * 2 + 1 = 3.
    for (std::size_t i = 0; i < mergerCandidateOrder.size(); ++i)
        if (spawnCode == mergerCandidateOrder[i]) return static_cast<std::int32_t>(i);
    return -1;
}

std::int32_t UnitCatalogue::GetAdsPrice(const std::string& spawnCode) {
    const UnitRow* row = FindUnit(spawnCode);
    return row ? row->adsPrice : 0;
}

std::string UnitCatalogue::GetUnitPrefabPath(const std::string& spawnCode) {
    const UnitRow* row = FindUnit(spawnCode);
    if (!row) {
        platform::Log::Error("some thing is wrong!!! not have unit: " + spawnCode);
        return {};
    }
    return row->unitPrefab;
}

std::string UnitCatalogue::GetPreviewPrefabPath(const std::string& spawnCode) {
    const UnitRow* row = FindUnit(spawnCode);
    return row ? row->previewPrefab : "";
}

std::string UnitCatalogue::GetCardSpritePath(const std::string& spawnCode) {
    const UnitRow* row = FindUnit(spawnCode);
    return row ? row->cardSprite : "";
}

std::string UnitCatalogue::GetSpriteName(const std::string& spawnCode) {
    const UnitRow* row = FindUnit(spawnCode);
    return row ? row->spriteName : "";
}

std::string UnitCatalogue::GetSpawnCodeFromEnemyName(const std::string& enemyName) {
    const auto it = StringHolder::dictMappingNameEnemys.find(enemyName);
    // A miss yields non-empty text, so testing the result for empty() does not detect it.
    return it == StringHolder::dictMappingNameEnemys.end() ? std::string(StringHolder::WrongDataFromCSV) : it->second;
}

}  // namespace Stackfront
