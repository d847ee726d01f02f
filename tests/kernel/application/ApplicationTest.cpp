/*
 * Tests the application object through its exported accessors and methods: properties, version
 * information, pollable objects, menu handlers, tray items, document events and quitting. The
 * fixture gives each test a fresh application and empties the global tray list and kernel slot
 * afterwards; event handlers leave what they saw in gSeen. Reference counts serve as the main
 * evidence of who holds an object, with each new object starting at one reference that belongs to
 * the test. Steps that change the process for good, such as reading the version record or really
 * quitting, run in a child process that reports through its stderr or exit code.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "kernel/application/Application.h"
#include "kernel/application/ApplicationState.h"
#include "kernel/exceptions/ExceptionRaise.h"
#include "kernel/application/Pollable.h"
#include "kernel/loader/RelocEntry.h"
#include "kernel/resources/ResourceManager.h"
#include "support/AssertRecorder.h"
#include "support/OwnEventTable.h"
#include "support/OwnedString.h"
#include "support/RaisedExceptions.h"
#include "ui/TrayItems.h"
#include "unsupported/MDIWindow.h"
#include "unsupported/ResourceFork.h"

namespace kq {
namespace {

using test::Asserts;
using test::RecordRaises;
using Owned = test::OwnedString;

// The cast is unchecked, so Function has to match the real signature of the export. An unknown
// name fails the test and yields null.
template <typename Function>
Function Export(const char* name) {
  RelocEntry* entry = RelocEntryFindFirst(name);
  EXPECT_NE(entry, nullptr) << name;
  return entry ? reinterpret_cast<Function>(entry->code) : nullptr;
}

using BoolGetter = bool (*)(RuntimeObjectHeader*, int32_t);
using BoolSetter = void (*)(RuntimeObjectHeader*, int32_t, bool);
using ObjectGetter = RuntimeObjectHeader* (*)(RuntimeObjectHeader*, int32_t);
using ObjectSetter = void (*)(RuntimeObjectHeader*, int32_t, RuntimeObjectHeader*);
using IntGetter = int32_t (*)(RuntimeObjectHeader*, int32_t);
using StringGetter = TULOstring (*)(RuntimeObjectHeader*, int32_t);

std::string NameOf(TULOstring s) { return test::TextOf(s); }

RuntimeObjectHeader* NewApplication() { return ObjectDefinitionNewInstance(ApplicationClassDefinition()); }
// A ResourceFork instance stands for an arbitrary object: it can be counted and held, but it does
// not implement _Pollable.
RuntimeObjectHeader* NewPlainObject() { return ObjectDefinitionNewInstance(ResourceForkClassDefinition()); }

void SetHandler(RuntimeObjectHeader* object, ApplicationEvent event, void* handler) {
  test::SetOwnEventHandler(object, event, handler);
}

// What the handlers saw, for the tests to check.
struct Seen {
  std::vector<std::string> calls;
  // What OnCancelClose returns; a nonzero low byte stops the quit.
  int32_t cancelCloseResult = 0;
  // Borrowed from the event's argument without taking a reference, so it is good only for
  // comparing while the test still holds the item.
  RuntimeObjectHeader* item = nullptr;
};
Seen gSeen;

void OnNewDocument(RuntimeObjectHeader*) { gSeen.calls.push_back("NewDocument"); }
void OnOpenDocument(RuntimeObjectHeader*, RuntimeObjectHeader* item) {
  gSeen.calls.push_back("OpenDocument");
  gSeen.item = item;
}
int32_t OnCancelClose(RuntimeObjectHeader*) {
  // The text records whether the quitting flag was already set when the event fired, which lets a
  // test check the order of the two.
  gSeen.calls.push_back(RuntimeIsQuitting() ? "CancelClose after quitting" : "CancelClose");
  return gSeen.cancelCloseResult;
}
int32_t OnCancelCloseQuittingAgain(RuntimeObjectHeader* application) {
  gSeen.calls.push_back("CancelClose");
  ApplicationQuit(application, true);  // refused by the guard: no second CancelClose
  return 0;
}

class ApplicationTest : public testing::Test {
 protected:
  void SetUp() override {
    // gSeen outlives each test, so calls logged by an earlier one must be dropped here.
    gSeen = Seen();
    mApp = NewApplication();
  }
  void TearDown() override {
    // The tray list and the kernel slot are global and would otherwise carry over into the next
    // test. The fixture's own reference to the application is given up last.
    RemoveAllTrayItems();
    RuntimeSetApplicationObject(nullptr);
    RuntimeUnlockObject(mApp);
  }

  ApplicationObject* App() { return AsApplication(mApp); }

  RuntimeObjectHeader* mApp = nullptr;
  RecordRaises mRaises;
};

TEST_F(ApplicationTest, InstanceIs48BytesWithItsEventsInOrder) {
  RuntimeClass* c = mApp->classPtr;
  EXPECT_EQ(48u, c->instanceSize);
  const char* const names[] = {"Open",     "Close",      "EnableMenuItems",    "NewDocument", "OpenDocument",
                               "HandleAppleEvent", "Activate", "Deactivate", "UnhandledException", "CancelClose"};
  ASSERT_EQ(static_cast<uint32_t>(kApplicationEventCount), c->events.count);
  for (int32_t i = 0; i < kApplicationEventCount; ++i) EXPECT_EQ(names[i], NameOf(c->events.items[i].name)) << i;
  int32_t number = 0;
  // The hooks form a linked list whose event numbers must run 0, 1, 2 and so on, so that a number
  // used with SetHandler picks the same event as the position in the class's event table.
  for (ObjectHook* hook = ApplicationClassDefinition()->hooks; hook; hook = hook->next) {
    EXPECT_EQ(number++, hook->eventNumber) << NameOf(hook->name);
  }
  EXPECT_EQ(kApplicationEventCount, number);
}

TEST_F(ApplicationTest, EveryAccessorAndMethodIsTheExportOfItsName) {
  int32_t accessors = 0;
  for (InstanceVariable* p = ApplicationClassDefinition()->ivars; p; p = p->next) {
    for (auto [function, name] : {std::pair{p->getter, p->getterName}, std::pair{p->setter, p->setterName}}) {
      // A property may lack a getter or a setter; such gaps are skipped and do not count towards
      // the 21 accessors.
      if (!function) continue;
      EXPECT_EQ(Export<void*>(name), function) << name;
      ++accessors;
    }
  }
  // The exact total catches a list that was cut short, which the loop alone would accept.
  EXPECT_EQ(21, accessors);
  int32_t methods = 0;
  for (ObjectMethod* m = ApplicationClassDefinition()->methods; m; m = m->next, ++methods) {
    EXPECT_EQ(Export<void*>(m->entry.function.exportName), m->entry.function.toc) << m->entry.function.exportName;
  }
  EXPECT_EQ(11, methods);
  // For these names only the presence of an export is checked, not which function it leads to.
  for (const char* name : {"ApplicationInitializer", "ApplicationFinalizer", "ApplicationQuit",
                           "KQ_ApplicationQuit", "ApplicationUseGDIPlusGetter", "ApplicationUseGDIPlusSetter"}) {
    EXPECT_NE(RelocEntryFindFirst(name), nullptr) << name;
  }
}

TEST_F(ApplicationTest, NewInstanceHasItsDefaults) {
  EXPECT_TRUE(Export<BoolGetter>("AppAutoCloseGetter")(mApp, 0));
  EXPECT_FALSE(Export<BoolGetter>("ApplicationUseGDIPlusGetter")(mApp, 0));
  EXPECT_EQ(nullptr, Export<ObjectGetter>("AppMenuBarGetter")(mApp, 0));
  EXPECT_EQ(nullptr, App()->mouseCursor);
  EXPECT_EQ(nullptr, App()->menuHandlers);
  EXPECT_EQ(0, App()->quitInProgress);
  // This getter serves many fields: its second argument is the byte offset of the field to read.
  RuntimeObjectHeader* mdi = Export<ObjectGetter>("objGetter")(mApp, offsetof(ApplicationObject, mdiWindow));
  ASSERT_NE(nullptr, mdi);
  EXPECT_EQ("MDIWindow", NameOf(mdi->classPtr->name));
  // One reference belongs to the application and one was added by the getter for its caller, which
  // is why the test unlocks the object next.
  EXPECT_EQ(2, mdi->refCount);
  RuntimeUnlockObject(mdi);
}

TEST_F(ApplicationTest, BooleanPropertiesWriteTheirBytes) {
  Export<BoolSetter>("AppAutoCloseSetter")(mApp, 0, false);
  EXPECT_EQ(0, App()->autoQuit);
  EXPECT_FALSE(Export<BoolGetter>("AppAutoCloseGetter")(mApp, 0));
  Export<BoolSetter>("ApplicationUseGDIPlusSetter")(mApp, 0, true);
  EXPECT_EQ(1, App()->useGDIPlus);
  EXPECT_TRUE(Export<BoolGetter>("ApplicationUseGDIPlusGetter")(mApp, 0));
  EXPECT_EQ(0, App()->quitInProgress) << "neighbouring byte untouched";
}

TEST_F(ApplicationTest, ObjectPropertiesHoldOneReferenceAndReleaseTheOldOne) {
  // Each row pairs the export names with a pointer to the field they work on. An empty getter name
  // means that only the setter is exercised.
  for (auto [getterName, setterName, field] :
       {std::tuple{"AppMenuBarGetter", "AppMenuBarSetter", &ApplicationObject::menuBar},
        std::tuple{"", "appMouseCursorSetter", &ApplicationObject::mouseCursor}}) {
    SCOPED_TRACE(setterName);
    RuntimeObjectHeader* first = NewPlainObject();
    RuntimeObjectHeader* second = NewPlainObject();
    auto set = Export<ObjectSetter>(setterName);
    set(mApp, 0, first);
    // One reference from creation and one taken by the property.
    EXPECT_EQ(2, first->refCount);
    set(mApp, 0, second);
    // Setting the second object gave back the property's reference to the first, leaving the
    // test's own.
    EXPECT_EQ(1, first->refCount);
    EXPECT_EQ(second, App()->*field);
    if (*getterName) {
      RuntimeObjectHeader* got = Export<ObjectGetter>(getterName)(mApp, 0);
      EXPECT_EQ(second, got);
      // Held by the test, by the property and by the caller of the getter.
      EXPECT_EQ(3, second->refCount);
      RuntimeUnlockObject(got);
    }
    RuntimeUnlockObject(first);
    // The property still holds the second object after this; that reference goes when TearDown
    // frees the application.
    RuntimeUnlockObject(second);
  }
}

TEST_F(ApplicationTest, AccessorsReportANilApplication) {
  EXPECT_FALSE(AppAutoCloseGetter(nullptr, 0));
  AppAutoCloseSetter(nullptr, 0, true);
  EXPECT_EQ(nullptr, AppMenuBarGetter(nullptr, 0));
  AppMenuBarSetter(nullptr, 0, nullptr);
  appMouseCursorSetter(nullptr, 0, nullptr);
  ApplicationUseGDIPlusSetter(nullptr, 0, true);
  EXPECT_EQ(nullptr, Export<ObjectGetter>("AppDockItemGetter")(nullptr, 0));
  // One report for each of the seven calls above; the getters among them also fall back to false
  // or null.
  ASSERT_EQ(7u, Asserts().reports.size());
  for (const auto& report : Asserts().reports) EXPECT_EQ("app", report.condition);
}

TEST_F(ApplicationTest, VersionPropertiesWithoutAVersionRecord) {
  // The results below hold only while this process has no version record, which is why the test
  // that needs one adds it in a child process.
  ASSERT_EQ(nullptr, ResourceManagerGetVersionInfo());
  auto number = Export<IntGetter>("AppIntegerVersionStuffGetter");
  auto text = Export<StringGetter>("AppStringVersionStuffGetter");
  for (int32_t param : {-1, 0, 3, 5, 6}) EXPECT_EQ(-1, number(mApp, param)) << param;
  for (int32_t param : {-1, 0, 1, 2, 3}) EXPECT_EQ(nullptr, text(mApp, param)) << param;
}

// The version record is read once per process, so it is added in a child process.
std::string VersionPropertiesWithRecord() {
  // The record is six 4-byte words in the machine's own byte order, followed by three strings, 43
  // bytes in total here.
  std::string bytes;
  for (uint32_t word : {1u, 2u, 3u, 4u, 5u, 6u}) bytes.append(reinterpret_cast<const char*>(&word), 4);
  // Each string is preceded by one length byte: "1.2" is stored as 3, '1', '.', '2'.
  for (const char* s : {"1.2", "1.2.3 long", "pkg"}) bytes += static_cast<char>(std::strlen(s)) + std::string(s);
  ResourceManagerAddTypedEntry(kResourceTypeVersion, 0, bytes.data(), static_cast<uint32_t>(bytes.size()), 0);
  std::string out;
  // Both loops start one below and end one above the valid parameters, so the out-of-range results
  // are part of the output too.
  for (int32_t param = -1; param <= 6; ++param) out += std::to_string(AppIntegerVersionStuffGetter(nullptr, param)) + " ";
  for (int32_t param = -1; param <= 3; ++param) {
    // Null for a parameter out of range, which shows up as an empty pair of brackets.
    TULOstring s = AppStringVersionStuffGetter(nullptr, param);
    out += "[" + NameOf(s) + "]";
    StringRelease(s);
  }
  return out;
}

// The words hold 1 to 6 in record order, so the output reveals the mapping: parameter 3 gives 5
// (stage) and parameter 4 gives 4 (non-release), the reverse of their order in the record.
// Parameters -1 and 6 give -1.
TEST_F(ApplicationTest, VersionPropertiesReadTheVersionRecord) {
  // Words in the record: major, minor, bug, non-release, stage, region.
  EXPECT_EXIT(
      {
        std::fprintf(stderr, "%s\n", VersionPropertiesWithRecord().c_str());
        std::exit(0);
      },
      testing::ExitedWithCode(0), "^-1 1 2 3 5 4 6 -1 \\[\\]\\[1.2\\]\\[1.2.3 long\\]\\[pkg\\]\\[\\]\n$");
}

TEST_F(ApplicationTest, FinalizerReleasesWhatTheApplicationHeldAndEmptiesTheKernelSlot) {
  RuntimeObjectHeader* app = NewApplication();
  RuntimeObjectHeader* menuBar = NewPlainObject();
  RuntimeObjectHeader* cursor = NewPlainObject();
  RuntimeObjectHeader* polled = NewPlainObject();
  RuntimeObjectHeader* mdi = AsApplication(app)->mdiWindow;
  // Keeps the MDI window alive past its application, so that its count can still be read below.
  RuntimeLockObject(mdi);
  AppMenuBarSetter(app, 0, menuBar);
  appMouseCursorSetter(app, 0, cursor);
  ApplicationAddPollableObject(app, polled);
  Owned name(test::MakeString("File.Quit"));
  ApplicationAddMenuHandler(app, name.s, reinterpret_cast<void*>(&OnNewDocument));
  RuntimeSetApplicationObject(app);
  // The kernel slot holds no reference of its own, so this drops the last one and runs the
  // finalizer.
  RuntimeUnlockObject(app);
  EXPECT_EQ(nullptr, RuntimeApplicationObject());
  for (RuntimeObjectHeader* held : {menuBar, cursor, polled, mdi}) {
    // Only the test's own reference is left, so the finalizer gave back exactly one for each
    // object.
    EXPECT_EQ(1, held->refCount);
    RuntimeUnlockObject(held);
  }
}

TEST_F(ApplicationTest, FinalizerOfAnotherInstanceLeavesTheKernelSlot) {
  RuntimeObjectHeader* other = NewApplication();
  RuntimeSetApplicationObject(mApp);
  // The finalizer empties the slot only when the slot names the instance being freed.
  RuntimeUnlockObject(other);
  EXPECT_EQ(mApp, RuntimeApplicationObject());
}

int gPolls = 0;
void CountPoll(RuntimeObjectHeader*) { ++gPolls; }

// A class implementing _Pollable with the given _Poll.
RuntimeClass* NewPollableClass(const char* name, void (*poll)(RuntimeObjectHeader*)) {
  RuntimeClass* pollable = ObjectDefinitionConvert(PollableClassDefinition());
  RuntimeClass* made = RuntimeNewClass(nullptr, 0, 1, 0, 0, 0, 0);
  made->name = StringFromLiteral(name);
  // The class adds no fields, so an instance is nothing but the object header.
  made->instanceSize = kObjectHeaderSize;
  void** methods = RuntimeNewVtable(1);
  methods[0] = reinterpret_cast<void*>(poll);
  // Ties _Pollable to a method table with a single entry, so slot 0 is the function called as
  // _Poll.
  RuntimeClassInterfaces(made)[0] = {pollable, 1, methods};
  return made;
}

// Its _Poll counts.
RuntimeClass* PollingClass() {
  // Made on first use and kept for the rest of the process, so instances never outlive their
  // class.
  static RuntimeClass* c = NewPollableClass("PollingTestObject", &CountPoll);
  return c;
}

TEST_F(ApplicationTest, PollableObjectsArePolledUntilRemoved) {
  gPolls = 0;
  RuntimeObjectHeader* polling = RuntimeNewObject(PollingClass());
  RuntimeObjectHeader* plain = NewPlainObject();
  EXPECT_EQ(1, ApplicationAddPollableObject(mApp, polling));
  EXPECT_EQ(2, ApplicationAddPollableObject(mApp, plain));
  // The same object may be registered twice; each registration takes a reference and leads to a
  // poll of its own.
  EXPECT_EQ(3, ApplicationAddPollableObject(mApp, polling));
  EXPECT_EQ(3, polling->refCount) << "one reference per registration";
  PollAllObjects();
  EXPECT_EQ(2, gPolls) << "the object without _Pollable polls nothing";
  ApplicationRemovePollableObject(mApp, polling);
  // One removal took out both registrations, bringing the count from 3 to 1. PollableRemove, in
  // contrast, takes out a single registration.
  EXPECT_EQ(1, polling->refCount);
  PollAllObjects();
  EXPECT_EQ(2, gPolls);
  ApplicationRemovePollableObject(mApp, plain);
  EXPECT_EQ(1, plain->refCount);
  // The refused call also leaves one assertion report, checked below.
  EXPECT_EQ(0, ApplicationAddPollableObject(mApp, nullptr)) << "nil registers nothing";
  ASSERT_EQ(1u, Asserts().reports.size());
  EXPECT_EQ("base", Asserts().reports[0].condition);
  RuntimeUnlockObject(polling);
  RuntimeUnlockObject(plain);
}

bool gFinalized = false;
bool gFinalizedInsidePoll = false;
bool gInsidePoll = false;
void NoteFinalized(RuntimeObjectHeader*) {
  gFinalized = true;
  // Tells a release in the middle of _Poll from one after it has returned.
  gFinalizedInsidePoll = gInsidePoll;
}

// _Poll takes its own registration away, and then still uses the object.
void RemoveSelfAndTouch(RuntimeObjectHeader* self) {
  gInsidePoll = true;
  ApplicationRemovePollableObject(RuntimeApplicationObject(), self);
  ++gPolls;
  // Reads the object after its registration is gone, which works only if the poller holds a
  // reference of its own. With that one reference left, gPolls goes from 1 to 2.
  gPolls += self->refCount;
  gInsidePoll = false;
}

RuntimeClass* SelfRemovingClass() {
  static RuntimeClass* c = [] {
    RuntimeClass* made = NewPollableClass("SelfRemovingPollable", &RemoveSelfAndTouch);
    // NoteFinalized makes the moment of release visible, since the object itself can't be examined
    // afterwards.
    made->finalizer = &NoteFinalized;
    return made;
  }();
  return c;
}

TEST_F(ApplicationTest, APollableThatRemovesItselfLivesUntilItsPollReturns) {
  gPolls = 0;
  gFinalized = gFinalizedInsidePoll = false;
  // _Poll finds the application through the kernel slot, so the slot must be filled before
  // polling.
  RuntimeSetApplicationObject(mApp);
  RuntimeObjectHeader* polling = RuntimeNewObject(SelfRemovingClass());
  ApplicationAddPollableObject(mApp, polling);
  RuntimeUnlockObject(polling);  // the registration holds the only reference
  PollAllObjects();
  EXPECT_FALSE(gFinalizedInsidePoll) << "freed while its _Poll ran";
  EXPECT_EQ(2, gPolls) << "the poll's own reference is the last one while it runs";
  EXPECT_TRUE(gFinalized) << "released once the poll returned";
  PollAllObjects();
  EXPECT_EQ(2, gPolls) << "no longer registered";
  RuntimeSetApplicationObject(nullptr);
}

// Makes a distinct made-up address; the handlers are only stored and compared, so it is never
// called.
void* Handler(int n) { return reinterpret_cast<void*>(static_cast<uintptr_t>(n)); }

TEST_F(ApplicationTest, MenuHandlersAreStoredByNameIgnoringCase) {
  Owned name(test::MakeString("EditCopy"));
  Owned other(test::MakeString("editcopy"));
  ApplicationAddMenuHandler(mApp, name.s, nullptr);
  // The table is created with the first real handler, not with the application.
  EXPECT_EQ(nullptr, App()->menuHandlers) << "a nil handler adds nothing";
  ApplicationAddMenuHandler(mApp, name.s, Handler(1));
  ApplicationAddMenuHandler(mApp, other.s, Handler(2));
  void* found = nullptr;
  ASSERT_NE(nullptr, App()->menuHandlers);
  EXPECT_TRUE(App()->menuHandlers->Lookup(name.s, &found));
  // Adding under "editcopy" replaced the handler stored for "EditCopy", so looking up the first
  // spelling finds the second handler.
  EXPECT_EQ(Handler(2), found);
  ApplicationAddMenuHandler(mApp, nullptr, Handler(3));
  ASSERT_EQ(1u, Asserts().reports.size());
  EXPECT_EQ("name", Asserts().reports[0].condition);
}

TEST_F(ApplicationTest, DocumentMethodsFireTheirEventsWhenHandled) {
  RuntimeObjectHeader* item = NewPlainObject();
  ApplicationNewDocument(mApp);
  ApplicationOpenDocument(mApp, item);
  // With no handler set, both methods return without any effect that gSeen could show.
  EXPECT_TRUE(gSeen.calls.empty());
  SetHandler(mApp, kApplicationNewDocument, reinterpret_cast<void*>(&OnNewDocument));
  SetHandler(mApp, kApplicationOpenDocument, reinterpret_cast<void*>(&OnOpenDocument));
  ApplicationNewDocument(mApp);
  ApplicationOpenDocument(mApp, item);
  EXPECT_EQ((std::vector<std::string>{"NewDocument", "OpenDocument"}), gSeen.calls);
  EXPECT_EQ(item, gSeen.item);
  RuntimeUnlockObject(item);
}

TEST_F(ApplicationTest, TrayItemsAreHeldUntilRemovedLatestFirst) {
  RuntimeObjectHeader* item = NewPlainObject();
  AddTrayItem(mApp, item);
  AddTrayItem(mApp, item);
  AddTrayItem(mApp, nullptr);
  // The test's reference plus one for each of the two additions; adding null left this count
  // alone.
  EXPECT_EQ(3, item->refCount);
  RemoveTrayItem(mApp, item);
  EXPECT_EQ(2, item->refCount);
  RemoveAllTrayItems();
  EXPECT_EQ(1, item->refCount);
  // The item is no longer in the list, so this must not release a reference that the list does not
  // hold.
  RemoveTrayItem(mApp, item);
  EXPECT_EQ(1, item->refCount);
  RuntimeUnlockObject(item);
}

TEST_F(ApplicationTest, CancelCloseVetoLeavesEverythingAsItWas) {
  RuntimeObjectHeader* tray = NewPlainObject();
  AddTrayItem(mApp, tray);
  RuntimeSetApplicationObject(mApp);
  SetHandler(mApp, kApplicationCancelClose, reinterpret_cast<void*>(&OnCancelClose));
  // 0x101 has a low byte of 1, which counts as a veto.
  gSeen.cancelCloseResult = 0x100 | 1;
  // With a null application the one in the kernel slot is asked, so its CancelClose handler runs.
  ApplicationQuit(nullptr, true);
  EXPECT_EQ(std::vector<std::string>{"CancelClose"}, gSeen.calls);
  EXPECT_FALSE(RuntimeIsQuitting());
  EXPECT_EQ(0, App()->quitInProgress);
  EXPECT_EQ(2, tray->refCount) << "tray items stay installed";
  EXPECT_TRUE(RecordRaises::Take().empty());
  RemoveAllTrayItems();
  RuntimeUnlockObject(tray);
}

TEST_F(ApplicationTest, QuitWhileQuittingIsRefusedByTheGuard) {
  RuntimeSetApplicationObject(mApp);
  SetHandler(mApp, kApplicationCancelClose, reinterpret_cast<void*>(&OnCancelCloseQuittingAgain));
  // QuitGuard goes through the CancelClose step without setting the quitting flag, so this test
  // needs no child process.
  EXPECT_TRUE(QuitGuard()) << "the outer quit goes on";
  EXPECT_EQ(std::vector<std::string>{"CancelClose"}, gSeen.calls) << "the inner quit fired nothing";
  EXPECT_TRUE(RecordRaises::Take().empty());
  EXPECT_FALSE(RuntimeIsQuitting());
}

TEST_F(ApplicationTest, CancelCloseUsesOnlyTheLowByteOfTheResult) {
  RuntimeSetApplicationObject(mApp);
  SetHandler(mApp, kApplicationCancelClose, reinterpret_cast<void*>(&OnCancelClose));
  // The low byte of 0x100 is 0, so the full value is nonzero but still counts as false.
  gSeen.cancelCloseResult = 0x100;
  EXPECT_FALSE(FireCancelClose(mApp));
  gSeen.cancelCloseResult = 0x101;
  EXPECT_TRUE(FireCancelClose(mApp));
}

// The quitting flag is set only after the raise.
void NoteRaise(RuntimeObjectHeader* exception) {
  // Passes the exception on to the recorder, so that RecordRaises::Take still lists it for the
  // outcome text.
  test::RecordRaise(exception);
  gSeen.calls.push_back(RuntimeIsQuitting() ? "raise after quitting" : "raise");
}

// Quits for real in a child process, since the quitting flag is never cleared,
// and describes what happened.
std::string QuitOutcome(RuntimeObjectHeader* app, bool raise, bool inUnhandled, void (*quit)()) {
  RuntimeObjectHeader* tray = NewPlainObject();
  AddTrayItem(app, tray);
  RuntimeSetApplicationObject(app);
  SetHandler(app, kApplicationCancelClose, reinterpret_cast<void*>(&OnCancelClose));
  RuntimeSetInUnhandledException(inUnhandled);
  RecordRaises raises;
  SetExceptionRaisedHook(&NoteRaise);
  // A given function is called in place of ApplicationQuit, and raise then plays no part.
  if (quit) {
    quit();
  } else {
    ApplicationQuit(nullptr, raise);
  }
  std::string out;
  for (const std::string& call : gSeen.calls) out += call + ";";
  // The count is 2 while the tray list holds the item and 1 once quitting has removed it.
  out += " tray " + std::to_string(tray->refCount);
  out += " raised";
  for (const auto& raised : RecordRaises::Take()) out += " " + raised.className;
  out += RuntimeIsQuitting() ? " quitting" : " running";
  // "guarded" appears only if quitInProgress is still set afterwards; none of the expected
  // outcomes contains it, so the guard has to be cleared.
  out += AsApplication(app)->quitInProgress ? " guarded" : "";
  return out;
}

struct QuitCase {
  const char* name;
  bool raise;
  // Whether the quit happens while an UnhandledException event is being handled, which suppresses
  // the raise even if raise is true.
  bool inUnhandled;
  void (*quit)();
  // A regular expression matched against what the child process writes to stderr.
  const char* outcome;
};

// The log fixes the order: "raise" rather than "raise after quitting" shows that the flag was
// still clear when EndException was raised. The "Quit method" row has raise false and still
// expects the exception, because KQ_ApplicationQuit asks for it itself.
TEST_F(ApplicationTest, QuitClosesRemovesTrayItemsRaisesAndSetsTheFlag) {
  const QuitCase cases[] = {
      {"raise", true, false, nullptr, "^CancelClose;raise; tray 1 raised EndException quitting\n$"},
      {"no raise", false, false, nullptr, "^CancelClose; tray 1 raised quitting\n$"},
      {"inside UnhandledException", true, true, nullptr, "^CancelClose; tray 1 raised quitting\n$"},
      {"Quit method", false, false, &KQ_ApplicationQuit, "^CancelClose;raise; tray 1 raised EndException quitting\n$"},
  };
  for (const QuitCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case changes only its child's copy of mApp, gSeen and the quitting flag, so the next
    // case starts from the same state.
    EXPECT_EXIT(
        {
          std::fprintf(stderr, "%s\n", QuitOutcome(mApp, c.raise, c.inUnhandled, c.quit).c_str());
          std::exit(0);
        },
        testing::ExitedWithCode(0), c.outcome);
  }
}

// SetUp creates an application but does not put it into the kernel slot, so there is nobody to ask
// through CancelClose. The child's exit code is 0 only if the quitting flag was set.
TEST_F(ApplicationTest, QuitWithoutAnApplicationObjectStillQuits) {
  EXPECT_EXIT(
      {
        ApplicationQuit(nullptr, false);
        std::exit(RuntimeIsQuitting() ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace kq
