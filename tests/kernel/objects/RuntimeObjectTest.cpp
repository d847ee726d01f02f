/*
 * Exercises the life of runtime objects: creation, reference counting, destruction, casts and weak
 * references. Tests build small class trees through the fixture, hang callbacks on them and drop
 * references; the callbacks write to one shared log, whose order shows what ran when. The fixture
 * notes the live object count at the start and expects the same count at teardown, so a test must
 * release what it creates. Weak reference tests put their references on the stack and watch the
 * chain that links those naming the same target.
 */
#include "kernel/objects/RuntimeObject.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "kernel/objects/WeakReference.h"
#include "support/AssertRecorder.h"
#include "support/RaisedExceptions.h"
#include "support/OwnedString.h"

namespace kq {
namespace {

// The callbacks are plain functions with no context argument, so they report through this global.
// SetUp empties it for the next test.
std::vector<std::string> gLog;
RuntimeObjectHeader* gKeepAlive = nullptr;   // where a destructor may store its object
// Holds the one reference to the object that ReleaseOther will drop.
RuntimeObjectHeader* gReleaseOnFinalize = nullptr;
int gFinalizerDepth = 0;

void BaseInitializer(RuntimeObjectHeader*) { gLog.push_back("init Base"); }
void DerivedInitializer(RuntimeObjectHeader*) { gLog.push_back("init Derived"); }
void BaseDestructor(RuntimeObjectHeader*) { gLog.push_back("destruct Base"); }
void DerivedDestructor(RuntimeObjectHeader*) { gLog.push_back("destruct Derived"); }
void BaseFinalizer(RuntimeObjectHeader*) { gLog.push_back("finalize Base"); }
void DerivedFinalizer(RuntimeObjectHeader*) { gLog.push_back("finalize Derived"); }
// Takes a new reference while the object is being destroyed, which raises its count above zero
// again and calls the destruction off.
void Resurrect(RuntimeObjectHeader* object) {
  gLog.push_back("resurrect");
  gKeepAlive = object;
  RuntimeLockObject(object);
}
// Drops the last reference to another object from inside a finalizer. The global is cleared before
// the unlock, so nothing keeps a pointer to an object whose reference is gone.
void ReleaseOther(RuntimeObjectHeader*) {
  gLog.push_back("finalize enter");
  ++gFinalizerDepth;
  EXPECT_EQ(gFinalizerDepth, 1) << "destruction recursed";
  RuntimeObjectHeader* other = gReleaseOnFinalize;
  gReleaseOnFinalize = nullptr;
  RuntimeUnlockObject(other);
  --gFinalizerDepth;
  gLog.push_back("finalize leave");
}
void DestroyedHook(RuntimeObjectHeader*) { gLog.push_back("hook"); }

class RuntimeObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    gLog.clear();
    mLiveAtStart = RuntimeLiveObjectCount();
  }
  // The leak check comes while the classes still exist. Classes are then destroyed in reverse
  // order of creation: a super class has to exist before it can be passed to Class, so this way a
  // subclass goes before its super.
  void TearDown() override {
    RuntimeSetObjectDestroyedHook(nullptr);
    EXPECT_EQ(RuntimeLiveObjectCount(), mLiveAtStart) << "objects leaked";
    for (auto it = mClasses.rbegin(); it != mClasses.rend(); ++it) RuntimeDestroyClass(*it);
  }

  // The fixture owns the class and destroys it in TearDown; callers just borrow the pointer. The
  // last two arguments set how many interface and event rows the class has room for.
  RuntimeClass* Class(const char* name, RuntimeClass* super = nullptr, uint32_t size = 32,
                      uint32_t interfaces = 0, uint32_t events = 0) {
    RuntimeClass* c = RuntimeNewClass(super, 0, interfaces, events, 0, 0, 0);
    c->name = StringFromLiteral(name);
    c->instanceSize = size;
    mClasses.push_back(c);
    return c;
  }

  RuntimeClass* Interface(const char* name, RuntimeClass* super = nullptr) {
    RuntimeClass* c = Class(name, super, 24);
    c->isAnInterface = 1;
    return c;
  }

  uint32_t mLiveAtStart = 0;
  std::vector<RuntimeClass*> mClasses;
};

