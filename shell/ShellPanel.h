#pragma once
// Opens and closes the panel it sits on, for the panels' own buttons (a panel's close button, the
// privacy strip's accept button).
#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;

class ShellPanel : public Component {
 public:
  void Open();
  void Close();
  static void describe(TypeBuilder<ShellPanel>& t);
};

}  // namespace nook
