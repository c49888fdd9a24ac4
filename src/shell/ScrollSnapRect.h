#pragma once
// Turns a scroll view into a paged carousel: one page per child of the view's content, opening on
// the page of the level chosen last, snapping to the nearest page after a drag, turning one page on
// a quick swipe, and hiding the next-page control for good once the player pages onto a locked
// level. The view's own rect is the page size; see PageLayout for the arithmetic.

#include "platform/core/Declare.h"
#include "platform/ui/PointerHandlers.h"
#include "shell/PageLayout.h"

#include <vector>

namespace furrow {

class Image;
class ScrollRect;
class Sprite;
class UiRect;

class ScrollSnapRect final : public Behaviour,
                             public IBeginDragHandler,
                             public IDragHandler,
                             public IEndDragHandler {
    FURROW_CLASS(ScrollSnapRect, Behaviour)
    static void declare(ClassBuilder<ScrollSnapRect>& c);

    /// Overwritten at start with the stored level minus one.
    int startingPage = 0;
    float fastSwipeThresholdTime = 0.3f;
    int fastSwipeThresholdDistance = 100;
    float decelerationRate = 10;
    Ref<GameObject> prevButton;
    Ref<GameObject> nextButton;
    Ref<Sprite> unselectedPage;
    Ref<Sprite> selectedPage;
    Ref<Transform> pageSelectionIcons;
    /// Hidden once a locked page is reached.
    Ref<GameObject> nextBtn;

    void Start() override;
    void Update() override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

    /// The page the carousel is at or moving to.
    [[nodiscard]] int currentPage() const noexcept { return _currentPage; }
    [[nodiscard]] int pageCount() const noexcept { return _pageCount; }
    [[nodiscard]] bool isSnapping() const noexcept { return _lerp; }
    [[nodiscard]] bool showsPageSelection() const noexcept { return _showPageSelection; }
    /// The page the indicator shows as selected (-1 before any).
    [[nodiscard]] int selectedPageIndex() const noexcept { return _previousPageSelectionIndex; }

private:
    void SetPagePositions();
    void SetPage(int aPageIndex);
    void LerpToPage(int aPageIndex);
    void InitPageSelection();
    void SetPageSelection(int aPageIndex);
    void NextScreen();
    void PreviousScreen();
    [[nodiscard]] int GetNearestPage() const;
    void bindPageButton(GameObject* button, void (ScrollSnapRect::*turn)());

    int _fastSwipeThresholdMaxLimit = 0;
    Ref<ScrollRect> _scrollRectComponent;
    Ref<UiRect> _scrollRectRect;
    Ref<UiRect> _container;
    bool _horizontal = true;
    int _pageCount = 0;
    int _currentPage = 0;
    bool _lerp = false;
    Vec2 _lerpTo{0, 0};
    std::vector<Vec2> _pagePositions;
    bool _dragging = false;
    float _timeStamp = 0;
    Vec2 _startPosition{0, 0};
    bool _showPageSelection = false;
    int _previousPageSelectionIndex = -1;
    std::vector<Ref<Image>> _pageSelectionImages;
};

} // namespace furrow
