/*
 * Checks the life of delegates, which pair a function with an optional target object and a
 * signature text, along with the generic call helpers and the exported object functions. The
 * fixture makes one target object, and most cases create delegates through Make and release them
 * again. TearDown compares the live object count with the one at the start, so each test must
 * unlock every delegate it makes.
 */
#include "kernel/objects/Delegate.h"

#include <gtest/gtest.h>

#include "kernel/loader/RelocEntry.h"
#include "kernel/objects/WeakReference.h"
#include "support/AssertRecorder.h"
#include "support/OwnedString.h"

namespace kq {
namespace {

uint32_t Sum3(uint32_t a, uint32_t b, uint32_t c) { return a + b + c; }
// Gives each argument its own decimal place, so swapped arguments change the result; a plain sum
// would hide that.
uint32_t Weighted4(uint32_t a, uint32_t b, uint32_t c, uint32_t d) { return a * 1000 + b * 100 + c * 10 + d; }
// Any non-null value will do: the tests only compare this pointer and never follow it.
void* const kCreator = reinterpret_cast<void*>(0x10);

class Delegates : public ::testing::Test {
 protected:
  void SetUp() override {
    // Taken before the target exists, so the counts match again only after the target and all
    // delegates are gone.
    mLiveAtStart = RuntimeLiveObjectCount();
    mTargetClass = RuntimeNewClass(nullptr, 0, 0, 0, 0, 0, 0);
    mTargetClass->instanceSize = 24;
    mTarget = RuntimeNewObject(mTargetClass);
  }
  void TearDown() override {
    // The object goes before its class, which must exist as long as an instance does.
    RuntimeUnlockObject(mTarget);
    EXPECT_EQ(RuntimeLiveObjectCount(), mLiveAtStart);
    RuntimeDestroyClass(mTargetClass);
  }

  RuntimeDelegate* Make(void* function, const char* signature, RuntimeObjectHeader* target = nullptr) {
    // The local text ends with this call, yet the delegate's signature can still be read
    // afterwards.
    test::OwnedString text(StringFromLiteral(signature));
    return RuntimeCreateDelegate(kCreator, function, target, text.s);
  }

