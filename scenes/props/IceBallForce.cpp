/*
 * Draws a random x and y force for each press, logs the pair and applies it to the Rigidbody3D
 * that start() looked up.
 */
#include "scenes/props/IceBallForce.h"

#include <cstdio>

#include "platform/base/Log.h"
#include "platform/physics/Rigidbody3D.h"
#include "platform/scene/TypeInfo.h"
#include "platform/services/Device.h"
#include "platform/services/Random.h"

namespace nook {

void IceBallForce::start() { rb = Handle<Rigidbody3D>(object().getComponent<Rigidbody3D>()); }

void IceBallForce::onPointerDown() {
  log::info("Down");
  Random& random = Device::current().random();
  x = random.Range(-100.0f, 100.0f);
  y = random.Range(-100.0f, 100.0f);
  char text[64];
  std::snprintf(text, sizeof text, "%g : %g", static_cast<double>(x), static_cast<double>(y));
  log::info(text);
  // z is 0, so the push stays in the x-y plane. Without a body the numbers are drawn and logged,
  // but nothing is pushed.
  if (Rigidbody3D* body = rb.get()) body->addForce({x, y, 0.0f});
}

void IceBallForce::describe(TypeBuilder<IceBallForce>& t) {
  t.field("rb", &IceBallForce::rb).field("x", &IceBallForce::x).field("y", &IceBallForce::y);
}

}  // namespace nook