TEST_F(RuntimeObjects, NewObjectIsZeroedLinkedFirstAndInitializedRootFirst) {
  RuntimeClass* base = Class("Base", nullptr, 32, 0, 2);
  base->initializer = &BaseInitializer;
  RuntimeClass* derived = Class("Derived", base, 40, 0, 2);
  derived->initializer = &DerivedInitializer;
  void* methods[2] = {};
  derived->methodTable = methods;
  RuntimeObjectHeader* object = RuntimeNewObject(derived);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->methodTable, methods);
  EXPECT_EQ(object->classPtr, derived);
  EXPECT_EQ(object->eventTable, derived->events.items);
  EXPECT_EQ(object->refCount, 1);
  EXPECT_EQ(object->prev, nullptr);
  EXPECT_EQ(RuntimeLiveObjectList(), object);
  EXPECT_EQ(RuntimeLiveObjectCount(), mLiveAtStart + 1);
  // The header has six fields of four bytes in a 32-bit build, 24 in total, so an instance size of
  // 40 leaves these 16 bytes. The initializers write nothing to them, so they show what allocation
  // left there.
  const uint8_t* fields = reinterpret_cast<uint8_t*>(object + 1);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(fields[i], 0);
  EXPECT_EQ(gLog, (std::vector<std::string>{"init Base", "init Derived"}));
  // The array lives on this test's stack while the class lasts until TearDown, so the class must
  // let go of it here.
  derived->methodTable = nullptr;
  RuntimeUnlockObject(object);
}

TEST_F(RuntimeObjects, LiveListStaysLinkedWhenAMiddleObjectGoes) {
  RuntimeClass* c = Class("Item");
  RuntimeObjectHeader* first = RuntimeNewObject(c);
  RuntimeObjectHeader* middle = RuntimeNewObject(c);
  RuntimeObjectHeader* last = RuntimeNewObject(c);
  // The list reads last, middle, first. Taking out middle must join its two neighbours in both
  // directions; taking out last must then make first the head, with a null prev.
  RuntimeUnlockObject(middle);
  EXPECT_EQ(last->next, first);
  EXPECT_EQ(first->prev, last);
  RuntimeUnlockObject(last);
  EXPECT_EQ(RuntimeLiveObjectList(), first);
  EXPECT_EQ(first->prev, nullptr);
  RuntimeUnlockObject(first);
}

// The generation tells a reader that the live list has changed since it last looked. Locking and
// unlocking leave the list as it is, so the number must stay the same then.
TEST_F(RuntimeObjects, GenerationChangesWhenObjectsComeAndGoButNotOnCounting) {
  RuntimeClass* c = Class("Item");
  uint32_t before = RuntimeLiveObjectGeneration();
  RuntimeObjectHeader* object = RuntimeNewObject(c);
  uint32_t created = RuntimeLiveObjectGeneration();
  EXPECT_NE(created, before);
  RuntimeLockObject(object);
  RuntimeUnlockObject(object);
  EXPECT_EQ(RuntimeLiveObjectGeneration(), created);
  RuntimeUnlockObject(object);
  EXPECT_NE(RuntimeLiveObjectGeneration(), created);
}

TEST_F(RuntimeObjects, NilClassRaisesAndGivesNilAndAnInterfaceIsReportedButMade) {
  {
    test::RecordRaises raises;
    EXPECT_EQ(RuntimeNewObject(nullptr), nullptr);
    std::vector<test::RaisedException> raised = test::RecordRaises::Take();
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].className, "NilObjectException");
  }
  EXPECT_TRUE(test::Asserts().reports.empty());
  RuntimeObjectHeader* object = RuntimeNewObject(Interface("Drawable"));
  ASSERT_NE(object, nullptr);
  ASSERT_EQ(test::Asserts().reports.size(), 1u);
  EXPECT_EQ(test::Asserts().reports[0].condition, "!parent->isAnInterface");
  RuntimeUnlockObject(object);
}

// A size of 4 cannot hold the header, so the allocation has to be raised to the header's size;
// otherwise setting refCount would write past the block.
TEST_F(RuntimeObjects, InstanceSizeBelowTheHeaderStillHoldsTheHeader) {
  RuntimeObjectHeader* object = RuntimeNewObject(Class("Tiny", nullptr, 4));
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->refCount, 1);
  RuntimeUnlockObject(object);
}

