/*
 * Maps a level number to at most one trimming job and passes it to the matching manager. Choosing
 * is separate from doing, so ForLevel can be asked without a scene.
 */
#include "combat/effects/PeriodicCleanUp.h"

#include "combat/debris/PlasticPartsManager.h"
#include "combat/effects/EffectPoolManager.h"
#include "foundation/FileConfict.h"
#include "services/SceneDirectory.h"

namespace Stackfront {

PeriodicCleanUp::Action PeriodicCleanUp::ForLevel(std::int32_t level) {
    // Zero is divisible by any interval, so without this guard level 0 would clear plastic pieces.
    if (level < 1) return Action::None;
    // Tested first, so a level that fits both intervals, such as 56, skips the merge hints.
    if (level % FileConfict::cleanUpPlasticPartsEachLevel == 0) return Action::PlasticParts;
    if (level % FileConfict::cleanUpEffectEachLevel == 0) return Action::MergerSuggest;
    return Action::None;
}

PeriodicCleanUp::Action PeriodicCleanUp::Run(std::int32_t level, PlasticPartsManager* plasticParts,
                                             EffectPoolManager* effectPools) {
    const Action due = ForLevel(level);
    if (due == Action::PlasticParts && plasticParts) plasticParts->ClearUpPlasticBodyParts();
    if (due == Action::MergerSuggest && effectPools) effectPools->ClearUpMergerSuggestPool(keepMergerSuggest);
    return due;
}

PeriodicCleanUp::Action PeriodicCleanUp::Run(std::int32_t level) {
    return Run(level, Directory().plasticPartsManager.get(), Directory().effectPoolManager.get());
}

}  // namespace Stackfront
