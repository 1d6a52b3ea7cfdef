#pragma once
// The game's one directory of its single managers and the play scene's shared parents.
//
// Every component reaches another system through here: typed handles (no casts at call sites),
// filled once when the managers wake (each claims its own slot) and when the play scene's
// ScriptHolder and TransformHolder wake (they publish what the scene assigned them). A handle reads
// as empty once its target is destroyed. The sound service is never missing: `audio()` is a silent
// AudioManager where the game has none, so callers never check.
//
// It lives in the lowest game folder so every folder can name it; the types are only declared
// here, and a caller includes the header of the manager it calls (which the layer order allows
// only downwards: a call up the order is a hook plugged from above instead). See docs/scene.md.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/EngineModule.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"

class AdsMgr;
class DataDungeonMgr;

namespace platform {
class Engine;
class Transform;
}  // namespace platform

namespace Stackfront {

class AudioManager;
class GameManager;
class ScriptHolder;
class TransformHolder;
class UnitManager;
class MergerUnitManager;
class UnitBag;
class CameraManager;
class EffectPoolManager;
class BulletDestroyPool;
class PlasticPartsManager;
class AmmoDepot;
class SkillManager;
class LevelPanelManager;
class MapManager;
class RaidBossManager;
class BossBase;
class UIManager;
class UnlockFunctionManger;
class FakeUI;
class CardUI;
class UnitBase;

// What the folders below the main screen ask of it (the coin display, the shop's buttons, the merge
// hint, the result panels). The main screen plugs these as it wakes, each reaching the scene's
// UIManager when called; an empty slot (no main screen) is skipped.
struct HudHooks {
    std::function<void()> setCoinText;                   // the stored coins
    std::function<void(std::int32_t coins)> showCoins;   // a running count
    std::function<void()> refreshBuyButtons;
    std::function<void()> activeAutoMergerSuggest;
    std::function<bool()> isResultPanelOpen;              // the victory or defeat panel

    void SetCoinText() const {
        if (setCoinText) setCoinText();
    }
    void ShowCoins(std::int32_t coins) const {
        if (showCoins) showCoins(coins);
    }
    void RefreshBuyButtons() const {
        if (refreshBuyButtons) refreshBuyButtons();
    }
    void ActiveAutoMergerSuggest() const {
        if (activeAutoMergerSuggest) activeAutoMergerSuggest();
    }
    bool IsResultPanelOpen() const { return isResultPanelOpen && isResultPanelOpen(); }
};

// What a battle unit asks of the board: its death reported (false when there is no board to
// tell) and the nearest living unit of a side. The board plugs these as it wakes, each reaching the
// scene's UnitManager when called.
struct BoardHooks {
    std::function<bool(UnitBase& unit, bool isEnemy)> removeUnitDead;
    std::function<UnitBase*(platform::Vector3 from, bool enemySide)> findNearestAlive;

    bool RemoveUnitDead(UnitBase& unit, bool isEnemy) const { return removeUnitDead && removeUnitDead(unit, isEnemy); }
    UnitBase* FindNearestAlive(platform::Vector3 from, bool enemySide) const {
        return findNearestAlive ? findNearestAlive(from, enemySide) : nullptr;
    }
};

// One per engine (an engine module), so every test's engine starts with an empty directory.
class SceneDirectory : public platform::EngineModule {
public:
    // The current engine's directory (added on first use); with no engine running, an empty one.
    static SceneDirectory& Get();
    ~SceneDirectory() override;
    const char* ModuleName() const override { return "SceneDirectory"; }

    // Kept for the whole run (created in the loading scene, never unloaded).
    platform::Ref<::AdsMgr> adsMgr;
    platform::Ref<AudioManager> audioManager;
    platform::Ref<GameManager> gameManager;
    platform::Ref<::DataDungeonMgr> dataDungeonMgr;

    // The play scene's registries, and what they publish.
    platform::Ref<ScriptHolder> scriptHolder;
    platform::Ref<TransformHolder> transformHolder;
    platform::Ref<UnitManager> unitManager;
    platform::Ref<MergerUnitManager> mergerUnitManager;
    platform::Ref<UIManager> uiManager;
    platform::Ref<EffectPoolManager> effectPoolManager;
    platform::Ref<BulletDestroyPool> bulletDestroyPool;
    platform::Ref<PlasticPartsManager> plasticPartsManager;
    platform::Ref<SkillManager> skillManager;
    platform::Ref<UnlockFunctionManger> unlockFunctionManger;
    platform::Ref<Stackfront::LevelPanelManager> LevelPanelManager;
    platform::Ref<AmmoDepot> ammoDepot;
    platform::Ref<platform::Transform> totalBulletHolder;
    platform::Ref<platform::Transform> bulletsDestroyEffectHolder;
    platform::Ref<platform::Transform> mainCanvas;
    platform::Ref<platform::Transform> mapParent;

    // Single managers of the play scene and its panels (a panel's slot is empty while it is closed).
    platform::Ref<CameraManager> cameraManager;
    platform::Ref<UnitBag> unitBag;
    platform::Ref<MapManager> mapManager;
    platform::Ref<RaidBossManager> raidBossManager;
    platform::Ref<BossBase> bossBase;
    platform::Ref<FakeUI> fakeUI;
    platform::Ref<CardUI> cardUI;

    // Upward calls to the main screen and to the board.
    HudHooks hud;
    BoardHooks board;

    // The sound service: the game's AudioManager, or a silent one. Defined beside AudioManager
    // (foundation/AudioManager.h), which a caller includes to call it.
    AudioManager& audio();

    // A single manager takes its slot as it wakes. False when another live one holds it: the
    // newcomer then removes its own object (the first one stays).
    template <class T, class U>
    static bool Claim(platform::Ref<T>& slot, U* self) {
        T* held = slot.get();
        if (held && held != self) return false;
        slot = platform::Ref<T>(self);
        return true;
    }
    // Empties the slot if it still names `self` (a duplicate going away leaves the first in place).
    template <class T, class U>
    static void Release(platform::Ref<T>& slot, const U* self) {
        if (slot.get() == self) slot.Reset();
    }

private:
    std::shared_ptr<AudioManager> silentAudio_;  // made on first need
};

// The directory of the running game: `Directory().uiManager`, `Directory().audio().PlayClick()`.
inline SceneDirectory& Directory() { return SceneDirectory::Get(); }

}  // namespace Stackfront
