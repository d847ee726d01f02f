// Objects of the run-time's classes made for a test and given back at its end.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "kernel/objects/RuntimeClass.h"

namespace kq::test {

class InertObjects : public testing::Test {
 protected:
  void TearDown() override {
    for (RuntimeObjectHeader* object : objects_) RuntimeUnlockObject(object);
  }
  // A new instance, its initializer run, released after the test.
  RuntimeObjectHeader* New(ObjectDefinition* definition) {
    objects_.push_back(ObjectDefinitionNewInstance(definition));
    return objects_.back();
  }

 private:
  std::vector<RuntimeObjectHeader*> objects_;
};

}  // namespace kq::test
