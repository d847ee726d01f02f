// Arrays for tests: calling table slots with the argument types compiled code
// passes, and a fixture that checks every test gives its arrays back.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/ExceptionRaise.h"
#include "kernel/RuntimeObject.h"
#include "lang/Array.h"
#include "support/AssertRecorder.h"
#include "support/RaisedExceptions.h"

namespace kq::test {

// Calls a table word as a plain cdecl function of the given signature.
template <typename Result, typename... Args>
Result CallSlot(void* slot, Args... args) {
  return reinterpret_cast<Result (*)(Args...)>(slot)(args...);
}

inline const ArrayMethodTable* TableOf(Array* array) { return array->methodTable; }

template <typename Result, typename... Indices>
Result GetElement(Array* array, Indices... indices) {
  return CallSlot<Result>(array->methodTable->get, array, static_cast<int32_t>(indices)...);
}

template <typename Value, typename... Indices>
void SetElement(Array* array, Value value, Indices... indices) {
  CallSlot<void>(array->methodTable->set, array, value, static_cast<int32_t>(indices)...);
}

inline int32_t UBoundOf(Array* array, int32_t dimension) {
  return CallSlot<int32_t>(array->methodTable->uBound, array, dimension);
}

// Releases the array at the end of the scope.
struct OwnedArray {
  Array* a;
  explicit OwnedArray(Array* made) : a(made) {}
  OwnedArray(const OwnedArray&) = delete;
  OwnedArray& operator=(const OwnedArray&) = delete;
  ~OwnedArray() { RuntimeUnlockArray(a); }
  Array* operator->() const { return a; }
};

class ArrayFixture : public ::testing::Test {
 protected:
  void SetUp() override { mLiveAtStart = RuntimeLiveObjectCount(); }
  void TearDown() override { EXPECT_EQ(RuntimeLiveObjectCount(), mLiveAtStart) << "objects leaked"; }

  // The class names of the exceptions raised so far, emptied for the next check.
  static std::vector<std::string> TakeRaised() {
    std::vector<std::string> names;
    for (const RaisedException& raised : RecordRaises::Take()) names.push_back(raised.className);
    return names;
  }

 private:
  RecordRaises mRaises;
  uint32_t mLiveAtStart = 0;
};

using Raised = std::vector<std::string>;

}  // namespace kq::test
