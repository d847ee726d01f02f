// Binders between compiled-style classes that implement the binding
// interfaces by name, as controls do.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>
#include <utility>
#include <vector>

#include "kernel/loader/CodeAddress.h"
#include "kernel/objects/MemberLookup.h"
#include "kernel/objects/RuntimeClass.h"
#include "support/AssertRecorder.h"
#include "support/OwnedString.h"
#include "support/TestClasses.h"
#include "ui/ActionInterfaces.h"
#include "ui/Binders.h"
#include "ui/ControlAccessors.h"
#include "ui/ControlClass.h"
#include "ui/ControlObject.h"
#include "ui/DataBindingInterfaces.h"

namespace kq {
namespace {

using test::Asserts;
using test::BytesOf;
using test::MakeString;
using test::NewClass;

// A source that is a notifier and a provider at once.
struct SourceObject {
  // Must stay the first field, since AsSource turns a pointer to the header into a pointer to the
  // whole struct.
  RuntimeObjectHeader header;
  // Head of the list of objects to tell about new data; null when nobody is registered.
  ObjectListNode* dataReceivers;
  ObjectListNode* actionReceivers;
  uint32_t boolean;  // compiled Booleans count in their low byte only
  uint32_t available;
};

// The cast is unchecked. It also holds for instances of PlainClass, which are given the size of
// SourceObject for this purpose.
SourceObject* AsSource(RuntimeObjectHeader* object) { return reinterpret_cast<SourceObject*>(object); }

// Returns the whole word without narrowing it to a bool, so that the upper bytes a test sets get
// as far as the binder.
uint32_t GetBoolean(RuntimeObjectHeader* self) { return AsSource(self)->boolean; }
uint32_t DataAvailable(RuntimeObjectHeader* self) { return AsSource(self)->available; }
TULOstring GetString(RuntimeObjectHeader*) { return MakeString("from source"); }
// Passes the address of the head, because adding or removing a receiver can change which node
// comes first.
void AddData(RuntimeObjectHeader* self, RuntimeObjectHeader* r) { ObjectListAdd(&AsSource(self)->dataReceivers, r); }
void RemoveData(RuntimeObjectHeader* self, RuntimeObjectHeader* r) {
  ObjectListRemove(&AsSource(self)->dataReceivers, r);
}
void AddAction(RuntimeObjectHeader* self, RuntimeObjectHeader* r) {
  ObjectListAdd(&AsSource(self)->actionReceivers, r);
}
void RemoveAction(RuntimeObjectHeader* self, RuntimeObjectHeader* r) {
  ObjectListRemove(&AsSource(self)->actionReceivers, r);
}
// Set as the class's destructor, so receivers still registered when a source dies are dropped from
// both lists.
void ClearSource(RuntimeObjectHeader* self) {
  ObjectListClear(&AsSource(self)->dataReceivers);
  ObjectListClear(&AsSource(self)->actionReceivers);
}

// Calls that reached a destination, in order. It is shared by the tests, so SetUp empties it.
std::vector<std::string> gCalls;

void SetString(RuntimeObjectHeader*, TULOstring s) { gCalls.push_back("setString " + BytesOf(s)); }
// Notes only whether an object arrived, not which one.
void BindList(RuntimeObjectHeader*, RuntimeObjectHeader* data) {
  gCalls.push_back(std::string("BindList ") + (data ? "source" : "nil"));
}
void PerformAction(RuntimeObjectHeader*) { gCalls.push_back("PerformAction"); }

RuntimeClass* SourceClass() {
  static RuntimeClass* const c = [] {
    // The strings tie each function to the interface method it implements, so a changed name would
    // leave that method without an implementation.
    RuntimeClass* made = NewClass(nullptr, "BindingTestSource", sizeof(SourceObject),
                                  {{"getBoolean", CodeAddress(&GetBoolean)},
                                   {"getString", CodeAddress(&GetString)},
                                   {"dataAvailable", CodeAddress(&DataAvailable)},
                                   {"addDataNotificationReceiver", CodeAddress(&AddData)},
                                   {"removeDataNotificationReceiver", CodeAddress(&RemoveData)},
                                   {"addActionNotificationReceiver", CodeAddress(&AddAction)},
                                   {"removeActionNotificationReceiver", CodeAddress(&RemoveAction)}},
                                  {BooleanProviderInterface(), StringProviderInterface(),
                                   DataAvailableProviderInterface(), DataNotifierInterface(), ActionSourceInterface()});
    // Set inside the initializer of the static, so no instance can exist before the class has its
    // destructor.
    made->destructor = reinterpret_cast<ObjectFunction>(CodeAddress(&ClearSource));
    return made;
  }();
  return c;
}

// Implements nothing.
RuntimeClass* PlainClass() {
  // Sized as a SourceObject although it implements nothing, so tests can read the same fields
  // through AsSource and see that a binder left them alone.
  static RuntimeClass* const c = NewClass(nullptr, "BindingTestPlain", sizeof(SourceObject), {}, {});
  return c;
}

// A control that takes strings and lists and hears of actions.
RuntimeClass* DestinationClass() {
  // Derives from Control so that the enabled getter and setter work on its instances. It adds
  // methods but no fields, hence the size of ControlObject.
  static RuntimeClass* const c = NewClass(
      ObjectDefinitionConvert(ControlClassDefinition()), "BindingTestControl", sizeof(ControlObject),
      {{"setString", CodeAddress(&SetString)},
       {"BindList", CodeAddress(&BindList)},
       {"PerformAction", CodeAddress(&PerformAction)}},
      {StringInterfaceInterface(), ListInterface(), ActionNotificationReceiverInterface()});
  return c;
}

class DataBindingTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
    gCalls.clear();
    // Makes the three static classes before the count is taken, so that objects created along with
    // them cannot look like leaks of whichever test runs first.
    SourceClass();
    PlainClass();
    DestinationClass();
    liveAtStart_ = RuntimeLiveObjectCount();
  }
  void TearDown() override {
    // GoogleTest runs TearDown even when SetUp skipped the test, and liveAtStart_ has not been
    // taken then.
    if (IsSkipped()) return;
    // Releases the newest first, so a binder made after its source and control goes while both are
    // still there.
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) RuntimeUnlockObject(*it);
    // A reference that a binder or a receiver list failed to give back keeps its object alive and
    // shows up here as a higher count.
    EXPECT_EQ(liveAtStart_, RuntimeLiveObjectCount()) << "objects leaked";
    EXPECT_TRUE(Asserts().reports.empty());
  }
  // objects_ holds the one reference from creation and TearDown releases it, so a test must not
  // unlock the result itself.
  RuntimeObjectHeader* New(RuntimeClass* c) {
    objects_.push_back(RuntimeNewObject(c));
    return objects_.back();
  }
  // Binders are made from an object definition instead of a runtime class, but are owned by
  // objects_ in the same way.
  RuntimeObjectHeader* NewBinder(ObjectDefinition* definition) {
    objects_.push_back(ObjectDefinitionNewInstance(definition));
    return objects_.back();
  }
  RuntimeObjectHeader* NewSource(bool boolean, bool available = true) {
    RuntimeObjectHeader* source = New(SourceClass());
    AsSource(source)->boolean = boolean;
    AsSource(source)->available = available;
    return source;
  }
  // Starts out enabled, so that a later disabled state can only come from the binder.
  RuntimeObjectHeader* NewEnabledControl() {
    RuntimeObjectHeader* control = New(DestinationClass());
    controlEnabledSetter(control, 0, true);
    return control;
  }
  static bool Enabled(RuntimeObjectHeader* control) { return controlEnabledGetter(control, 0); }

 private:
  std::vector<RuntimeObjectHeader*> objects_;
  uint32_t liveAtStart_ = 0;
};

