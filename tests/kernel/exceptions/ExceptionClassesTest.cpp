// The exception classes as the registry and compiled code see them.
#include <gtest/gtest.h>

#include "kernel/exceptions/ExceptionClasses.h"
#include "kernel/objects/IntrinsicClassRegistry.h"
#include "kernel/containers/Array.h"
#include "support/OwnedString.h"

namespace kq {
namespace {

using namespace test;

// Nineteen classes are looked up by name in the loop and must have the runtime exception as their
// super; the two roots, which have no super, are checked after it.
TEST(ExceptionClasses, AllTwentyOneAreRegisteredWithTheirSuperAndSize) {
  RegisterExceptionClasses();
  for (const char* name :
       {"NilObjectException", "NoOpenTransportException", "RegistryAccessErrorException",
        "ServiceNotAvailableException", "IllegalCastException", "InvalidParentException", "StackOverflowException",
        "TypeMismatchException", "OutOfBoundsException", "OutOfMemoryException", "KeyNotFoundException",
        "EndException", "UnsupportedFormatException", "KeyChainException", "OLEException",
        "FunctionNotFoundException", "IllegalLockingException", "ThreadAlreadyRunningException",
        "ThreadEndException"}) {
    OwnedString key(MakeString(name));
    ObjectDefinition* definition = IntrinsicClassLookup(key.s);
    // Stops the test when a name is not registered, because the next lines read through the
    // pointer.
    ASSERT_NE(nullptr, definition) << name;
    EXPECT_EQ(RuntimeExceptionClassDefinition(), definition->super) << name;
    EXPECT_EQ(36u, definition->objectSize) << name;
  }
  OwnedString root(MakeString("RuntimeException")), objC(MakeString("ObjCException"));
  EXPECT_EQ(RuntimeExceptionClassDefinition(), IntrinsicClassLookup(root.s));
  EXPECT_EQ(nullptr, RuntimeExceptionClassDefinition()->super);
  ASSERT_EQ(ObjCExceptionClassDefinition(), IntrinsicClassLookup(objC.s));
  EXPECT_EQ(nullptr, ObjCExceptionClassDefinition()->super);
  EXPECT_EQ(24u, ObjCExceptionClassDefinition()->objectSize);
}

TEST(ExceptionClasses, ABuilderCalledTwiceBuildsOnce) {
  // Compares addresses: a second build would make another definition.
  EXPECT_EQ(OutOfMemoryExceptionClassDefinition(), OutOfMemoryExceptionClassDefinition());
}

TEST(ExceptionClasses, ANewExceptionHasAnEmptyStackAndItsPropertiesAtTheirFields) {
  // Makes the class before the count is taken, so that objects it may leave alive don't upset the
  // comparison at the end.
  NilObjectExceptionClass();
  const uint32_t liveBefore = RuntimeLiveObjectCount();
  auto* e = reinterpret_cast<RuntimeException*>(RuntimeNewObject(NilObjectExceptionClass()));
  ASSERT_NE(nullptr, e);
  ASSERT_NE(nullptr, e->stack);
  EXPECT_EQ(1, e->stack->dimensions);
  // An upper bound of -1 means no elements, since the last valid index is the bound itself.
  EXPECT_EQ(-1, e->stack->upperBounds[0]);
  Array* stack = RuntimeExceptionStack(&e->header);
  // One reference belongs to the exception's field and the other to the caller. Without the unlock
  // below, the stack would outlive its exception and the final count would be too high.
  EXPECT_EQ(2, stack->header.refCount);
  RuntimeUnlockArray(stack);

  RuntimeClass* c = e->header.classPtr;
  // The order matters: Message comes first although its parameter, 28, is higher than the 24 of
  // ErrorNumber.
  ASSERT_EQ(2u, c->properties.count);
  EXPECT_EQ("Message", BytesOf(c->properties.items[0].name));
  EXPECT_EQ(28u, c->properties.items[0].parameter);
  EXPECT_EQ("ErrorNumber", BytesOf(c->properties.items[1].name));
  EXPECT_EQ(24u, c->properties.items[1].parameter);
  // Drops the last reference to the exception, which must in turn release the stack it holds.
  RuntimeUnlockObject(&e->header);
  EXPECT_EQ(liveBefore, RuntimeLiveObjectCount());  // the Stack went with it
}

}  // namespace
}  // namespace kq
