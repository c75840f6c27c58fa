#include "platform/services/LineDrawing.h"

#include <stdexcept>

namespace nook {

LineDrawing& LineDrawing::current() {
  auto* l = Engine::current().system<LineDrawing>();
  if (!l) throw std::logic_error("the engine has no line drawing");
  return *l;
}

}  // namespace nook