// A count of 0 marks a static object: locking and unlocking both leave it at 0. A count of -3
// stays at -3 on unlock and becomes -2 on lock. These objects are on the stack and were not made
// by RuntimeNewObject, so destroying one would free memory that is not on the heap.
TEST_F(RuntimeObjects, StaticAndNegativeCountsAreNeverCountedOrDestroyed) {
  RuntimeClass* c = Class("Static");
  c->finalizer = &BaseFinalizer;
  for (int32_t count : {0, -3}) {
    RuntimeObjectHeader object{nullptr, c, nullptr, count, nullptr, nullptr};
    RuntimeUnlockObject(&object);
    EXPECT_EQ(object.refCount, count);
    RuntimeLockObject(&object);
    EXPECT_EQ(object.refCount, count == 0 ? 0 : count + 1);
  }
  EXPECT_TRUE(gLog.empty());
  RuntimeLockObject(nullptr);
  RuntimeUnlockObject(nullptr);
}

TEST_F(RuntimeObjects, LockUnlockObjectsRetainsTheNewBeforeReleasingTheOld) {
  RuntimeClass* c = Class("Item");
  RuntimeObjectHeader* a = RuntimeNewObject(c);
  RuntimeObjectHeader* b = RuntimeNewObject(c);
  // The first argument is the new value, the second the old one. With the same object for both,
  // the count goes 1, 2, 1; releasing first would take it to 0 and destroy the object still in
  // use.
  RuntimeLockUnlockObjects(a, a);
  EXPECT_EQ(a->refCount, 1);
  RuntimeLockUnlockObjects(b, a);  // a goes
  EXPECT_EQ(b->refCount, 2);
  EXPECT_EQ(RuntimeLiveObjectCount(), mLiveAtStart + 1);
  // A null new value just releases the old one: b goes from 2 to 1, and the last unlock destroys
  // it.
  RuntimeLockUnlockObjects(nullptr, b);
  RuntimeUnlockObject(b);
}

// The destructors of the whole chain run before the first finalizer, so a destructor can still
// call destruction off while no finalizer has run. The hook comes last, once for the object.
TEST_F(RuntimeObjects, DestructionRunsDestructorsThenFinalizersOwnClassFirstThenTheHook) {
  RuntimeClass* base = Class("Base");
  base->destructor = &BaseDestructor;
  base->finalizer = &BaseFinalizer;
  RuntimeClass* derived = Class("Derived", base);
  derived->destructor = &DerivedDestructor;
  derived->finalizer = &DerivedFinalizer;
  RuntimeSetObjectDestroyedHook(&DestroyedHook);
  RuntimeUnlockObject(RuntimeNewObject(derived));
  EXPECT_EQ(gLog, (std::vector<std::string>{"destruct Derived", "destruct Base", "finalize Derived",
                                            "finalize Base", "hook"}));
}

TEST_F(RuntimeObjects, DestructorThatRetainsTheObjectKeepsItAliveWithoutFinalizers) {
  RuntimeClass* base = Class("Base");
  base->destructor = &BaseDestructor;
  RuntimeClass* phoenix = Class("Phoenix", base);
  phoenix->destructor = &Resurrect;
  phoenix->finalizer = &DerivedFinalizer;
  RuntimeObjectHeader* object = RuntimeNewObject(phoenix);
  // Resurrect runs first as the object's own class comes first. The count is then above zero, so
  // neither the destructor of Base nor the finalizer runs.
  RuntimeUnlockObject(object);
  EXPECT_EQ(gLog, std::vector<std::string>{"resurrect"});
  EXPECT_EQ(gKeepAlive, object);
  EXPECT_EQ(object->refCount, 1);
  // Without this the second release would bring the object back again and it would leak. With no
  // destructor of its own, the object now goes through that of Base and then its finalizer.
  phoenix->destructor = nullptr;
  RuntimeUnlockObject(gKeepAlive);
  gKeepAlive = nullptr;
  EXPECT_EQ(gLog, (std::vector<std::string>{"resurrect", "destruct Base", "finalize Derived"}));
}

