/*
 * Builds a 3D model part by part as its icons are dragged onto targets in a fixed order. Start
 * checks and prepares the three lists, and a delayed FindObjs hides the parts and opens the first
 * icon. The drag handlers then choose the icon and record the pointer, while Update eases the icon
 * towards it. EnableOriginal completes a part and moves the turn on, until the last one is
 * reported. Two indexes drive this: count is the part whose turn it is, spriteNum the icon in the
 * current drag.
 */
#include "stations/DraggableB.h"

#include "platform/core/Engine.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiService.h"
#include "platform/ui/UiTweens.h"
#include "stations/DropZoneB.h"
#include "task/Tags.h"
#include "task/TaskReport.h"

#include <fmt/format.h>

namespace furrow {

FURROW_REGISTER(DraggableB)

DraggableB* DraggableB::instance = nullptr;

namespace {

constexpr float kSetUpDelay = 0.1f;
constexpr float kDroppedSeconds = 0.1f;
constexpr float kGrabbedScale = 1.5f;
constexpr float kScaleSeconds = 0.1f;
constexpr float kReturnSeconds = 0.5f;
constexpr float kSlideSeconds = 0.5f;
/// How far the icons still to build move up after each built part, in UI pixels.
constexpr float kSlideUp = 200;

std::string partTag(int k) {
    return fmt::format("S{}", k + 1);
}

} // namespace

void DraggableB::declare(ClassBuilder<DraggableB>& c) {
    c.field<&DraggableB::mainCam>(FieldFlags::Required)
        .fields<&DraggableB::camMoveSpeed, &DraggableB::CamPos, &DraggableB::camPosCounter,
                &DraggableB::speed, &DraggableB::draggableSprite, &DraggableB::dropSprite,
                &DraggableB::fbx_3DModel>()
        .field<&DraggableB::yellowMaterial>(FieldFlags::Required)
        .fields<&DraggableB::takingPos, &DraggableB::spriteNum, &DraggableB::totalParts>()
        .methods<&DraggableB::FindObjs, &DraggableB::HighlightTheDesiredObject, &DraggableB::EnableOriginal,
                 &DraggableB::NotDropped, &DraggableB::ChangeCam>();
}

void DraggableB::Awake() {
    instance = this;
}

void DraggableB::OnDestroy() {
    // Another panel may have taken over the pointer in its own Awake; only the current holder may
    // clear it.
    if (instance == this) {
        instance = nullptr;
    }
}

void DraggableB::Start() {
    ++camPosCounter;
    totalParts = static_cast<int>(fbx_3DModel.size());
    if (draggableSprite.size() != fbx_3DModel.size() || dropSprite.size() != fbx_3DModel.size()) {
        engine().error("DraggableB on '{}': {} icons, {} drop targets and {} parts; each part needs one of "
                       "each, so nothing can be built",
                       gameObject().path(), draggableSprite.size(), dropSprite.size(), fbx_3DModel.size());
        // With 3 parts this gives 4, which isPart rejects. FindObjs is not scheduled on this path
        // either, so activeUpdate stays off and Update does nothing.
        spriteNum = noSprite();
        return;
    }
    wellFormed_ = true;
    // The method is named by a string here, so renaming FindObjs means changing this text too; the
    // same goes for NotDropped in EnableOriginal.
    Invoke("FindObjs", kSetUpDelay);
    spritePos.assign(fbx_3DModel.size(), Vec2{0, 0});
    orignalMat.assign(fbx_3DModel.size(), Ref<Material>{});
    for (int k = 0; k < totalParts; ++k) {
        if (Renderer* part = required<&DraggableB::fbx_3DModel>(k)) {
            // The part's own material has to be saved before the yellow one replaces it, because
            // EnableOriginal restores it from this list.
            orignalMat[k] = part->material();
            part->setMaterial(required<&DraggableB::yellowMaterial>());
        }
        if (GameObject* icon = required<&DraggableB::draggableSprite>(k)) {
            icon->setTag(partTag(k));
        }
        if (GameObject* target = required<&DraggableB::dropSprite>(k)) {
            target->setTag(partTag(k));
            target->SetActive(false);
        }
    }
}

void DraggableB::FindObjs() {
    for (int k = 0; k < totalParts; ++k) {
        GameObject* icon = draggableSprite[k].get();
        if (UiRect* rect = icon != nullptr ? icon->GetComponent<UiRect>() : nullptr) {
            spritePos[k] = rect->anchoredPosition;
        }
        if (Renderer* part = fbx_3DModel[k].get()) {
            part->setEnabled(false);
        }
    }
    activeUpdate = true;
    // Starts at 1 so that the first icon keeps its button as it is; each later one is opened by
    // EnableOriginal when its turn comes.
    for (int k = 1; k < totalParts; ++k) {
        GameObject* icon = draggableSprite[k].get();
        if (Selectable* button = icon != nullptr ? icon->GetComponent<Selectable>() : nullptr) {
            button->interactable = false;
        }
    }
    HighlightTheDesiredObject(0);
}

void DraggableB::Update() {
    if (!activeUpdate || !event_true || !isPart(spriteNum)) {
        return;
    }
    GameObject* icon = draggableSprite[spriteNum].get();
    UiRect* rect = icon != nullptr ? icon->GetComponent<UiRect>() : nullptr;
    if (rect == nullptr) {
        return;
    }
    // The share of the remaining distance covered this frame: at speed 5 and a frame of 0.02 s it
    // is 0.1, so the icon moves a tenth of the way and slows as it gets close.
    const float factor = engine().clock().deltaTime() * speed;
    rect->setScreenPosition(glm::mix(rect->screenPosition(), lastpos, factor));
}

void DraggableB::OnBeginDrag(const PointerEventData& data) {
    event_true = true;
    lastpos = data.position;
    // Whatever an earlier drag left here must not be taken for this one's icon.
    spriteNum = noSprite();
    GameObject* selected = engine().service<UiService>().selectedObject();
    if (selected == nullptr || !wellFormed_) {
        return;
    }
    for (int k = 0; k < totalParts; ++k) {
        tagToBeFind = partTag(k);
        GameObject* icon = draggableSprite[k].get();
        // The icon must be the selected object, have its turn and still carry its tag. Since k has
        // to equal count, at most one icon can pass, and without a match spriteNum stays out of
        // range, which makes the rest of the drag do nothing.
        if (k != count || icon == nullptr || selected != icon || !selected->CompareTag(tagToBeFind)) {
            continue;
        }
        spriteNum = k;
        if (UiRect* rect = icon->GetComponent<UiRect>()) {
            // Read again at each grab because the icons slide up after every built part: an icon
            // that FindObjs found at y -400 rests at 0 after two slides, and that is where a
            // failed drag must return it.
            spritePos[k] = rect->anchoredPosition;
        }
        setTargetShown(k, true);
        tweens(*this).scaleTo(icon->transform(), kGrabbedScale, kScaleSeconds).setEase(Ease::InOutSine);
    }
    HighlightTheDesiredObject(spriteNum);
}

void DraggableB::OnDrag(const PointerEventData& data) {
    lastpos = data.position;
}

void DraggableB::OnEndDrag(const PointerEventData& data) {
    lastpos = data.position;
    // Stops Update from pulling the icon to the pointer, which would work against the return tween
    // started below.
    event_true = false;
    // Also ends here when EnableOriginal has already run for this drag, since it resets spriteNum;
    // the icon of a built part is then not sent back.
    if (!isPart(spriteNum)) {
        return;
    }
    setTargetShown(spriteNum, false);
    if (takingPos) {
        if (Renderer* part = fbx_3DModel[spriteNum].get()) {
            part->gameObject().SetActive(false);
        }
        return;
    }
    if (GameObject* icon = draggableSprite[spriteNum].get()) {
        if (UiRect* rect = icon->GetComponent<UiRect>()) {
            anchoredMoveTo(*rect, spritePos[spriteNum], kReturnSeconds).setEase(Ease::InOutSine);
        }
        tweens(*this).scaleTo(icon->transform(), 1.0f, kScaleSeconds).setEase(Ease::InOutSine);
    }
    // The ghost is hidden again only if no drop was accepted; otherwise the renderer has to stay
    // on for the part being built.
    if (!DropZoneB::dropped) {
        DisableHighlighter(spriteNum);
    }
}

void DraggableB::HighlightTheDesiredObject(int n) {
    if (!isPart(n)) {
        return;
    }
    if (Renderer* part = fbx_3DModel[n].get()) {
        part->setEnabled(true);
    }
}

void DraggableB::DisableHighlighter(int n) {
    if (!isPart(n)) {
        return;
    }
    if (Renderer* part = fbx_3DModel[n].get()) {
        part->setEnabled(false);
    }
}

void DraggableB::EnableOriginal(int n) {
    // Comparing n with count makes a repeated call harmless: once part 0 is built count is 1, so a
    // second call with 0 returns here.
    if (!wellFormed_ || n != count || !isPart(n)) {
        return;
    }
    // Only the material and tag change here. The renderer was already switched on when the part's
    // turn came or its icon was grabbed.
    if (Renderer* part = required<&DraggableB::fbx_3DModel>(n)) {
        part->setMaterial(orignalMat[n].get());
        part->gameObject().setTag(std::string(tags::Untagged));
    }
    // Must come before spriteNum is reset, as setTargetShown ignores an index out of range and the
    // target would stay visible.
    setTargetShown(spriteNum, false);
    spriteNum = noSprite();
    Invoke("NotDropped", kDroppedSeconds);
    ++count;
    if (count < totalParts) {
        GameObject* next = draggableSprite[count].get();
        if (Selectable* button = next != nullptr ? next->GetComponent<Selectable>() : nullptr) {
            button->interactable = true;
        }
        HighlightTheDesiredObject(count);
        // Count has already been raised, so the icon just used stays put. With 3 parts, building
        // part 0 moves icons 1 and 2, for example from y -200 and -400 to 0 and -200.
        for (int k = count; k < totalParts; ++k) {
            GameObject* icon = draggableSprite[k].get();
            if (UiRect* rect = icon != nullptr ? icon->GetComponent<UiRect>() : nullptr) {
                const Vec2 from = rect->anchoredPosition;
                anchoredMoveTo(*rect, {from.x, from.y + kSlideUp}, kSlideSeconds).setEase(Ease::InOutBounce);
            }
        }
        return;
    }
    report();
    gameObject().SetActive(false);
}

void DraggableB::NotDropped() {
    DropZoneB::dropped = false;
}

void DraggableB::ChangeCam() {
    if (camPosCounter < 0 || camPosCounter >= static_cast<int>(CamPos.size())) {
        return;
    }
    GameObject* camera = required<&DraggableB::mainCam>();
    Transform* point = required<&DraggableB::CamPos>(static_cast<std::size_t>(camPosCounter));
    if (camera != nullptr && point != nullptr) {
        tweens(*this).moveTo(camera->transform(), point->position(), camMoveSpeed);
        tweens(*this).localRotateTo(camera->transform(), point->localEulerAngles(), camMoveSpeed);
    }
    // Raised even if the camera or the point is missing, so one gap does not hold up later moves.
    // Starting from 0 with 3 points, Start makes it 1, two calls use points 1 and 2, and further
    // calls return at the range check.
    ++camPosCounter;
}

void DraggableB::setTargetShown(int n, bool shown) {
    if (!isPart(n)) {
        return;
    }
    if (GameObject* target = dropSprite[n].get()) {
        target->SetActive(shown);
    }
}

void DraggableB::report() {
    if (LevelManager* manager = gameManagerByTag(*this)) {
        manager->Game_Play();
    }
}

} // namespace furrow
