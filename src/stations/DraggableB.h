#pragma once
// The icon panel of the drag-and-drop construction: the player drags the part icons, one after the
// other, onto their drop targets on the UI layer. While an icon is dragged its 3D part shows as a
// yellow ghost where it belongs; dropped on its own target (a DropZoneB), the part takes its own
// material, the camera moves on to its next point, the icons below slide up and the next icon can
// be dragged. After the last part the task is reported and the panel goes.
//
// The dragged icon is the selected UI object, which only an interactable button becomes: the icon
// whose turn it is. Icon k, drop target k and part k belong together, and carry the tag "S" + (k + 1).

#include "platform/core/Declare.h"
#include "platform/ui/PointerHandlers.h"

#include <string>
#include <vector>

namespace furrow {

class Material;
class Renderer;

class DraggableB final : public Behaviour,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
    FURROW_CLASS(DraggableB, Behaviour)
    static void declare(ClassBuilder<DraggableB>& c);

    /// The panel's component while it exists.
    static DraggableB* instance;

    /// Moved to the next camera point after each built part.
    Ref<GameObject> mainCam;
    /// Seconds each camera move takes.
    float camMoveSpeed = 0;
    /// Camera points, used from index 1 on.
    std::vector<Ref<Transform>> CamPos;
    /// Index of the next camera point; raised by 1 at start.
    int camPosCounter = 0;
    /// How fast the dragged icon eases after the finger.
    float speed = 5;
    /// The icons in building order, each a UI button.
    std::vector<Ref<GameObject>> draggableSprite;
    /// The drop targets, one per icon, each with a DropZoneB and an Image.
    std::vector<Ref<GameObject>> dropSprite;
    /// The 3D parts, one per icon.
    std::vector<Ref<Renderer>> fbx_3DModel;
    /// What a part not yet built looks like.
    Ref<Material> yellowMaterial;
    /// A drag that is not accepted removes the dragged part instead of sending its icon back.
    bool takingPos = false;
    /// The icon being dragged; totalParts + 1 when none is.
    int spriteNum = 0;
    int totalParts = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

    /// Shows part n (as a ghost, or built) by switching its renderer on.
    void HighlightTheDesiredObject(int n);
    /// Builds part n and opens the next icon; the last part reports the task. Only the part whose
    /// turn it is can be built, once.
    void EnableOriginal(int n);
    /// Ends the moment in which a drop counts as just accepted.
    void NotDropped();
    /// Moves the camera to its next point, while there is one.
    void ChangeCam();

    /// Parts built so far: the icon at this index is the one that may be dragged.
    [[nodiscard]] int builtParts() const noexcept { return count; }

private:
    void FindObjs();
    void DisableHighlighter(int n);
    [[nodiscard]] bool isPart(int n) const noexcept { return n >= 0 && n < totalParts; }
    [[nodiscard]] int noSprite() const noexcept { return totalParts + 1; }
    void setTargetShown(int n, bool shown);
    void report();

    std::vector<Vec2> spritePos;
    std::vector<Ref<Material>> orignalMat;
    Vec2 lastpos{0, 0};
    bool event_true = false;
    bool activeUpdate = false;
    std::string tagToBeFind;
    int count = 0;
    // The three lists belong together; with lengths that differ the station stays idle.
    bool wellFormed_ = false;
};

} // namespace furrow