TEST_F(DataBindingTest, BindersAreObjectsWithSourceAndDestination) {
  auto* binder = reinterpret_cast<BinderObject*>(NewBinder(StringBinderClassDefinition()));
  EXPECT_EQ(nullptr, binder->source);
  EXPECT_EQ(nullptr, binder->destination);
  for (ObjectDefinition* definition : {EnablingBinderClassDefinition(), ActionBinderClassDefinition(),
                                       StringBinderClassDefinition(), ListBinderClassDefinition()}) {
    EXPECT_TRUE(ObjectIsAClassNamed(NewBinder(definition), BindingInterface()));
  }
  // Being a receiver is what lets a binder be put in a source's dataReceivers list.
  EXPECT_TRUE(ObjectIsAClassNamed(&binder->header, DataNotificationReceiverInterface()));
}

TEST_F(DataBindingTest, EnablingBinderFollowsTheSourceBooleanThroughNotifications) {
  RuntimeObjectHeader* source = NewSource(false);
  RuntimeObjectHeader* control = NewEnabledControl();
  enablingBinderBind(NewBinder(EnablingBinderClassDefinition()), source, control);
  // No notification has been sent yet: binding by itself applies the source's current value.
  EXPECT_FALSE(Enabled(control));
  AsSource(source)->boolean = 0x301;  // only the low byte counts
  NotifyDataReceivers(AsSource(source)->dataReceivers);
  EXPECT_TRUE(Enabled(control));
  // The word is not zero but its low byte is, so it must count as false. A test of the whole word
  // would leave the control enabled.
  AsSource(source)->boolean = 0x100;
  NotifyDataReceivers(AsSource(source)->dataReceivers);
  EXPECT_FALSE(Enabled(control));
}

