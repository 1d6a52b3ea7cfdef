#pragma once
#include <cstdint>

namespace Stackfront {

class EffectPoolManager;
class PlasticPartsManager;

// The trimming the victory flow runs when the player moves on to a new level, so idle debris and
// merge hints do not pile up over a long run: every eighth level clears the idle plastic pieces
// and does nothing else; otherwise every seventh level trims the merge hints to two.
class PeriodicCleanUp {
public:
    enum class Action { None, PlasticParts, MergerSuggest };
    static constexpr std::int32_t keepMergerSuggest = 2;

    // What the level calls for (levels below 1 call for nothing).
    static Action ForLevel(std::int32_t level);
    // Runs it on the given managers (a missing one is skipped) and says what was due.
    static Action Run(std::int32_t level, PlasticPartsManager* plasticParts, EffectPoolManager* effectPools);
    // The same with the scene's managers from ScriptHolder.
    static Action Run(std::int32_t level);
};

}  // namespace Stackfront
