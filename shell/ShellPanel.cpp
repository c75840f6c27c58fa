/*
 * Activates or deactivates the object it is attached to, through two operations registered by
 * name.
 */
#include "shell/ShellPanel.h"

#include "platform/scene/TypeInfo.h"

namespace nook {

void ShellPanel::Open() { object().setActive(true); }
void ShellPanel::Close() { object().setActive(false); }

void ShellPanel::describe(TypeBuilder<ShellPanel>& t) { t.op("Open", &ShellPanel::Open).op("Close", &ShellPanel::Close); }

}  // namespace nook