TEST_F(DataBindingTest, EnablingBinderDisablesAtOnceWithoutABooleanSource) {
  RuntimeObjectHeader* control = NewEnabledControl();
  // PlainClass has no getBoolean, and the binder treats that like a source that says false.
  enablingBinderBind(NewBinder(EnablingBinderClassDefinition()), New(PlainClass()), control);
  EXPECT_FALSE(Enabled(control));
}

TEST_F(DataBindingTest, RebindingLeavesTheFirstSource) {
  RuntimeObjectHeader* first = NewSource(true);
  RuntimeObjectHeader* second = NewSource(false);
  RuntimeObjectHeader* control = NewEnabledControl();
  RuntimeObjectHeader* binder = NewBinder(EnablingBinderClassDefinition());
  enablingBinderBind(binder, first, control);
  EXPECT_TRUE(Enabled(control));
  enablingBinderBind(binder, second, control);
  // The list is empty again, so binding anew took the binder off the first source before or while
  // it joined the second.
  EXPECT_EQ(nullptr, AsSource(first)->dataReceivers);
  ASSERT_NE(nullptr, AsSource(second)->dataReceivers);
  // The registered receiver is the binder, not the control it drives.
  EXPECT_EQ(binder, AsSource(second)->dataReceivers->object);
  // Notifies an empty list, which does nothing, so the control keeps the false of the second
  // source although the first still says true.
  NotifyDataReceivers(AsSource(first)->dataReceivers);
  EXPECT_FALSE(Enabled(control));
}

TEST_F(DataBindingTest, EnablingBinderLeavesADestinationThatIsNoControlAlone) {
  RuntimeObjectHeader* destination = New(PlainClass());
  // A marker that is neither 0 nor 1, so a Boolean stored in this field by the binder would be
  // noticed.
  AsSource(destination)->boolean = 0xAB;
  enablingBinderBind(NewBinder(EnablingBinderClassDefinition()), NewSource(true), destination);
  EXPECT_EQ(0xABu, AsSource(destination)->boolean);
}

TEST_F(DataBindingTest, StringBinderPassesTheStringAndAvailability) {
  struct Case {
    bool provider;
    bool available;
    const char* call;
    bool enabled;
  };
  const Case cases[] = {
      {true, true, "setString from source", true},
      {true, false, "setString from source", false},
      {false, true, "setString ", true},  // no provider: the empty string, enabled
  };
  for (const Case& c : cases) {
    gCalls.clear();
    // A plain source has no availability to report, so the available value of the last row is not
    // used.
    RuntimeObjectHeader* source = c.provider ? NewSource(false, c.available) : New(PlainClass());
    RuntimeObjectHeader* control = New(DestinationClass());
    // Starts from the opposite of the expected state, so a binder that never touched it would
    // fail. The second row expects disabled and therefore begins enabled.
    controlEnabledSetter(control, 0, !c.enabled);
    stringBinderBind(NewBinder(StringBinderClassDefinition()), source, control);
    EXPECT_EQ(std::vector<std::string>{c.call}, gCalls) << c.call;
    EXPECT_EQ(c.enabled, Enabled(control)) << c.call;
  }
}

