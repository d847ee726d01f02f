// Variants for tests: a holder that gives its reference back, reading a box's
// payload, and a fixture that checks every test gives its objects back.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "kernel/objects/RuntimeObject.h"
#include "lang/Variant.h"

namespace kq::test {

// Owns one reference to a variant and releases it at the end of its scope.
struct OwnedVariant {
  RuntimeObjectHeader* v;
  explicit OwnedVariant(RuntimeObjectHeader* taken) : v(taken) {}
  OwnedVariant(const OwnedVariant&) = delete;
  OwnedVariant& operator=(const OwnedVariant&) = delete;
  ~OwnedVariant() { RuntimeUnlockObject(v); }
};

template <typename Payload>
Payload PayloadOf(RuntimeObjectHeader* box) {
  return reinterpret_cast<VariantBox<Payload>*>(box)->value;
}

inline std::string ClassNameOf(RuntimeObjectHeader* object) {
  TULOstring name = object->classPtr->name;
  return std::string(StringCStringConst(&name), StringLength(name));
}

class VariantFixture : public ::testing::Test {
 protected:
  void SetUp() override { mLiveAtStart = RuntimeLiveObjectCount(); }
  void TearDown() override { EXPECT_EQ(RuntimeLiveObjectCount(), mLiveAtStart) << "objects leaked"; }

 private:
  uint32_t mLiveAtStart = 0;
};

}  // namespace kq::test
