/*
 * Passes a button press on to the GeneralScript instance with two empty object references, and
 * does nothing without an instance.
 */
#include "shell/ShareScreenScript_KQ.h"

#include "platform/scene/TypeInfo.h"
#include "shell/GeneralScript.h"

namespace nook {

void ShareScreenScript_KQ::ShareScreenShot() {
  if (GeneralScript* g = GeneralScript::Instance()) g->TakeScreenShot(ObjectRef(), ObjectRef());
}

void ShareScreenScript_KQ::describe(TypeBuilder<ShareScreenScript_KQ>& t) {
  t.op("ShareScreenShot", &ShareScreenScript_KQ::ShareScreenShot);
}

}  // namespace nook