TEST_F(RuntimeObjects, ObjectReleasedByAFinalizerIsDestroyedAfterItNeverInside) {
  RuntimeClass* owner = Class("Owner");
  owner->finalizer = &ReleaseOther;
  RuntimeClass* part = Class("Part");
  part->finalizer = &BaseFinalizer;
  gReleaseOnFinalize = RuntimeNewObject(part);
  // The finalizer of owner drops the last reference to part, but part has to wait until that
  // finalizer has returned. The log shows it: "finalize Base" comes after "finalize leave", not
  // between the two lines. Putting such objects off keeps a long chain of owners from nesting
  // calls ever deeper.
  RuntimeUnlockObject(RuntimeNewObject(owner));
  EXPECT_EQ(gLog, (std::vector<std::string>{"finalize enter", "finalize leave", "finalize Base"}));
}

TEST_F(RuntimeObjects, PrivateEventTableIsFreedWithItsNames) {
  RuntimeClass* c = Class("Button", nullptr, 32, 0, 2);
  RuntimeObjectHeader* object = RuntimeNewObject(c);
  // The object gets a table of its own in place of the one from its class. It comes from calloc
  // because destruction frees it, and has two rows to match the event count of the class. Row 0
  // keeps a null name, which must be skipped.
  auto* rows = static_cast<RuntimeEventEntry*>(std::calloc(2, sizeof(RuntimeEventEntry)));
  TULOstring name = test::MakeString("Action");
  // One reference belongs to the row and one to this test. Destroying the object gives back the
  // first, so the count falls from 2 to 1.
  StringAddRef(&name);
  rows[1].name = name;
  object->eventTable = rows;
  RuntimeUnlockObject(object);
  EXPECT_EQ(name->count, 1u);
  StringRelease(name);
}

// Builds a small tree: Derived extends Base, Base implements FancyPrintable, and FancyPrintable
// extends Printable. Derived has room for an interface but its row is left unfilled, so answers
// about interfaces have to come from Base. The object is released before the base TearDown, which
// would otherwise count it as a leak.
struct IsaFixture : RuntimeObjects {
  void SetUp() override {
    RuntimeObjects::SetUp();
    printable = Interface("Printable");
    fancy = Interface("FancyPrintable", printable);
    unrelated = Interface("Unrelated");
    base = Class("Base", nullptr, 32, 1);
    RuntimeClassInterfaces(base)[0] = {fancy, 1, table};
    derived = Class("Derived", base, 32, 1);
    loner = Class("Loner");
    object = RuntimeNewObject(derived);
  }
  void TearDown() override {
    RuntimeUnlockObject(object);
    RuntimeObjects::TearDown();
  }
  void* table[1] = {};
  RuntimeClass *printable, *fancy, *unrelated, *base, *derived, *loner;
  RuntimeObjectHeader* object;
};

TEST_F(IsaFixture, IsaFollowsSuperClassesAndInterfaceChains) {
  RuntimeObjectHeader* lone = RuntimeNewObject(loner);
  // A null object is not an instance of anything, while a null class accepts an object of whatever
  // class. Printable is reached in three steps: from Derived to Base, to FancyPrintable, to its
  // super.
  struct Case {
    RuntimeObjectHeader* object;
    RuntimeClass* c;
    bool expected;
  } cases[] = {{nullptr, base, false}, {object, nullptr, true},  {object, derived, true},
               {object, base, true},   {object, loner, false},   {object, fancy, true},
               {object, printable, true}, {object, unrelated, false}, {lone, printable, false}};
  for (const Case& c : cases) EXPECT_EQ(RuntimeObjectIsa(c.object, c.c), c.expected) << StringCStringConst(&c.c->name);
  RuntimeUnlockObject(lone);
}

// Stricter than RuntimeObjectIsa: the object counts as Printable there, yet has no table for it
// here, because just the row naming that exact interface matches.
TEST_F(IsaFixture, InterfaceTableIsFoundOnlyForAnImplementedInterface) {
  EXPECT_EQ(RuntimeLookupInterfaceVtable(object, fancy), table);
  EXPECT_EQ(RuntimeLookupInterfaceVtable(object, printable), nullptr);  // only the exact interface
  EXPECT_EQ(RuntimeLookupInterfaceVtable(object, base), nullptr);
  EXPECT_EQ(RuntimeLookupInterfaceVtable(nullptr, fancy), nullptr);
  EXPECT_EQ(RuntimeLookupInterfaceVtable(object, nullptr), nullptr);
}

