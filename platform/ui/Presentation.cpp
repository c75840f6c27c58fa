/*
 * Registers the UI component types and passes system installation on to installUiSystems().
 */
#include "platform/ui/Presentation.h"

#include "platform/scene/TypeInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace nook {

void registerPresentationTypes() {
  auto& r = TypeRegistry::instance();
  // The string is given apart from the C++ class, so renaming the class leaves the registered name
  // unchanged.
  r.add<Image>("Image");
  r.add<Text>("Text");
  r.add<Button>("Button");
  r.add<ScrollRect>("ScrollRect");
  r.add<Mask>("Mask");
  r.add<Canvas>("Canvas");
}

void installPresentationSystems(Engine& engine) { installUiSystems(engine); }

}  // namespace nook
