#pragma once
// A paged panel: a scroll list whose content holds one page per child, each as large as the list's
// viewport. After a swipe or a button press the content glides to a whole page; a short fast swipe
// turns exactly one page. Only the current page's item (its first child) can be picked up.
#include <glm/glm.hpp>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;
class Image;
class ScrollRect;

class ScrollSnapRect : public Component {
 public:
  int startingPage = 0;
  float fastSwipeThresholdTime = 0.3f;     // seconds
  int fastSwipeThresholdDistance = 100;    // list units
  float decelerationRate = 10.0f;
  ObjectRef prevButton, nextButton;        // may be empty
  SpriteRef unselectedPage, selectedPage;  // page icons; may be empty
  ObjectRef pageSelectionIcons;            // one child per page, each with an image; may be empty

  int _fastSwipeThresholdMaxLimit = 0;
  Handle<ScrollRect> _scrollRectComponent;
  ObjectRef _scrollRectRect;
  ObjectRef _container;
  bool _horizontal = true;
  int _pageCount = 0;
  int _currentPage = 0;
  bool _lerp = false;
  glm::vec2 _lerpTo{0.0f};
  std::vector<glm::vec2> _pagePositions;
  bool _dragging = false;
  float _timeStamp = 0.0f;
  glm::vec2 _startPosition{0.0f};
  bool _showPageSelection = false;
  int _previousPageSelectionIndex = -1;
  std::vector<Handle<Image>> _pageSelectionImages;

  void start() override;
  void update() override;
  void onDisable() override;
  void onBeginDrag(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;
  void onEndDrag(const PointerEvent& e) override;

  void SetPagePositions();
  void SetPage(int page);
  void LerpToPage(int page);
  void NextScreen();
  void PreviousScreen();
  int GetNearestPage() const;
  void InitPageSelection();
  void SetPageSelection(int page);
  void EnableBoxCollider(int page);
  void DisableColliders();

  static void describe(TypeBuilder<ScrollSnapRect>& t);

 private:
  glm::vec2 contentPosition() const;
  SceneObject* pageItem(int page) const;
  void holdListStill(bool still);

  bool ready_ = false;              // set up with a list and its content
  glm::vec2 dragBegin_{0.0f};       // the content's position as the list's drag began
  bool itemGesture_ = false;        // the finger took a page's item: the list stays where it is
  bool heldStill_ = false;
  bool listHorizontal_ = true, listVertical_ = false;  // the list's own flags while it is held still
};

}  // namespace nook
