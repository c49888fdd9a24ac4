/*
 * Start() reads the view's axis and content, places the pages, and jumps to the page of the stored
 * level. Later moves are requested through LerpToPage(), by a page button or by the end of a drag,
 * and Update() eases the content towards the target frame by frame. _currentPage names the target
 * from the moment of the request, so two quick presses advance two pages. SetPage() and
 * LerpToPage() do nothing until SetPagePositions() has filled the list of positions, which fixes
 * the order of calls in Start().
 */
#include "shell/ScrollSnapRect.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiRect.h"
#include "shell/Preferences.h"

#include <algorithm>
#include <cmath>

namespace furrow {

FURROW_REGISTER(ScrollSnapRect)

void ScrollSnapRect::declare(ClassBuilder<ScrollSnapRect>& c) {
    c.fields<&ScrollSnapRect::startingPage, &ScrollSnapRect::fastSwipeThresholdTime,
             &ScrollSnapRect::fastSwipeThresholdDistance, &ScrollSnapRect::decelerationRate,
             &ScrollSnapRect::prevButton, &ScrollSnapRect::nextButton, &ScrollSnapRect::unselectedPage,
             &ScrollSnapRect::selectedPage, &ScrollSnapRect::pageSelectionIcons, &ScrollSnapRect::nextBtn>();
}

void ScrollSnapRect::Start() {
    Preferences& prefs = Preferences::Instance();
    engine().log("Unlock{}", prefs.LevelUnlock());

    _scrollRectComponent = GetComponent<ScrollRect>();
    _scrollRectRect = GetComponent<UiRect>();
    ScrollRect* view = _scrollRectComponent.get();
    _container = view != nullptr ? view->content.get() : nullptr;
    if (view == nullptr || _scrollRectRect.get() == nullptr || _container.get() == nullptr) {
        // Without a view, its rect and its content there is nothing to page; stay out of the way.
        engine().error("ScrollSnapRect on '{}' needs a ScrollRect with content and a UiRect on its object",
                       gameObject().path());
        setEnabled(false);
        return;
    }
    // Counted once. Placing and clamping both use this number, so a child added to the content
    // later gets no page.
    _pageCount = _container->transform().childCount();

    if (view->horizontal && !view->vertical) {
        _horizontal = true;
    } else if (!view->horizontal && view->vertical) {
        _horizontal = false;
    } else {
        engine().warning("Confusing setting of horizontal/vertical direction. Default set to horizontal.");
        _horizontal = true;
    }

    _lerp = false;
    // Levels count from 1 and pages from 0: stored level 4 opens page 3. SetPage() clamps a level
    // beyond the last page.
    startingPage = prefs.Level() - 1;

    SetPagePositions();
    SetPage(startingPage);
    InitPageSelection();
    // Comes after InitPageSelection(), which may set the selected index back to -1.
    SetPageSelection(startingPage);

    bindPageButton(nextButton.get(), &ScrollSnapRect::NextScreen);
    bindPageButton(prevButton.get(), &ScrollSnapRect::PreviousScreen);
}

// Takes the handler as a member pointer, so one function wires both directions. A null object is
// passed over silently, while an object without a Button is reported.
void ScrollSnapRect::bindPageButton(GameObject* object, void (ScrollSnapRect::*turn)()) {
    if (object == nullptr) {
        return;
    }
    Button* button = object->GetComponent<Button>();
    if (button == nullptr) {
        engine().error("ScrollSnapRect on '{}': page button '{}' has no Button", gameObject().path(),
                       object->path());
        return;
    }
    // The button may outlive the carousel: the listener goes with it.
    button->onClick.AddListener(whileAlive(*this, [this, turn] { (this->*turn)(); }));
}

void ScrollSnapRect::SetPagePositions() {
    const PageLayout layout = PageLayout::compute(_horizontal, _pageCount, _scrollRectRect->size);
    _fastSwipeThresholdMaxLimit = layout.pageSize;
    UiRect* container = _container.get();
    container->size = layout.containerSize;
    container->anchoredPosition = layout.containerPosition;
    _pagePositions.clear();
    for (int i = 0; i < _pageCount; ++i) {
        Transform* child = container->transform().GetChild(i);
        if (UiRect* page = child->GetComponent<UiRect>()) {
            page->anchoredPosition = layout.pageOffsets[static_cast<std::size_t>(i)];
        } else {
            engine().error("ScrollSnapRect on '{}': page '{}' has no UiRect to place", gameObject().path(),
                           child->gameObject().path());
        }
        // Added even for a page that could not be placed, so entry i always belongs to child i.
        _pagePositions.push_back(layout.pagePositions[static_cast<std::size_t>(i)]);
    }
}

// Jumps without easing. The early return matters because clampPage() gives 0 when there are no
// pages, and an empty list has no entry 0.
void ScrollSnapRect::SetPage(int aPageIndex) {
    if (_pagePositions.empty()) {
        return;
    }
    aPageIndex = clampPage(aPageIndex, _pageCount);
    _container->anchoredPosition = _pagePositions[static_cast<std::size_t>(aPageIndex)];
    _currentPage = aPageIndex;
}

// Only records the target; the movement happens in Update(). Clamping turns a step past either end
// into a return to the end page: on page 0, PreviousScreen() asks for -1 and gets 0.
void ScrollSnapRect::LerpToPage(int aPageIndex) {
    if (_pagePositions.empty()) {
        return;
    }
    aPageIndex = clampPage(aPageIndex, _pageCount);
    _lerpTo = _pagePositions[static_cast<std::size_t>(aPageIndex)];
    _lerp = true;
    _currentPage = aPageIndex;
}

// The indicator needs both sprites and exactly one icon per page. Otherwise _showPageSelection is
// false, and Update() and OnDrag() skip their search for the nearest page.
void ScrollSnapRect::InitPageSelection() {
    _showPageSelection = unselectedPage.get() != nullptr && selectedPage.get() != nullptr;
    if (!_showPageSelection) {
        return;
    }
    Transform* icons = pageSelectionIcons.get();
    if (icons == nullptr || icons->childCount() != _pageCount) {
        engine().warning("Different count of pages and selection icons - will not show page selection");
        _showPageSelection = false;
        return;
    }
    _previousPageSelectionIndex = -1;
    _pageSelectionImages.clear();
    for (int i = 0; i < icons->childCount(); ++i) {
        Image* image = icons->GetChild(i)->GetComponent<Image>();
        if (image == nullptr) {
            engine().warning("Page selection icon at position {} is missing Image component", i);
        }
        // An icon without an Image still takes its slot, which keeps list index and icon position
        // equal.
        _pageSelectionImages.emplace_back(image);
    }
}

void ScrollSnapRect::SetPageSelection(int aPageIndex) {
    // Only the index is kept: the icons' sprites stay as the designer set them.
    if (aPageIndex != _previousPageSelectionIndex) {
        _previousPageSelectionIndex = aPageIndex;
    }
}

void ScrollSnapRect::NextScreen() {
    LerpToPage(_currentPage + 1);
}

void ScrollSnapRect::PreviousScreen() {
    LerpToPage(_currentPage - 1);
}

int ScrollSnapRect::GetNearestPage() const {
    const UiRect* container = _container.get();
    return container != nullptr ? nearestPage(_pagePositions, _currentPage, container->anchoredPosition)
                                : _currentPage;
}

void ScrollSnapRect::Update() {
    UiRect* container = _container.get();
    if (_lerp && container != nullptr) {
        // Covers a fraction of the remaining distance per frame. With a rate of 10 and a frame of
        // 0.02 s the factor is 0.2, so 100 units left become 80. The cap at 1 stops a long frame
        // from overshooting the target.
        const float factor = std::min(decelerationRate * engine().clock().deltaTime(), 1.0f);
        container->anchoredPosition += (_lerpTo - container->anchoredPosition) * factor;
        const Vec2 left = _lerpTo - container->anchoredPosition;
        // Squared distance, so 0.25 means half a unit. Easing by fractions only creeps closer;
        // this last jump lands exactly on the page and ends the snap.
        if (left.x * left.x + left.y * left.y < 0.25f) {
            container->anchoredPosition = _lerpTo;
            _lerp = false;
            if (ScrollRect* view = _scrollRectComponent.get()) {
                view->setVelocity({0, 0});
            }
        }
        if (_showPageSelection) {
            SetPageSelection(GetNearestPage());
        }
    }
    // Page index plus one is the level number. With 3 levels unlocked, page 3 stands for level 4,
    // and 4 > 3 hides the control. As _currentPage is the target, this happens while the page is
    // still sliding in.
    if (_currentPage + 1 > Preferences::Instance().LevelUnlock()) {
        if (GameObject* next = nextBtn.get()) {
            next->SetActive(false);
        }
    }
}

// Ends a running snap so that it does not pull against the drag, and clears _dragging so that the
// next OnDrag() records a fresh start.
void ScrollSnapRect::OnBeginDrag(const PointerEventData& /*data*/) {
    _lerp = false;
    _dragging = false;
}

void ScrollSnapRect::OnDrag(const PointerEventData& /*data*/) {
    const UiRect* container = _container.get();
    if (container == nullptr) {
        return;
    }
    if (!_dragging) {
        _dragging = true;
        // Taken at the first movement, and in unscaled time, so a changed time scale does not
        // alter what counts as a quick swipe.
        _timeStamp = engine().clock().unscaledTime();
        _startPosition = container->anchoredPosition;
    } else if (_showPageSelection) {
        SetPageSelection(GetNearestPage());
    }
}

void ScrollSnapRect::OnEndDrag(const PointerEventData& /*data*/) {
    const UiRect* container = _container.get();
    if (container == nullptr) {
        return;
    }
    const Vec2 position = container->anchoredPosition;
    // The sign makes "towards the next page" positive on either axis. Horizontally, content
    // dragged from x = -500 to x = -650 gives 150, which is over the default distance of 100.
    const float difference = _horizontal ? _startPosition.x - position.x : position.y - _startPosition.y;
    const float duration = engine().clock().unscaledTime() - _timeStamp;
    const SwipeThresholds thresholds{fastSwipeThresholdTime, fastSwipeThresholdDistance,
                                     _fastSwipeThresholdMaxLimit};
    LerpToPage(pageAfterDrag(thresholds, duration, difference, _currentPage, GetNearestPage()));
    _dragging = false;
}

} // namespace furrow