TEST_F(DataBindingTest, StringBinderReloadsOnEveryNotification) {
  RuntimeObjectHeader* source = NewSource(false);
  stringBinderBind(NewBinder(StringBinderClassDefinition()), source, New(DestinationClass()));
  NotifyDataReceivers(AsSource(source)->dataReceivers);
  // One call comes from binding and one from the notification.
  EXPECT_EQ(2u, gCalls.size());
}

TEST_F(DataBindingTest, ActionBinderRegistersTheDestinationWithTheSource) {
  RuntimeObjectHeader* source = NewSource(false);
  RuntimeObjectHeader* control = New(DestinationClass());
  // Unlike the enabling binder, this one puts the destination itself in the source's list, so
  // later actions reach the control without passing through the binder.
  actionBinderBind(NewBinder(ActionBinderClassDefinition()), source, control);
  NotifyActionReceivers(AsSource(source)->actionReceivers);
  EXPECT_EQ(std::vector<std::string>{"PerformAction"}, gCalls);
  // Removing the control, not the binder, is enough to stop the calls: the count stays at the one
  // call made before.
  RemoveAction(source, control);
  NotifyActionReceivers(AsSource(source)->actionReceivers);
  EXPECT_EQ(1u, gCalls.size());
}

TEST_F(DataBindingTest, ActionBinderWithASourceThatIsNoActionSourceDoesNothing) {
  RuntimeObjectHeader* plain = New(PlainClass());
  actionBinderBind(NewBinder(ActionBinderClassDefinition()), plain, New(DestinationClass()));
  EXPECT_TRUE(gCalls.empty());
  EXPECT_EQ(nullptr, AsSource(plain)->actionReceivers);
}

TEST_F(DataBindingTest, ListBinderHandsTheSourceToTheList) {
  RuntimeObjectHeader* binder = NewBinder(ListBinderClassDefinition());
  listBinderBind(binder, NewSource(false), New(DestinationClass()));
  // The same binder is bound again, now to a destination that is not a list. It gets no call, so
  // gCalls still holds only the entry from the first binding.
  listBinderBind(binder, NewSource(false), New(PlainClass()));
  EXPECT_EQ(std::vector<std::string>{"BindList source"}, gCalls);
}

TEST_F(DataBindingTest, RemovingAReceiverListedTwiceRemovesTheNewestNode) {
  RuntimeObjectHeader* source = NewSource(false);
  RuntimeObjectHeader* twice = New(PlainClass());
  RuntimeObjectHeader* other = New(PlainClass());
  // A reference to the head pointer itself, so the checks below see the list as it is after each
  // change.
  ObjectListNode*& list = AsSource(source)->dataReceivers;
  ObjectListAdd(&list, twice);
  ObjectListAdd(&list, other);
  ObjectListAdd(&list, twice);
  // New nodes go to the front, so the list reads twice, other, twice. Removal takes the first
  // match, which leaves other, twice; the older registration stays.
  ObjectListRemove(&list, twice);
  ASSERT_NE(nullptr, list);
  EXPECT_EQ(other, list->object);
  ASSERT_NE(nullptr, list->next);
  EXPECT_EQ(twice, list->next->object);
  EXPECT_EQ(nullptr, list->next->next);
}

TEST_F(DataBindingTest, ReceiversThatImplementNothingAreSkipped) {
  RuntimeObjectHeader* source = NewSource(false);
  // These receivers are put in the lists directly, since they implement none of the receiver
  // interfaces. Each notify function has to check for its interface before calling a method on
  // them.
  ObjectListAdd(&AsSource(source)->dataReceivers, New(PlainClass()));
  ObjectListAdd(&AsSource(source)->actionReceivers, New(PlainClass()));
  NotifyDataReceivers(AsSource(source)->dataReceivers);
  // Goes through the same data receivers as the call before, but to tell them of list changes, so
  // it needs its own check.
  NotifyListDataReceivers(AsSource(source)->dataReceivers);
  NotifyActionReceivers(AsSource(source)->actionReceivers);
  EXPECT_TRUE(gCalls.empty());
}

}  // namespace
}  // namespace kq