  uint32_t mLiveAtStart = 0;
  RuntimeClass* mTargetClass = nullptr;
  RuntimeObjectHeader* mTarget = nullptr;
};

TEST_F(Delegates, DelegateHoldsItsTargetAndSignatureUntilItGoes) {
  RuntimeDelegate* delegate = Make(reinterpret_cast<void*>(&Sum3), "%i4%i4", mTarget);
  ASSERT_NE(delegate, nullptr);
  EXPECT_EQ(delegate->header.classPtr, DelegateClass());
  EXPECT_EQ(delegate->header.methodTable, nullptr);
  EXPECT_EQ(delegate->header.eventTable, nullptr);
  EXPECT_EQ(delegate->header.refCount, 1);
  EXPECT_EQ(delegate->creationArgument, kCreator);
  EXPECT_EQ(test::BytesOf(delegate->signature), "%i4%i4");
  // One reference belongs to the fixture and one to the delegate; releasing the delegate brings
  // the count back to 1.
  EXPECT_EQ(mTarget->refCount, 2);
  EXPECT_EQ(test::BytesOf(DelegateClass()->name), "Delegate");
  // The delegate class is missing from the list of classes, so code that walks the list does not
  // meet it.
  for (RuntimeClass* c = RuntimeGetClassList(); c; c = c->next) EXPECT_NE(c, DelegateClass());
  RuntimeUnlockObject(&delegate->header);
  EXPECT_EQ(mTarget->refCount, 1);
}

TEST_F(Delegates, NilCreatorOrFunctionGivesNil) {
  test::OwnedString text(StringFromLiteral("%"));
  // Either null alone is enough for a null result. The null target is not the cause, as delegates
  // without a target are allowed.
  EXPECT_EQ(RuntimeCreateDelegate(nullptr, reinterpret_cast<void*>(&Sum3), nullptr, text.s), nullptr);
  EXPECT_EQ(RuntimeCreateDelegate(kCreator, nullptr, nullptr, text.s), nullptr);
}

TEST_F(Delegates, EqualWhenFunctionAndTargetMatchWhateverTheSignature) {
  RuntimeDelegate* a = Make(reinterpret_cast<void*>(&Sum3), "%i4", mTarget);
  RuntimeDelegate* b = Make(reinterpret_cast<void*>(&Sum3), "%s", mTarget);
  RuntimeDelegate* c = Make(reinterpret_cast<void*>(&Sum3), "%i4");
  RuntimeDelegate* d = Make(reinterpret_cast<void*>(&Weighted4), "%i4", mTarget);
  // Only the function and the target decide. The signatures differ here, and null equals nothing
  // but null.
  EXPECT_TRUE(RuntimeCompareDelegates(a, b));
  EXPECT_FALSE(RuntimeCompareDelegates(a, c));
  EXPECT_FALSE(RuntimeCompareDelegates(a, d));
  EXPECT_FALSE(RuntimeCompareDelegates(nullptr, a));
  EXPECT_FALSE(RuntimeCompareDelegates(a, nullptr));
  EXPECT_TRUE(RuntimeCompareDelegates(nullptr, nullptr));
  for (RuntimeDelegate* delegate : {a, b, c, d}) RuntimeUnlockObject(&delegate->header);
}

TEST_F(Delegates, CastAcceptsADelegateOfTheSameSignatureIgnoringCase) {
  RuntimeDelegate* delegate = Make(reinterpret_cast<void*>(&Sum3), "%o<Window>");
  test::OwnedString same(StringFromLiteral("%O<WINDOW>"));
  test::OwnedString other(StringFromLiteral("%i4"));
  EXPECT_EQ(RuntimeCheckDelegateCast(&delegate->header, same.s), &delegate->header);
  // A successful cast adds a reference that the caller must unlock. A failed one returns null and
  // adds none, so the count ends at 1 again.
  EXPECT_EQ(delegate->header.refCount, 2);
  RuntimeUnlockObject(&delegate->header);
  EXPECT_EQ(RuntimeCheckDelegateCast(&delegate->header, other.s), nullptr);
  // An object that is not a delegate is refused, whatever the signature.
  EXPECT_EQ(RuntimeCheckDelegateCast(mTarget, same.s), nullptr);
  EXPECT_EQ(RuntimeCheckDelegateCast(nullptr, same.s), nullptr);
  EXPECT_EQ(delegate->header.refCount, 1);
  RuntimeUnlockObject(&delegate->header);
}

TEST_F(Delegates, TargetTextIsTheAddressInHexWithoutASymbolAndNilOtherwise) {
  // The function address is made up and is never called. With no symbol for it, the text is the
  // address padded to eight hex digits.
  RuntimeDelegate* delegate = Make(reinterpret_cast<void*>(0x00ABCDEF), "%");
  test::OwnedString text(DelegateTargetGetter(delegate));
  EXPECT_EQ(test::BytesOf(text.s), "&h00ABCDEF");
  test::OwnedString nil(DelegateTargetGetter(nullptr));
  EXPECT_EQ(test::BytesOf(nil.s), "Nil");
  RuntimeUnlockObject(&delegate->header);
}

TEST(GenericCalls, PassTheArgumentsOnAndReturnTheResult) {
  EXPECT_EQ(RuntimeGenericInvoker(&Sum3, 1, 2, 3), 6u);
  EXPECT_EQ(RuntimeGenericGetter(&Sum3, 10, 20, 30), 60u);
  // 1 * 1000 + 2 * 100 + 3 * 10 + 4 = 1234 holds only if the arguments arrive in order.
  EXPECT_EQ(RuntimeGenericSetter(&Weighted4, 1, 2, 3, 4), 1234u);
}

TEST(ObjectModelExports, CompiledCodeFindsTheObjectFunctionsByName) {
  const struct {
    const char* name;
    void* function;
  } exports[] = {{"CreateInstance", reinterpret_cast<void*>(&RuntimeNewObject)},
                 {"runtimenewobject", reinterpret_cast<void*>(&RuntimeNewObject)},
                 {"RuntimeNewClass", reinterpret_cast<void*>(&RuntimeNewClass)},
                 {"ResolveWeakRef", reinterpret_cast<void*>(&ResolveWeakRef)},
                 {"RuntimeCreateDelegate", reinterpret_cast<void*>(&RuntimeCreateDelegate)}};
  for (const auto& e : exports) {
    RelocEntry* entry = RelocEntryFindFirst(e.name);
    ASSERT_NE(entry, nullptr) << e.name;
    EXPECT_EQ(entry->code, e.function) << e.name;
  }
}

}  // namespace
}  // namespace kq
