#pragma once
// The star panel inside the rate-us popup: any star counts as rated; the fourth star or higher opens
// the rating page and thanks, the first three open the suggestion box; a second after the thanks the
// stars reset and the panel closes.
#include <vector>

#include "platform/scene/Component.h"

namespace nook {

class Button;
class Routine;
template <class T>
class TypeBuilder;

class RateUsCheckObj : public Component {
 public:
  std::vector<ObjectRef> SelectedStars_Img;  // lit stars, in star order; inactive at start
  std::vector<Handle<Button>> All_StarsBtn;
  ObjectRef SuggestionBox;  // inactive, scale 0 at start
  ObjectRef ThankYou_Text;  // inactive, scale 0 at start
  ObjectRef MainPanel;      // closed at the end

  void StarClick(int i);  // i counts from 0
  void PostClick();
  void CrossRAteUSClick();
  Routine Closing();

  static void describe(TypeBuilder<RateUsCheckObj>& t);

 private:
  void popIn(SceneObject& o, float delay);
  void popOut(SceneObject& o, float delay);
};

}  // namespace nook