TEST_F(IsaFixture, CheckCastAddsAReferenceOnSuccessAndGivesNilOnFailure) {
  EXPECT_EQ(RuntimeCheckCast(object, base), object);
  EXPECT_EQ(object->refCount, 2);
  RuntimeUnlockObject(object);
  EXPECT_EQ(RuntimeCheckCast(object, loner), nullptr);
  EXPECT_EQ(object->refCount, 1);
  EXPECT_EQ(RuntimeCheckCast(nullptr, base), nullptr);
  // A cast to a null class hands back the object without adding a reference, unlike a successful
  // cast to a real class. The count stays at 1, so the caller must not release the result.
  EXPECT_EQ(RuntimeCheckCast(object, nullptr), object);
  EXPECT_EQ(object->refCount, 1);
}

// The object's class is OLEObject itself, so an ordinary check against the subclass would fail.
// Only the name marks the class as special here. Sheet has no such class among its supers, so that
// cast gives nil.
TEST_F(RuntimeObjects, AnyOLEObjectCastsToASubclassOfOLEObject) {
  RuntimeClass* ole = Class("OLEObject");
  RuntimeClass* word = Class("WordDocument", ole);
  RuntimeClass* other = Class("Other");
  RuntimeClass* notOle = Class("Sheet", other);
  RuntimeObjectHeader* object = RuntimeNewObject(ole);
  EXPECT_EQ(RuntimeCheckCast(object, word), object);
  RuntimeUnlockObject(object);
  EXPECT_EQ(RuntimeCheckCast(object, notOle), nullptr);
  RuntimeUnlockObject(object);
}

class WeakReferences : public RuntimeObjects {
 protected:
  // The header's count of 0 makes the reference static, so it can live on the stack without being
  // counted or freed. Once registered it must stay where it is, since the chain links references
  // by address.
  RuntimeWeakRef MakeRef() { return RuntimeWeakRef{{nullptr, nullptr, nullptr, 0, nullptr, nullptr}, nullptr, nullptr}; }
};

TEST_F(WeakReferences, ResolveRetainsTheTargetAndGivesNilOnceItIsDestroyed) {
  RuntimeObjectHeader* target = RuntimeNewObject(Class("Target"));
  RuntimeWeakRef a = MakeRef(), b = MakeRef(), c = MakeRef();
  for (RuntimeWeakRef* ref : {&a, &b, &c}) RegisterWeakRef(ref, target);
  // Adding b gives a, b; adding c right after a gives a, c, b.
  EXPECT_EQ(a.mNextWeakRef, &c);  // later ones go right after the first
  EXPECT_EQ(c.mNextWeakRef, &b);
  EXPECT_EQ(ResolveWeakRef(&b), target);
  // ResolveWeakRef added a reference of its own, so it takes two unlocks to destroy the target.
  EXPECT_EQ(target->refCount, 2);
  RuntimeUnlockObject(target);
  RuntimeUnlockObject(target);
  for (RuntimeWeakRef* ref : {&a, &b, &c}) {
    EXPECT_EQ(ResolveWeakRef(ref), nullptr);
    EXPECT_EQ(ref->mNextWeakRef, nullptr);
  }
  UnregisterWeakRef(&a);  // target gone: nothing to do
  EXPECT_TRUE(test::Asserts().reports.empty());
}

TEST_F(WeakReferences, UnregisteringFirstMiddleOrOnlyKeepsTheRestOfTheChain) {
  RuntimeObjectHeader* target = RuntimeNewObject(Class("Target"));
  RuntimeWeakRef a = MakeRef(), b = MakeRef(), c = MakeRef();
  for (RuntimeWeakRef* ref : {&a, &b, &c}) RegisterWeakRef(ref, target);  // chain a, c, b
  UnregisterWeakRef(&c);
  EXPECT_EQ(a.mNextWeakRef, &b);
  // Now a is the head, so b has to take over that place; removing b afterwards leaves no chain at
  // all.
  UnregisterWeakRef(&a);
  EXPECT_EQ(a.target, nullptr);
  UnregisterWeakRef(&b);
  RuntimeWeakRef d = MakeRef();
  RegisterWeakRef(&d, target);
  EXPECT_EQ(d.mNextWeakRef, nullptr);  // the chain started afresh
  RuntimeUnlockObject(target);
  EXPECT_EQ(d.target, nullptr);
  EXPECT_EQ(b.target, nullptr);
  EXPECT_TRUE(test::Asserts().reports.empty());
}

