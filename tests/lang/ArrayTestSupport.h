// Arrays for tests: calling table slots with the argument types compiled code
// passes, and a fixture that checks every test gives its arrays back.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kernel/exceptions/ExceptionRaise.h"
#include "kernel/objects/RuntimeObject.h"
#include "kernel/containers/Array.h"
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

inline int32_t ElementSizeOf(Array* array) { return CallSlot<int32_t>(array->methodTable->elementSize, array); }

template <typename... Bounds>
void RedimArray(Array* array, Bounds... bounds) {
  CallSlot<void>(array->methodTable->redim, array, static_cast<int32_t>(bounds)...);
}

template <typename Value>
void InsertElement(Array* array, int32_t index, Value value) {
  CallSlot<void>(array->methodTable->insert, array, index, value);
}

inline void RemoveElement(Array* array, int32_t index) { CallSlot<void>(array->methodTable->remove, array, index); }

inline void SortArray(Array* array) { CallSlot<void>(array->methodTable->sort, array); }

// The listed arrays are passed with the nil that ends the list.
template <typename... Listed>
void SortArrayWith(Array* keys, Listed... listed) {
  CallSlot<void>(keys->methodTable->sortWith, keys, listed..., static_cast<Array*>(nullptr));
}

inline void ShuffleArray(Array* array) { CallSlot<void>(array->methodTable->shuffle, array); }

inline Array* AsArray(StructureArray* array) { return reinterpret_cast<Array*>(array); }

template <typename Record>
size_t ElementCountOf(const Record* record) {
  size_t count = record->buffer ? 1 : 0;
  for (int32_t d = 0; d < record->dimensions; ++d) count *= static_cast<size_t>(record->upperBounds[d] + 1);
  return count;
}

// Every element in storage order, read as T (which must have the element's size).
template <typename T>
std::vector<T> ElementsOf(Array* array) {
  size_t count = array->methodTable == StructureArrayTable()
                     ? ElementCountOf(reinterpret_cast<StructureArray*>(array))
                     : ElementCountOf(array);
  std::vector<T> elements(count);
  if (count) std::memcpy(elements.data(), array->buffer, count * sizeof(T));
  return elements;
}

// A one-dimensional array of uncounted elements holding `values`.
template <typename T>
Array* ArrayOf(ArrayElementType type, const std::vector<T>& values) {
  Array* array = CreateArray(1, type, static_cast<int32_t>(values.size()) - 1);
  if (!values.empty()) std::memcpy(array->buffer, values.data(), values.size() * sizeof(T));
  return array;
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
  void SetUp() override {
    mLiveAtStart = RuntimeLiveObjectCount();
    Destroyed().clear();
  }
  void TearDown() override {
    if (mClass) RuntimeDestroyClass(mClass);
    EXPECT_EQ(RuntimeLiveObjectCount(), mLiveAtStart) << "objects leaked";
  }

  // An object whose destruction is noted in Destroyed().
  RuntimeObjectHeader* NewObject() {
    if (!mClass) {
      mClass = RuntimeNewClass(nullptr, 0, 0, 0, 0, 0, 0);
      mClass->instanceSize = 24;
      mClass->destructor = [](RuntimeObjectHeader* object) { Destroyed().push_back(object); };
    }
    return RuntimeNewObject(mClass);
  }

  static std::vector<RuntimeObjectHeader*>& Destroyed() {
    static std::vector<RuntimeObjectHeader*> destroyed;
    return destroyed;
  }

  // The class names of the exceptions raised so far, emptied for the next check.
  static std::vector<std::string> TakeRaised() {
    std::vector<std::string> names;
    for (const RaisedException& raised : RecordRaises::Take()) names.push_back(raised.className);
    return names;
  }

 private:
  RecordRaises mRaises;
  uint32_t mLiveAtStart = 0;
  RuntimeClass* mClass = nullptr;
};

using Raised = std::vector<std::string>;

}  // namespace kq::test
