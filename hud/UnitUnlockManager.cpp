/*
 * Runs the panel that shows one unit as a model the player can turn, with its name, damage,
 * health, description and animation buttons. It is filled either by unit name alone or from a
 * card, which also sets up the advertisement counter and the reward button; both routes end in
 * ShowModel, which builds the model, frames the stage camera on it and fills the texts. The reward
 * path checks the board, shows an advertisement, adds one to the saved count and, once the count
 * reaches the price, places the unit and clears the count. That count lives in SaveManager, so it
 * outlasts the panel, and the late callbacks hold the panel by a Ref they test before use.
 */
#include "hud/UnitUnlockManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "board/UnitManager.h"
#include "foundation/AudioManager.h"
#include "foundation/DataHandWrite.h"
#include "foundation/SaveManager.h"
#include "foundation/StaticFuction.h"
#include "foundation/UnitCatalogue.h"
#include "hud/CardUI.h"
#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/input/Input.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextLayout.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/ModelView.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "services/AdsMgr.h"

namespace Stackfront {

STACKFRONT_REGISTER_COMPONENT(UnitUnlockManager, platform::Component) {
    type.Field("rotationSpeed", &UnitUnlockManager::rotationSpeed).Field("minMouseMove", &UnitUnlockManager::minMouseMove);
}

namespace {

using platform::Log;
using platform::Vector3;
using platform::tween::Ease;
using platform::tween::Tween;

// PlayAnimation switches all of these flags off before it sets one. A clip that Awake binds to a
// button must be listed here too, or its flag would stay on after another is chosen.
constexpr const char* kClips[] = {"Idle", "Walk", "Attack", "Victory"};
// Room around the model in its picture, as a share of its size.
constexpr float kFrameMargin = 1.12f;
// The framing camera looks down on the model a little, as at a toy on a table.
constexpr float kFramePitch = 8.0f;

// A null root gives nullptr, so callers only need to test the result.
platform::GameObject* Part(const platform::Transform* root, const char* name) { return root ? StaticFuction::FindChild(root, name) : nullptr; }

// The layer is set on each object separately, so the whole tree is walked. Children attached after
// the call keep their own layer.
void SetLayerRecursively(platform::GameObject* g, int layer) {
    if (!g) return;
    g->layer = layer;
    platform::Transform* t = g->transform();
    for (int i = 0; i < t->childCount(); ++i) SetLayerRecursively(t->GetChild(i)->gameObject(), layer);
}

void PlayConfirm() {
    Directory().audio().PlayConfirm();
}

// Labels do not wrap: a description wider than its label breaks at the space nearest its middle,
// and a line still too wide takes a smaller font.
void FitToWidth(platform::Text* label) {
    // A null label ends here, so the caller may pass the result of GetComponent unchecked.
    platform::RectTransform* rt = label ? label->rectTransform() : nullptr;
    if (!rt) return;
    const float width = rt->GetRect().width;
    // A rectangle without width has nothing to fit into; going on would only shrink the font to
    // its floor.
    if (width <= 0 || platform::TextLayout::Measure(*label).x <= width) return;
    const std::string whole = label->text;
    std::size_t best = std::string::npos;
    // Picks the space closest to half the length. For 21 characters with spaces at 4, 9 and 14 the
    // middle is 10.5, the distances are 6.5, 1.5 and 3.5, and the break falls at 9. On a tie the
    // earlier space stays, because the comparison is strict.
    for (std::size_t i = whole.find(' '); i != std::string::npos; i = whole.find(' ', i + 1))
        if (best == std::string::npos || std::abs(static_cast<double>(i) - whole.size() / 2.0) < std::abs(static_cast<double>(best) - whole.size() / 2.0))
            best = i;
    // The line break replaces the space, and there is one break at most. Text without a space
    // stays on one line and relies on the font loop alone, which stops at about size 20 even if
    // the text is still too wide.
    if (best != std::string::npos) label->text = whole.substr(0, best) + "\n" + whole.substr(best + 1);
    while (label->fontSize > 20 && platform::TextLayout::Measure(*label).x > width) label->fontSize -= 2;
}

}  // namespace

void UnitUnlockManager::Awake() {
    const platform::Transform* root = transform();
    // 1. The board pops.
    if (platform::GameObject* board = Part(root, "NewCharacterPanel")) {
        // The tween names only its end value, so the scale has to be zero before it starts for the
        // board to grow from nothing.
        board->transform()->SetLocalScale({0, 0, 0});
        Tween::Scale(board->transform(), 1.0f, panelPopTime).SetEase(Ease::OutQuad);
    } else {
        Log::Error("UnitUnlockManager: the panel has no \"NewCharacterPanel\"");
    }
    // 2. The light burst grows, then turns for as long as the panel is open.
    if (platform::GameObject* light = Part(root, "LightImage")) {
        platform::Transform* t = light->transform();
        t->SetLocalScale({0, 0, 0});
        // The panel can be closed while the light is still growing, so the callback tests a Ref
        // instead of keeping a bare pointer.
        platform::Ref<platform::Transform> ref(t);
        Tween::Scale(t, 1.0f, lightPopTime).SetEase(Ease::InQuad).OnComplete([ref] {
            if (ref) StaticFuction::TurnAboutZForever(ref.get(), lightTurnTime);
        });
    }
    // 3. The board-full warning waits hidden.
    if (platform::GameObject* warning = Part(root, "FullSlotImage")) {
        // Kept in a field because ShowFullSlot works from it. If the part is missing the field
        // stays null and the warning is skipped.
        fullSlotImage = warning->rectTransform();
        warning->SetActive(false);
    }
    // 4. The animation buttons and the close button.
    BindButton("IdleButton", "Idle");
    BindButton("WalkButton", "Walk");
    BindButton("AttackButton", "Attack");
    BindButton("VictoryButton", "Victory");
    platform::Ref<UnitUnlockManager> self(this);
    if (platform::GameObject* close = Part(root, "CloseButton"); close && close->GetComponent<platform::Button>()) {
        close->GetComponent<platform::Button>()->onClick.AddListener([self] {
            if (!self) return;
            PlayConfirm();
            self->ClosePanel();
        });
    } else {
        Log::Error("UnitUnlockManager: the panel has no \"CloseButton\" button");
    }
    // 5.
    initTime = platform::Time::time();
}

// Ties one button to one clip. The clip name is copied into the listener, which outlives this
// call, and a missing button is logged and left without effect so the rest of the panel still
// works.
void UnitUnlockManager::BindButton(const char* name, const std::string& clip) {
    platform::GameObject* g = Part(transform(), name);
    auto* button = g ? g->GetComponent<platform::Button>() : nullptr;
    if (!button) {
        Log::Error(std::string("UnitUnlockManager: the panel has no \"") + name + "\" button");
        return;
    }
    platform::Ref<UnitUnlockManager> self(this);
    button->onClick.AddListener([self, clip] {
        if (!self) return;
        PlayConfirm();
        self->PlayAnimation(clip);
    });
}

// Destroys the whole panel object, not just this component; afterwards the Refs held by listeners
// and advertisement callbacks test as empty.
void UnitUnlockManager::ClosePanel() { platform::Destroy(gameObject()); }

// ---- what is shown -----------------------------------------------------------------------------

void UnitUnlockManager::ShowCharacter(const std::string& unitName) {
    // This route leaves the advertisement counter and the reward button alone; only the overload
    // for cards sets them up.
    const std::int32_t index = UnitCatalogue::GetLineIndex(unitName);
    if (index < 0) {
        Log::Error("UnitUnlockManager: no unit type \"" + unitName + "\" to show");
        return;
    }
    ShowModel(unitName, UnitCatalogue::IsMeleeSpawnCode(unitName), index);
}

// Each call adds another listener to the reward button, so a panel should be filled through this
// route only once. The price is stored first because SetAdsWatchText prints it.
void UnitUnlockManager::ShowCharacter(std::int32_t index, const std::string& spawnCode, bool isMelee) {
    // 1.-2. The counter of the unit the card is about.
    currentUnitAdsPrice = StaticFuction::GetAdsSllToGetUnitFromCard(spawnCode);
    if (platform::GameObject* g = Part(transform(), "AdsWatchText")) adsWatchText = g->GetComponent<platform::Text>();
    if (!adsWatchText) Log::Error("UnitUnlockManager: the preview has no \"AdsWatchText\"");
    SetAdsWatchText(SaveManager::GetWatchedAdsInCardPanel(spawnCode));
    // 3.
    platform::GameObject* g = Part(transform(), "RewardUnitButton");
    if (auto* button = g ? g->GetComponent<platform::Button>() : nullptr) {
        platform::Ref<UnitUnlockManager> self(this);
        button->onClick.AddListener([self, spawnCode] {
            if (self) self->OnButtonRewardUnit(spawnCode);
        });
    } else {
        Log::Error("UnitUnlockManager: the preview has no \"RewardUnitButton\" button");
    }
    // 4. The model and the texts come from the card's line and index.
    if (index < 0 || index >= UnitCatalogue::unitLineLength) {
        // FillTexts indexes its tables without a check, so a bad index has to stop here. The
        // counter and the reward button are already set up by this point.
        Log::Error("UnitUnlockManager: no unit at line index " + std::to_string(index));
        return;
    }
    // This code only chooses the model. The count and the grant go by the spawnCode passed in, so
    // the caller must give an index, a line and a code that name the same unit.
    const std::string code = isMelee ? StaticFuction::GetMeleeSpawnCodeFollowIndex(index) : StaticFuction::GetAcherSpawnCodeFollowIndex(index);
    ShowModel(code, isMelee, index);
}

void UnitUnlockManager::ShowModel(const std::string& spawnCode, bool isMelee, std::int32_t index) {
    // The old model and everything that pointed into it are dropped before loading, so a failed
    // load leaves no reference to a destroyed object. Clearing currenClip matters as well:
    // otherwise PlayAnimation would ignore the clip last played on the old model when it is asked
    // for on the new one.
    if (previewModel) platform::Destroy(previewModel.get());
    previewModel = {};
    modelHolder = {};
    unitAnimator = {};
    currenClip.clear();
    shownSpawnCode = spawnCode;

    const std::string path = UnitCatalogue::GetPreviewPrefabPath(spawnCode);
    // An empty path and a template that fails to load end in the same error, and the texts are
    // still filled below.
    platform::GameObject* prefab = path.empty() ? nullptr : platform::Resources::LoadTemplate(path);
    if (!prefab) {
        Log::Error("UnitUnlockManager: no preview model for " + spawnCode);
    } else {
        platform::GameObject* stage = Part(transform(), "ModelStage");
        if (!stage) Log::Error("UnitUnlockManager: the panel has no \"ModelStage\"; the model stands on the panel itself");
        // On the fallback parent the model is not framed, because FrameModel needs the stage and
        // returns without it.
        platform::Transform* parent = stage ? stage->transform() : transform();
        platform::GameObject* model = platform::Instantiate(prefab, Vector3{}, platform::Quaternion::identity(), parent);
        if (model) {
            model->transform()->SetLocalPosition(Vector3{});
            model->transform()->SetLocalRotation(platform::Quaternion::identity());
            // Only the stage's camera sees layer 11, and it sees nothing else.
            SetLayerRecursively(model, previewLayer);
            previewModel = model;
            // Update turns this axis and FrameModel measures around it. Without it the model is
            // still shown but does not turn, and framing uses the stage's origin instead.
            if (platform::GameObject* axis = Part(model->transform(), "Axis")) modelHolder = axis->transform();
            else Log::Error("UnitUnlockManager: the preview model of " + spawnCode + " has no \"Axis\"");
            if (platform::GameObject* m = Part(model->transform(), "Model")) unitAnimator = m->GetComponent<platform::Animator>();
            // Has to come after the axis lookup, since the axis is the centre of the measurement.
            FrameModel();
        }
    }
    FillTexts(isMelee, index);
    // The army units do not walk on the spot.
    if (platform::GameObject* walk = Part(transform(), "WalkButton")) walk->SetActive(isMelee);
}

// The index must already be valid for the chosen line's tables; nothing is checked here. A missing
// label is logged and the others are still filled.
void UnitUnlockManager::FillTexts(bool isMelee, std::int32_t index) {
    const auto i = static_cast<std::size_t>(index);
    auto set = [this](const char* name, const std::string& text) {
        platform::GameObject* g = Part(transform(), name);
        auto* label = g ? g->GetComponent<platform::Text>() : nullptr;
        if (label) label->text = text;
        else Log::Error(std::string("UnitUnlockManager: the panel has no \"") + name + "\" text");
    };
    set("NameText", std::string(isMelee ? DataHandWrite::MeleeName[i] : DataHandWrite::AcherName[i]));
    set("DameText", std::to_string(isMelee ? DataHandWrite::MeleeDame[i] : DataHandWrite::AcherDame[i]));
    set("HealText", std::to_string(isMelee ? DataHandWrite::MeleeHeal[i] : DataHandWrite::AcherHeal[i]));
    set("InformationText", std::string(isMelee ? DataHandWrite::MeleeInformation[i] : DataHandWrite::AcherInformation[i]));
    // Runs after the description is set, because it measures the label's current text.
    if (platform::GameObject* g = Part(transform(), "InformationText")) FitToWidth(g->GetComponent<platform::Text>());
}

// With 2 watched and a price of 5 the label reads 2/5. Without the label nothing happens.
void UnitUnlockManager::SetAdsWatchText(std::int32_t watched) {
    if (adsWatchText) adsWatchText->text = std::to_string(watched) + "/" + std::to_string(currentUnitAdsPrice);
}

platform::Camera* UnitUnlockManager::StageCamera() const {
    platform::GameObject* stage = Part(transform(), "ModelStage");
    return stage ? stage->GetComponentInChildren<platform::Camera>(true) : nullptr;
}

// Places the stage camera so the model stays in the picture at every turn. It treats the model as
// an upright cylinder around its axis, with a radius, a bottom and a top, and derives the distance
// from that. Without a stage, camera or model the camera is left as it was.
void UnitUnlockManager::FrameModel() {
    platform::GameObject* stageObject = Part(transform(), "ModelStage");
    platform::Camera* camera = StageCamera();
    if (!stageObject || !camera || !previewModel) return;
    const platform::Transform* stage = stageObject->transform();
    // The model's extent in stage units, measured around the axis it turns about.
    const Vector3 pivot = modelHolder ? stage->InverseTransformPoint(modelHolder->position()) : Vector3{};
    // The limits start reversed so the first corner replaces both. If no mesh is found they stay
    // reversed, which the test after the loop uses to stop.
    float radius = 0, bottom = std::numeric_limits<float>::max(), top = std::numeric_limits<float>::lowest();
    for (platform::MeshRenderer* r : previewModel->GetComponentsInChildren<platform::MeshRenderer>()) {
        auto mesh = r->sharedMesh();
        if (!mesh) continue;
        const Vector3 lo = mesh->boundsMin(), hi = mesh->boundsMax();
        // The three bits of c choose the low or high end of each side: c = 5 takes hi.x, lo.y and
        // hi.z, and 0 to 7 cover the whole box.
        for (int c = 0; c < 8; ++c) {
            const Vector3 corner{c & 1 ? hi.x : lo.x, c & 2 ? hi.y : lo.y, c & 4 ? hi.z : lo.z};
            // Goes from mesh space through the world into stage space, so the part's own position,
            // turn and scale are counted.
            const Vector3 p = stage->InverseTransformPoint(r->transform()->TransformPoint(corner));
            // Only the horizontal distance from the axis counts, since turning about it does not
            // change that. With the pivot at zero, a corner at x 3 and z 4 needs a radius of 5.
            radius = std::max(radius, std::hypot(p.x - pivot.x, p.z - pivot.z));
            bottom = std::min(bottom, p.y);
            top = std::max(top, p.y);
        }
    }
    if (top < bottom) return;  // nothing drawn
    // The picture's shape is the RawImage's that shows this camera.
    float aspect = 1;
    // If no view shows this camera, or its rectangle is still empty, the picture is taken as
    // square.
    for (platform::ModelView* view : gameObject()->GetComponentsInChildren<platform::ModelView>(true)) {
        if (view->camera.get() != camera) continue;
        if (platform::RectTransform* rt = view->gameObject()->rectTransform()) {
            const auto rect = rt->GetRect();
            if (rect.width > 0 && rect.height > 0) aspect = rect.width / rect.height;
        }
    }
    // Example: bottom 0, top 2, radius 0.5, a picture 0.8 as wide as high and a 60 degree view.
    // Half the height is 1.12 and half the width 0.56; the width needs 0.56 / 0.8 = 0.7 of height,
    // so the height decides. 1.12 / 0.577 is about 1.94, and adding the radius gives a distance of
    // about 2.44, which allows for the part of the model nearest the camera.
    const float halfHeight = (top - bottom) * 0.5f * kFrameMargin;
    const float halfWidth = radius * kFrameMargin;
    const float tanHalfFov = std::tan(camera->fieldOfView * 0.5f * 3.14159265f / 180.0f);
    // Far enough that the model, turned any way, stays inside both edges of the picture.
    const float distance = radius + std::max(halfHeight, halfWidth / aspect) / tanHalfFov;
    const Vector3 centre{pivot.x, (top + bottom) * 0.5f, pivot.z};
    const float pitch = kFramePitch * 3.14159265f / 180.0f;
    // The model faces +z, so the camera stands in front of it looking back along -z.
    camera->transform()->SetLocalPosition({centre.x, centre.y + distance * std::sin(pitch), centre.z + distance * std::cos(pitch)});
    // The downward tilt equals the angle by which the camera was raised, so it still looks
    // straight at the model's centre. Change both together.
    camera->transform()->SetLocalRotation(platform::Quaternion::Euler(kFramePitch, 180, 0));
    // The distances above are in stage units, so the clip planes are multiplied by the stage's
    // world scale; a scale of zero counts as 1.
    const float scale = std::abs(stage->lossyScale().y) > 0 ? std::abs(stage->lossyScale().y) : 1.0f;
    // In the example above this gives (2.44 - 1 - 1.12) / 2 = 0.16 before scaling, and the far
    // plane 9.12. The floor of 0.01 keeps the near plane in front of the camera when the model is
    // large for its distance.
    camera->nearClipPlane = std::max(0.01f, (distance - 2 * radius - halfHeight) * 0.5f) * scale;
    camera->farClipPlane = (distance + 2 * radius + halfHeight) * 2 * scale;
}

// ---- the card preview's reward ----------------------------------------------------------------

void UnitUnlockManager::OnButtonRewardUnit(const std::string& spawnCode) {
    // A price of zero would pass the count test below at once, without any advertisement.
    if (currentUnitAdsPrice <= 0) {
        Log::Error("UnitUnlockManager: " + spawnCode + " cannot be obtained with advertisements");
        return;
    }
    UnitManager* board = Directory().unitManager.get();
    if (!board) {
        Log::Error("UnitUnlockManager: no board to put " + spawnCode + " on");
        return;
    }
    // Tested before the advertisement, so the player is not asked to watch one while there is no
    // place for the unit.
    if (board->CheckFullSlot()) {
        ShowFullSlot();
        return;
    }
    // The Ref and the price are copied into the callback, because the panel may be gone by the
    // time the advertisement ends.
    platform::Ref<UnitUnlockManager> self(this);
    const std::int32_t price = currentUnitAdsPrice;
    // A count already at the price (its grant once found the board full) needs no new advertisement.
    if (SaveManager::GetWatchedAdsInCardPanel(spawnCode) >= price) {
        GrantUnit(self, spawnCode, price);
        return;
    }
    // Without an advertisement ready the press ends here and the count does not change.
    AdsMgr* ads = Directory().adsMgr.get();
    if (!ads || !ads->CheckAdsLoaded(KestrelKit::AdsNetwork::Mediated, KestrelKit::AdsType::RewardVideo, KestrelKit::AdditionAdsType::General))
        return;
    ads->ShowAds(KestrelKit::AdsNetwork::Mediated, KestrelKit::AdsType::RewardVideo, KestrelKit::AdditionAdsType::General,
                 [self, spawnCode, price] { RewardUnit(self, spawnCode, price); });
}

// Works without the panel, which is only used to update what is on screen. With a price of 3, a
// count of 2 becomes 3 and GrantUnit places the unit; a count of 1 becomes 2 and only the label
// changes.
void UnitUnlockManager::RewardUnit(const platform::Ref<UnitUnlockManager>& panel, const std::string& spawnCode, std::int32_t price) {
    Directory().audio().PlayClaimButton();
    // The advertisement is counted before anything else can go wrong.
    SaveManager::SetWatchedAdsInCardPanel(spawnCode, SaveManager::GetWatchedAdsInCardPanel(spawnCode) + 1);
    GrantUnit(panel, spawnCode, price);
}

// Reads the saved count again and either places the unit, clears the count and closes the panel,
// or leaves the count as it is and refreshes the label. Both a finished advertisement and a press
// with the price already reached come here.
void UnitUnlockManager::GrantUnit(const platform::Ref<UnitUnlockManager>& panel, const std::string& spawnCode, std::int32_t price) {
    const std::int32_t watched = SaveManager::GetWatchedAdsInCardPanel(spawnCode);
    if (price > 0 && watched >= price) {
        UnitManager* board = Directory().unitManager.get();
        // The free node is looked up now because the board may have changed while the
        // advertisement ran. A missing board is treated like a full one.
        const std::int32_t node = board ? board->GetPlayerSmallestEmptyNode() : -1;
        if (node < 0) {
            // No room (or no board) now: the count stays at the price and the next press grants it.
            Log::Info("UnitUnlockManager: no free node for " + spawnCode + "; the grant waits");
            if (panel) panel->ShowFullSlot();
        } else {
            // Declared outside the inner block so that the panels are closed only after the batch
            // has ended.
            bool placed = false;
            {
                // The unit and the cleared count are stored together or not at all.
                platform::PlayerPrefs::Batch batch;
                board->AddPlayerUnit(spawnCode, node);
                // The node is read back, and the count is cleared only if the unit really stands
                // there; otherwise the player would lose the advertisements already watched.
                placed = board->GetPlayerNodeInformation(node) == spawnCode;
                if (placed) SaveManager::SetWatchedAdsInCardPanel(spawnCode, 0);
            }
            if (placed) {
                if (panel) {
                    panel->SetAdsWatchText(0);
                    panel->ClosePanel();
                }
                // The card screen closes even if the preview is already gone. Returning here also
                // skips the refresh below, which would write the old count to the label.
                if (Directory().cardUI) Directory().cardUI->CloseCardUI();
                return;
            }
            Log::Error("UnitUnlockManager: " + spawnCode + " could not be put on the board; the count is kept");
        }
    }
    // Reached when the count is still below the price or the unit could not be placed. The price
    // is set first because SetAdsWatchText prints it.
    if (panel) {
        panel->currentUnitAdsPrice = price;
        panel->SetAdsWatchText(watched);
    }
}

// Raises the board-full warning from its low to its high position and then hides it. Calls within
// fullSlotGuard of the last one shown are dropped, so quick presses do not keep restarting it.
void UnitUnlockManager::ShowFullSlot() {
    const float now = platform::Time::time();
    if (!fullSlotImage || now - lastTimeShowFullSlot < fullSlotGuard) return;
    lastTimeShowFullSlot = now;
    platform::Transform* t = fullSlotImage.get();
    // An earlier rise may still be running; left alive, it would move the same object and hide the
    // new warning when it finished.
    Tween::Kill(t);
    t->gameObject()->SetActive(true);
    // Only the height is reset, since the last rise left it at the top; the sideways position
    // stays as laid out.
    Vector3 p = t->localPosition();
    p.y = warningLowY;
    t->SetLocalPosition(p);
    platform::Ref<platform::Transform> ref(t);
    Tween::LocalMoveY(t, warningHighY, warningRiseTime).SetEase(Ease::OutCubic).OnComplete([ref] {
        if (ref) ref->gameObject()->SetActive(false);
    });
}

// ---- the model -----------------------------------------------------------------------------------

void UnitUnlockManager::PlayAnimation(const std::string& clipName) {
    // Asking for the running clip again changes nothing, and without an animator the request is
    // dropped.
    if (!unitAnimator || clipName == currenClip) return;
    currenClip = clipName;
    // The flags are independent, so the others are cleared first to leave just the chosen clip on.
    for (const char* clip : kClips) unitAnimator->SetBool(clip, false);
    unitAnimator->SetBool(clipName, true);
}

// Turns the model by the pointer's sideways movement while the button is held. For turnStartDelay
// after Awake stored initTime, the pointer is only followed.
void UnitUnlockManager::Update() {
    const Vector3 pointer = platform::Input::mousePosition();
    const platform::Vector2 now{pointer.x, pointer.y};
    if (platform::Time::time() - initTime < turnStartDelay) {
        // Followed but not acted on, so a press held from before does not jump the model later.
        lastMousePos = now;
        return;
    }
    // A new press starts from the current position; otherwise the way the pointer moved while the
    // button was up would count as a drag.
    if (platform::Input::GetMouseButtonDown(0)) lastMousePos = now;
    if (!platform::Input::GetMouseButton(0)) return;
    mousePos = now;
    // Dragging right turns the model the negative way about y: a move of 10 with a rotationSpeed
    // of 20 and a frame of 0.02 seconds gives -4.
    const float move = mousePos.x - lastMousePos.x;
    if (std::abs(move) > minMouseMove && modelHolder)
        modelHolder->Rotate(Vector3{0, -(move * rotationSpeed * platform::Time::deltaTime()), 0});
    // Updated even when the move was too small to turn the model, so slow movements are dropped
    // and do not add up to a later jump.
    lastMousePos = mousePos;
}

// Entry point for code that holds only the preview's object. A null panel and one without this
// component both end in the same error.
void UnitUnlockManager::ShowCharacterOnPreviewPanel(platform::GameObject* previewPanel, std::int32_t index, const std::string& spawnCode,
                                                    bool isMelee) {
    auto* manager = previewPanel ? previewPanel->GetComponent<UnitUnlockManager>() : nullptr;
    if (!manager) {
        Log::Error("UnitUnlockManager: the card preview has no UnitUnlockManager");
        return;
    }
    manager->ShowCharacter(index, spawnCode, isMelee);
}

}  // namespace Stackfront
