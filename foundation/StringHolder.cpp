/*
 * Builds the enemy-name lookup once from the unit catalogue.
 */
#include "foundation/StringHolder.h"

const std::map<std::string, std::string> StringHolder::dictMappingNameEnemys = [] {
    std::map<std::string, std::string> names;
    // For a repeated levelTableName, emplace keeps the first row.
    for (const Stackfront::UnitRow& row : Stackfront::kUnitRows) names.emplace(row.levelTableName, row.spawnCode);
    return names;
}();