TEST_F(WeakReferences, RegisteringAgainMovesTheReferenceToTheNewTarget) {
  RuntimeClass* c = Class("Target");
  RuntimeObjectHeader* first = RuntimeNewObject(c);
  RuntimeObjectHeader* second = RuntimeNewObject(c);
  RuntimeWeakRef ref = MakeRef();
  RegisterWeakRef(&ref, first);
  // Leaves the chain of first before joining that of second. Otherwise destroying first would
  // clear a reference that already names second.
  RegisterWeakRef(&ref, second);
  RuntimeUnlockObject(first);
  EXPECT_EQ(ref.target, second);
  RuntimeUnlockObject(second);
  EXPECT_EQ(ref.target, nullptr);
  RegisterWeakRef(&ref, nullptr);
  EXPECT_EQ(ref.target, nullptr);
}

// Destruction skips the lookup only while the count of named objects is 0,
// so every way a reference lets go of its target must bring the count down.
TEST_F(WeakReferences, TheCountOfNamedObjectsComesBackDown) {
  const uint32_t before = WeakReferenceTargetCount();  // 0 unless another test left a reference
  RuntimeClass* c = Class("Target");
  RuntimeObjectHeader* first = RuntimeNewObject(c);
  RuntimeObjectHeader* second = RuntimeNewObject(c);
  RuntimeWeakRef a = MakeRef(), b = MakeRef();
  RegisterWeakRef(&a, first);
  RegisterWeakRef(&b, first);
  // What is counted is targets, not references: a and b both name first, so the count rises by 1.
  // Moving a to second makes it 2, and moving b as well leaves first unnamed, so it is 1 again.
  EXPECT_EQ(WeakReferenceTargetCount(), before + 1);
  RegisterWeakRef(&a, second);
  EXPECT_EQ(WeakReferenceTargetCount(), before + 2);
  RegisterWeakRef(&b, second);
  EXPECT_EQ(WeakReferenceTargetCount(), before + 1);
  UnregisterWeakRef(&a);
  EXPECT_EQ(WeakReferenceTargetCount(), before + 1);
  RuntimeUnlockObject(second);
  EXPECT_EQ(WeakReferenceTargetCount(), before);
  EXPECT_EQ(b.target, nullptr);
  RegisterWeakRef(&a, first);
  UnregisterWeakRef(&a);
  EXPECT_EQ(WeakReferenceTargetCount(), before);
  RuntimeUnlockObject(first);
  EXPECT_TRUE(test::Asserts().reports.empty());
}

TEST_F(WeakReferences, UnregisteringAReferenceThatNoChainHoldsIsReported) {
  RuntimeObjectHeader* target = RuntimeNewObject(Class("Target"));
  RuntimeWeakRef stray = MakeRef();
  // Setting the field by hand skips registration, so the target has no chain to look in. The
  // mismatch is reported and the target is still cleared.
  stray.target = target;
  UnregisterWeakRef(&stray);
  ASSERT_EQ(test::Asserts().reports.size(), 1u);
  EXPECT_EQ(test::Asserts().reports[0].condition, "false");
  EXPECT_EQ(stray.target, nullptr);
  // With another reference registered, the target does have a chain. The search runs to its end
  // without meeting stray, which gives a different report and must leave registered as it was.
  RuntimeWeakRef registered = MakeRef();
  RegisterWeakRef(&registered, target);
  stray.target = target;
  UnregisterWeakRef(&stray);
  EXPECT_EQ(test::Asserts().reports.back().condition, "temp->mNextWeakRef");
  EXPECT_EQ(registered.target, target);
  RuntimeUnlockObject(target);
}

}  // namespace
}  // namespace kq
