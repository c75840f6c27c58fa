#pragma once
// A headless engine stepping one physics step per frame, with helpers to build bodies and boxes in
// world units (objects at the root, scale 1).
#include <gmock/gmock.h>

#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody3D.h"
#include "tests/platform/physics/ContactProbe.h"
#include "tests/support/TestEngine.h"

namespace nook::test {

class PhysicsTest : public EngineTest {
 protected:
  void SetUp() override {
    registerContactProbe();
    options.frameTime = 0.02;  // one fixed step per frame
    EngineTest::SetUp();
    events().clear();
  }

  SceneObject* box(const std::string& name, glm::vec2 pos, glm::vec2 size = {1, 1}, bool trigger = false,
                   SceneObject* parent = nullptr) {
    SceneObject* o = engine->createObject(name, parent);
    o->setLocalPosition(glm::vec3(pos, 0.0f));
    o->setSize(size);
    o->addComponent<BoxCollider2D>()->isTrigger = trigger;
    return o;
  }
  Rigidbody2D* body(SceneObject* o, float gravityScale = 0.0f) {
    auto* rb = o->addComponent<Rigidbody2D>();
    rb->gravityScale = gravityScale;
    return rb;
  }
  ContactProbe* probe(SceneObject* o, const std::string& label, const std::string& onEnter = "") {
    auto* p = o->addComponent<ContactProbe>();
    p->label = label;
    p->onEnter = onEnter;
    return p;
  }
  static std::vector<std::string> names(const std::vector<RaycastHit2D>& hits) {
    std::vector<std::string> out;
    for (auto& h : hits) out.push_back(h.collider->gameObject()->name());
    return out;
  }
};

}  // namespace nook::test
