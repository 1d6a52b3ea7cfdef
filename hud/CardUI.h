#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"

namespace platform {
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Text;
class Transform;
}  // namespace platform

namespace Stackfront {

class UIManager;

// The card collection: a pop-up with one tab per unit line, ten cards each showing a unit type's
// portrait, name, damage and health. Types never produced are tinted with a question mark and do
// nothing when tapped; the others open the unit preview. A card stays "new" (its stored flag) until
// the player first opens it, and the new marks on the cards, the tabs and the main screen's card
// button follow from that. Instantiated over the main screen; at most one is open at a time.
class CardUI : public platform::Component {
public:
    static constexpr std::int32_t meleeCardCount = 10;
    static constexpr std::int32_t acherCardCount = 10;
    static constexpr const char* meleeCardPrefabPath = "Prefabs/UIPrefabs/MeleeCard";
    static constexpr const char* acherCardPrefabPath = "Prefabs/UIPrefabs/AcherCard";
    static constexpr const char* previewPrefabPath = "Prefabs/UIPrefabs/PreviewPanel";
    // The grids are sized once their panel has laid out.
    static constexpr float gridSizingDelay = 0.1f;
    // Room left under the last row of cards.
    static constexpr float gridBottomMargin = 100;
    static constexpr float tabOffScale = 0.7f, tabOffAlpha = 0.3f;

    // The open collection, if any.

    // Opens the unit preview on a freshly made preview panel. The preview's own component sets
    // this when it is part of the game; while it is empty a card opens only the bookkeeping.
    static std::function<void(platform::GameObject* previewPanel, std::int32_t index, const std::string& spawnCode, bool isMelee)>
        showCharacter;

    // Tint of the portraits of types not collected yet (a scene setting).
    platform::Color cardNotCollectColor{0.22f, 0.22f, 0.28f, 1};
    platform::Ref<platform::Transform> meleePanel, acherPanel;
    platform::Ref<platform::ScrollRect> meleeScrollRect, acherScrollRect;
    platform::Ref<platform::Text> meleeTagText, acherTagText;
    platform::Ref<platform::Image> meleeTagNotice, acherTagNotice;
    bool canChangerTag = true;
    float changerTagCountdown = 0.07f;
    // nullptr when its template is missing (then a card says so once and only updates its marks).
    platform::GameObject* previewPrefab = nullptr;
    std::int32_t newMeleeCount = 0;
    std::int32_t newAcherCount = 0;

    // The cards as built, by line index (empty where a template was missing).
    std::array<platform::Ref<platform::GameObject>, meleeCardCount> meleeCards{};
    std::array<platform::Ref<platform::GameObject>, acherCardCount> acherCards{};
    // Which cards still count as new in this collection.
    std::array<bool, meleeCardCount> meleeCardNew{};
    std::array<bool, acherCardCount> acherCardNew{};

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void InitComponent();
    void InitCard();
    // What a tap on an unlocked card does; the first open of a new card also clears its mark.
    void OnButtonOpenCard(std::int32_t index, const std::string& spawnCode, bool isMelee);
    void OnButtonMeleeTag();
    void OnButtonAcherTag();
    void CloseCardUI();

    // Grid columns for a row width: as many cells as fit between the paddings.
    static std::int32_t GridColumns(float width, float cellWidth, float spacingX, float paddingLeft, float paddingRight);
    static std::int32_t GridRows(std::int32_t cards, std::int32_t columns);

private:
    void BuildLine(bool isMelee);
    void ChangerTag(bool toMelee);
    void SetGridSize(platform::GameObject* avatarParent);
    platform::Sequence SetGridSizeAfterDelay();
    UIManager* Hud() const;

    bool initialised_ = false;
    bool duplicate_ = false;
    bool previewMissingLogged_ = false;
};

}  // namespace Stackfront
