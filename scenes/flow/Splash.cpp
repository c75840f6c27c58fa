/*
 * Books one delayed call at start, and that call loads the main menu by its fixed scene name.
 */
#include "scenes/flow/Splash.h"

#include "platform/scene/Engine.h"
#include "platform/scene/TypeInfo.h"

namespace nook {

void Splash::start() { invoke(&Splash::LoadMain, kDelaySeconds); }

void Splash::LoadMain() { Engine::current().loadScene("1.MainMenu"); }

void Splash::describe(TypeBuilder<Splash>& t) { t.op("LoadMain", &Splash::LoadMain); }

}  // namespace nook
