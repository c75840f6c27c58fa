/*
 * Turns a scroll list into pages that come to rest one at a time. At start the pages are laid out
 * by the size of the view, and the content position that shows a page is stored under its index.
 * Buttons and finished swipes choose a page and set a target, and the frame update then glides the
 * content there and moves the page icons along. The chosen page's item has its collider on while
 * the items of the other pages are locked. A gesture that carries an item freezes the list instead
 * of turning pages.
 */
#include "core/ScrollSnapRect.h"

#include <algorithm>
#include <string>

#include "core/DragAndDropVantor.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/ComponentCheck.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/ScrollRect.h"

namespace nook {

namespace {

// Swipes are timed on the unscaled clock, so slowed or paused game time does not change what
// counts as fast.
float unscaledNow() { return static_cast<float>(Engine::current().time().unscaledTime); }

float lengthSquared(glm::vec2 v) { return v.x * v.x + v.y * v.y; }

}  // namespace

glm::vec2 ScrollSnapRect::contentPosition() const { return anchoredPosition(*_container); }

// The item is the page's first child at the moment of the call. A page out of range or without
// children gives null, which callers take as nothing to do. Once the drag controller has moved an
// item to its drag layer, it is no longer found here and its collider is left alone.
SceneObject* ScrollSnapRect::pageItem(int page) const {
  SceneObject* content = _container.get();
  if (!content || page < 0 || page >= static_cast<int>(content->childCount())) return nullptr;
  SceneObject* p = content->child(static_cast<size_t>(page));
  return p->childCount() > 0 ? p->child(0) : nullptr;
}

// Without a list or content this returns before ready_ is set and before the buttons are bound, so
// no page turning is set up.
void ScrollSnapRect::start() {
  const std::string where = "ScrollSnapRect on \"" + object().path() + "\": ";
  auto* list = object().getComponent<ScrollRect>();
  if (!list) {
    log::error(where + "no scroll list on its object; the panel does not turn pages");
    return;
  }
  _scrollRectComponent = Handle<ScrollRect>(list);
  _scrollRectRect = ObjectRef(&object());
  SceneObject* content = list->content.get();
  if (!content) {
    log::error(where + "its scroll list has no content; the panel does not turn pages");
    return;
  }
  _container = ObjectRef(content);
  _pageCount = static_cast<int>(content->childCount());

  // The direction is kept in _horizontal because holdListStill later clears both of the list's
  // flags. Both set, or neither, counts as horizontal.
  if (list->horizontal && !list->vertical) {
    _horizontal = true;
  } else if (list->vertical && !list->horizontal) {
    _horizontal = false;
  } else {
    log::warn("Confusing setting of horizontal/vertical direction. Default set to horizontal.");
    _horizontal = true;
  }
  ready_ = true;

  if (_pageCount == 0) log::error(where + "its content has no pages");
  // The page count must be above zero before clamping, as the upper bound would otherwise be -1,
  // below the lower one. With 3 pages, a startingPage of 5 becomes 2 and is written back for the
  // calls below.
  if (_pageCount > 0 && (startingPage < 0 || startingPage >= _pageCount)) {
    const int shown = std::clamp(startingPage, 0, _pageCount - 1);
    log::error(where + "startingPage " + std::to_string(startingPage) + " is not one of its pages (0 to " +
               std::to_string(_pageCount - 1) + "); it starts on page " + std::to_string(shown));
    startingPage = shown;
  }
  for (int i = 0; i < _pageCount; ++i)
    if (SceneObject* item = pageItem(i); item && !item->getComponent<BoxCollider2D>())
      log::error(where + "the item \"" + item->name() + "\" of page " + std::to_string(i) +
                 " has no box collider; it is never locked");

  // The order matters: SetPage needs the positions that SetPagePositions stores, and
  // SetPageSelection needs the icons that InitPageSelection collects. Clearing _lerp keeps update
  // from pulling the content off the starting page.
  _lerp = false;
  SetPagePositions();
  SetPage(startingPage);
  InitPageSelection();
  SetPageSelection(startingPage);
  EnableBoxCollider(startingPage);

  auto bind = [&](const ObjectRef& ref, const char* field, void (ScrollSnapRect::*turn)()) {
    SceneObject* o = ref.get();
    if (!o) return;
    if (auto* button = o->getComponent<Button>())
      button->addListener([this, turn] { (this->*turn)(); }, this);
    else
      log::error(where + field + " \"" + o->name() + "\" has no button");
  };
  bind(nextButton, "nextButton", &ScrollSnapRect::NextScreen);
  bind(prevButton, "prevButton", &ScrollSnapRect::PreviousScreen);
}

// Needs _scrollRectRect and _container set, and at least _pageCount children in the content. The
// content is left at half its size, not on a page, so SetPage has to follow, as it does in start.
void ScrollSnapRect::SetPagePositions() {
  SceneObject& view = *_scrollRectRect;
  SceneObject& content = *_container;
  int w = 0, h = 0;
  glm::ivec2 size{0};
  if (_horizontal) {
    w = static_cast<int>(view.size().x);
    size = {_pageCount * w, 0};
    _fastSwipeThresholdMaxLimit = w;
  } else {
    h = static_cast<int>(view.size().y);
    size = {0, _pageCount * h};
    _fastSwipeThresholdMaxLimit = h;
  }
  content.setSize(glm::vec2(size));
  setAnchoredPosition(content, glm::vec2(size.x / 2, size.y / 2));
  _pagePositions.clear();
  for (int i = 0; i < _pageCount; ++i) {
    // Pages lie side by side around the content's middle. With 3 pages 800 wide the content is
    // 2400 wide and the pages sit at -800, 0 and 800. Vertically the first page is on top: at a
    // height of 600 they sit at 600, 0 and -600.
    const glm::ivec2 at = _horizontal ? glm::ivec2(i * w - size.x / 2 + w / 2, 0)
                                      : glm::ivec2(0, size.y / 2 - h / 2 - i * h);
    setAnchoredPosition(*content.child(static_cast<size_t>(i)), glm::vec2(at));
    // Showing a page means moving the content the opposite way, so the page at -800 is stored as
    // content position 800.
    _pagePositions.push_back(-glm::vec2(at));
  }
}

// Jumps at once, with no glide or sound and without touching colliders or icons; the caller sees
// to those.
void ScrollSnapRect::SetPage(int page) {
  if (!ready_ || _pagePositions.empty()) return;
  page = std::clamp(page, 0, static_cast<int>(_pagePositions.size()) - 1);
  setAnchoredPosition(*_container, _pagePositions[static_cast<size_t>(page)]);
  _currentPage = page;
}

// Only sets the target; update does the moving. _currentPage changes right away, so two quick
// presses of the next button go two pages on even while the first glide is running. Past either
// end the page is clamped: from page 2 of 0 to 2, a request for 3 glides back to 2, and its item
// is unlocked again.
void ScrollSnapRect::LerpToPage(int page) {
  if (!ready_ || _pagePositions.empty()) return;
  page = std::clamp(page, 0, static_cast<int>(_pagePositions.size()) - 1);
  _lerpTo = _pagePositions[static_cast<size_t>(page)];
  _lerp = true;
  _currentPage = page;
  EnableBoxCollider(page);
  // The list's own glide would pull against the one to the page.
  if (ScrollRect* list = _scrollRectComponent.get()) list->stopMovement();
  // The page turn borrows the drag controller's drop sound; a scene without the controller or the
  // sound turns pages silently.
  if (auto* drag = Engine::current().findObjectOfType<DragAndDropVantor>())
    if (AudioSource* sound = drag->dropSound.get()) sound->play();
}

void ScrollSnapRect::NextScreen() {
  DisableColliders();
  LerpToPage(_currentPage + 1);
}

void ScrollSnapRect::PreviousScreen() {
  DisableColliders();
  LerpToPage(_currentPage - 1);
}

// Compares squared distances, which gives the same order without a square root. On a tie the lower
// page wins: with pages at 800, 0 and -800, content at 400 belongs to page 0.
int ScrollSnapRect::GetNearestPage() const {
  if (!ready_ || _pagePositions.empty()) return _currentPage;
  const glm::vec2 at = contentPosition();
  int nearest = 0;
  float best = lengthSquared(at - _pagePositions[0]);
  for (size_t i = 1; i < _pagePositions.size(); ++i) {
    const float d = lengthSquared(at - _pagePositions[i]);
    if (d < best) {
      best = d;
      nearest = static_cast<int>(i);
    }
  }
  return nearest;
}

// Icons are shown only if both sprites are set and there is exactly one icon per page; otherwise
// the image list stays empty and SetPageSelection changes no picture.
void ScrollSnapRect::InitPageSelection() {
  _showPageSelection = unselectedPage && selectedPage;
  _pageSelectionImages.clear();
  if (!_showPageSelection) return;
  SceneObject* icons = pageSelectionIcons.get();
  if (icons && static_cast<int>(icons->childCount()) == _pageCount) {
    // No icon has index -1, so the first selection has no previous icon to reset.
    _previousPageSelectionIndex = -1;
    for (size_t i = 0; i < icons->childCount(); ++i) {
      Image* image = icons->child(i)->getComponent<Image>();
      if (!image) log::warn("Page selection icon at position " + std::to_string(i) + " is missing Image component");
      // A missing image is stored as an empty handle, so that later icons keep the same index as
      // their page.
      _pageSelectionImages.emplace_back(image);
    }
  } else {
    log::warn("Different count of pages and selection icons - will not show page selection");
    _showPageSelection = false;
  }
}

void ScrollSnapRect::SetPageSelection(int page) {
  // Called on each frame of a glide or drag, so an unchanged page returns before any sprite is set
  // or resized.
  if (page == _previousPageSelectionIndex) return;
  auto icon = [&](int i) -> Image* {
    if (i < 0 || i >= static_cast<int>(_pageSelectionImages.size())) return nullptr;
    return _pageSelectionImages[static_cast<size_t>(i)].get();
  };
  if (Image* previous = icon(_previousPageSelectionIndex)) {
    previous->sprite = unselectedPage;
    previous->setNativeSize();
  }
  if (Image* current = icon(page)) {
    current->sprite = selectedPage;
    current->setNativeSize();
  }
  _previousPageSelectionIndex = page;
}

// Locks all items first, so whichever page was open before, at most this page's item is left
// enabled.
void ScrollSnapRect::EnableBoxCollider(int page) {
  DisableColliders();
  if (SceneObject* item = pageItem(page))
    if (auto* c = item->getComponent<BoxCollider2D>()) c->setEnabled(true);
}

void ScrollSnapRect::DisableColliders() {
  for (int i = 0; i < _pageCount; ++i)
    if (SceneObject* item = pageItem(i))
      if (auto* c = item->getComponent<BoxCollider2D>()) c->setEnabled(false);
}

// Each frame covers a share of the remaining way, so the glide slows as it nears the page. With a
// rate of 10 and a frame of 0.02 s the share is 0.2: from 800 towards 0 the content goes to 640,
// then 512. The cap at 1 makes a long frame land on the target instead of beyond it.
void ScrollSnapRect::update() {
  if (!ready_ || !_lerp) return;
  const float t = std::min(decelerationRate * Time::deltaTime(), 1.0f);
  const glm::vec2 at = glm::mix(contentPosition(), _lerpTo, t);
  setAnchoredPosition(*_container, at);
  // Shares of the rest would never quite arrive, so within half a unit (0.25 squared) the content
  // is set exactly on the page and the glide ends.
  if (lengthSquared(at - _lerpTo) < 0.25f) {
    setAnchoredPosition(*_container, _lerpTo);
    _lerp = false;
    if (ScrollRect* list = _scrollRectComponent.get()) list->stopMovement();
  }
  // The icon follows the content, not _currentPage, so it changes about halfway between two pages.
  if (_showPageSelection) SetPageSelection(GetNearestPage());
}

// While the finger carries an item out of a page the list stays put: the same gesture must not
// also turn the pages.
void ScrollSnapRect::holdListStill(bool still) {
  ScrollRect* list = _scrollRectComponent.get();
  // A repeated hold must not get through: it would save the flags already cleared, and the release
  // would then leave the list fixed.
  if (!list || still == heldStill_) return;
  heldStill_ = still;
  if (still) {
    listHorizontal_ = list->horizontal;
    listVertical_ = list->vertical;
    list->horizontal = list->vertical = false;
    list->stopMovement();
  } else {
    list->horizontal = listHorizontal_;
    list->vertical = listVertical_;
  }
}

// A panel disabled in mid-gesture may not see its end, so the list gets its directions back here.
// _lerp is kept, and an unfinished glide goes on with the next update.
void ScrollSnapRect::onDisable() {
  holdListStill(false);
  itemGesture_ = false;
  _dragging = false;
}

// If the drag controller already holds something, the whole gesture up to its end belongs to that
// item. Otherwise a running glide is stopped, so that it does not work against the finger.
void ScrollSnapRect::onBeginDrag(const PointerEvent&) {
  if (!ready_) return;
  auto* drag = DragAndDropVantor::Instance();
  if (drag && drag->draggedObject) {
    itemGesture_ = true;
    holdListStill(true);
    return;
  }
  _lerp = false;
  _dragging = false;
  dragBegin_ = contentPosition();
}

void ScrollSnapRect::onDrag(const PointerEvent&) {
  if (!ready_ || itemGesture_) return;
  if (!_dragging) {
    // The first step: measured from where the content was before this step moved it.
    _dragging = true;
    // The swipe is timed from the first movement, not from the press.
    _timeStamp = unscaledNow();
    _startPosition = dragBegin_;
  } else if (_showPageSelection) {
    SetPageSelection(GetNearestPage());
  }
}

void ScrollSnapRect::onEndDrag(const PointerEvent&) {
  if (!ready_) return;
  if (itemGesture_) {
    itemGesture_ = false;
    holdListStill(false);
    return;
  }
  const glm::vec2 at = contentPosition();
  // Positive means towards the next page in both directions, since later pages have a smaller x
  // but a larger y as content position.
  const float d = _horizontal ? _startPosition.x - at.x : at.y - _startPosition.y;
  const float took = unscaledNow() - _timeStamp;
  const float size = std::abs(d);
  // A short, quick flick turns one page even if the nearest page is still the old one. With limits
  // of 100 and 800, a fast move from 0 to -120 gives d = 120 and goes to the next page. A slow
  // drag, or one of a full page or more, settles on the nearest page instead: -300 returns to 0,
  // -450 goes on to -800.
  if (took < fastSwipeThresholdTime && size > static_cast<float>(fastSwipeThresholdDistance) &&
      size < static_cast<float>(_fastSwipeThresholdMaxLimit)) {
    DisableColliders();
    LerpToPage(d > 0.0f ? _currentPage + 1 : _currentPage - 1);
  } else {
    LerpToPage(GetNearestPage());
  }
  _dragging = false;
}

// Lists settings and page state by name, but leaves out ready_ and the fields that track a held
// item's gesture.
void ScrollSnapRect::describe(TypeBuilder<ScrollSnapRect>& t) {
  using S = ScrollSnapRect;
  t.field("startingPage", &S::startingPage)
      .field("fastSwipeThresholdTime", &S::fastSwipeThresholdTime)
      .field("fastSwipeThresholdDistance", &S::fastSwipeThresholdDistance)
      .field("decelerationRate", &S::decelerationRate)
      .field("prevButton", &S::prevButton)
      .field("nextButton", &S::nextButton)
      .field("unselectedPage", &S::unselectedPage)
      .field("selectedPage", &S::selectedPage)
      .field("pageSelectionIcons", &S::pageSelectionIcons)
      .field("_fastSwipeThresholdMaxLimit", &S::_fastSwipeThresholdMaxLimit)
      .field("_scrollRectComponent", &S::_scrollRectComponent)
      .field("_scrollRectRect", &S::_scrollRectRect)
      .field("_container", &S::_container)
      .field("_horizontal", &S::_horizontal)
      .field("_pageCount", &S::_pageCount)
      .field("_currentPage", &S::_currentPage)
      .field("_lerp", &S::_lerp)
      .field("_lerpTo", &S::_lerpTo)
      .field("_pagePositions", &S::_pagePositions)
      .field("_dragging", &S::_dragging)
      .field("_timeStamp", &S::_timeStamp)
      .field("_startPosition", &S::_startPosition)
      .field("_showPageSelection", &S::_showPageSelection)
      .field("_previousPageSelectionIndex", &S::_previousPageSelectionIndex)
      .field("_pageSelectionImages", &S::_pageSelectionImages)
      .op("SetPagePositions", &S::SetPagePositions)
      .op("SetPage", &S::SetPage)
      .op("LerpToPage", &S::LerpToPage)
      .op("NextScreen", &S::NextScreen)
      .op("PreviousScreen", &S::PreviousScreen)
      .op("InitPageSelection", &S::InitPageSelection)
      .op("SetPageSelection", &S::SetPageSelection)
      .op("EnableBoxCollider", &S::EnableBoxCollider)
      .op("DisableColliders", &S::DisableColliders)
      .check([](const S& s, ComponentCheck& c) {
        // Reports the setup faults that start would log. The tests run in this order because the
        // page count can only be read once list and content are known to exist.
        const auto* list = s.gameObject()->getComponent<ScrollRect>();
        if (!list)
          c.problem("", "no scroll list on its object: the panel turns no pages");
        else if (!list->content)
          c.problem("", "its scroll list has no content: the panel turns no pages");
        else if (list->content->childCount() == 0)
          c.warning("", "its scroll list's content has no pages");
        // A button left unset is accepted, as in start; one that is set must carry a Button
        // component.
        for (const auto& [field, ref] : {std::pair{"prevButton", &s.prevButton}, std::pair{"nextButton", &s.nextButton}})
          if (*ref && !(*ref)->getComponent<Button>()) c.problem(field, "\"" + (*ref)->name() + "\" has no button");
      });
}

}  // namespace nook
