// The window's table of controls by name: the controls and embedded windows
// that its CreateControls code adds, and those added later at run time.
#include "kernel/exceptions/ExceptionRaise.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/strings/ValueStrings.h"
#include "ui/ControlAccessors.h"
#include "ui/ControlClass.h"
#include "ui/ControlObject.h"
#include "ui/EmbeddedWindowControlSeam.h"
#include "ui/PaneChildInterface.h"
#include "ui/RuntimeViewWindow.h"
#include "ui/WindowClass.h"
#include "ui/WindowObject.h"

namespace kq {
namespace {

const char kSourcePath[] = "../Common/ClassLib/RuntimeWindow";

using ControlMapIterator = StringMapIterator<RuntimeObjectHeader*>;

TULOstring NumberedKey(TULOstring base, char separator, int32_t number) {
  TULOstring key = StringAppendByte(base, static_cast<uint8_t>(separator));
  TULOstring digits = Int32ToString(number);
  StringAppend(&key, digits);
  StringRelease(digits);
  return key;
}

bool MapHoldsMember(const ControlMap* map, TULOstring name, int32_t index) {
  TULOstring key = ArrayMemberKey(name, index);
  const bool held = map->Contains(key);
  StringRelease(key);
  return held;
}

int32_t FirstFreeIndex(const ControlMap* map, TULOstring name) {
  int32_t index = 0;
  while (MapHoldsMember(map, name, index)) ++index;
  return index;
}

void* RequiredPaneChildMethod(RuntimeObjectHeader* object, const char* name) {
  void* method = PaneChildMethod(object, name);
  if (!method) ReportFailure(kSourcePath, __LINE__, "fp");
  return method;
}

// The object's index in its control array; kControlNotInArray when it is in none.
int32_t MemberIndex(RuntimeObjectHeader* object, bool control, bool paneChild) {
  if (control) return AsControlObject(object)->index;
  if (!paneChild) return kControlNotInArray;
  auto index = reinterpret_cast<int32_t (*)(RuntimeObjectHeader*)>(RequiredPaneChildMethod(object, "_Index"));
  return index ? index(object) : kControlNotInArray;
}

void TellPaneChild(RuntimeObjectHeader* object, RuntimeObjectHeader* window, int32_t index) {
  auto setIndex =
      reinterpret_cast<void (*)(RuntimeObjectHeader*, int32_t)>(RequiredPaneChildMethod(object, "_SetIndex"));
  if (setIndex) setIndex(object, index);
  auto setWindow = reinterpret_cast<void (*)(RuntimeObjectHeader*, RuntimeObjectHeader*)>(
      RequiredPaneChildMethod(object, "_SetWindow"));
  if (setWindow) setWindow(object, window);
}

// The view of the window, or of the outermost window that embeds it and has one.
RuntimeViewWindow* DisplayingView(RuntimeObjectHeader* window) {
  for (; window; window = AsWindowObject(window)->containingWindow) {
    if (RuntimeViewWindow* view = AsWindowObject(window)->pane) return view;
  }
  return nullptr;
}

void PlaceControl(RuntimeObjectHeader* object, RuntimeObjectHeader* window, TULOstring name, int32_t index) {
  ControlObject* control = AsControlObject(object);
  control->index = index;
  control->windowPane = DisplayingView(window);
  if (StringLength(control->name) == 0) StringAssign(&control->name, &name);
}

bool IsMemberOf(SubPane* pane, TULOstring name) {
  RuntimeObjectHeader* control = pane->mRunControl;
  return control && AsControlObject(control)->index != kControlNotInArray &&
         StringCompareNoCase(AsControlObject(control)->name, name) == 0;
}

// The pane follows the last pane of the other members of its array among its siblings.
void OrderAmongMembers(SubPane* pane, TULOstring name) {
  SubPane* parent = pane->GetParent();
  if (!parent) return;
  SimpleVector<SubPane*>& siblings = parent->mNode->children;
  SubPane* after = nullptr;
  uint32_t at = siblings.Count();
  for (uint32_t i = 0; i < siblings.Count(); ++i) {
    if (siblings[i] == pane) {
      at = i;
    } else if (IsMemberOf(siblings[i], name)) {
      after = siblings[i];
    }
  }
  if (!after || at == siblings.Count()) return;
  siblings.RemoveAt(at);
  uint32_t to = 0;
  while (siblings[to] != after) ++to;
  siblings.InsertAt(to + 1, pane);
  if (parent->IsWindow()) static_cast<Window*>(parent)->ReorderTopLevel(pane, after);
}

// A control added after the window made its controls gets its pane and its Open at once.
void OpenAddedControl(RuntimeObjectHeader* control) {
  RuntimeCreateControlPane(control);
  if (SubPane* pane = AsControlObject(control)->pane) {
    if (AsControlObject(control)->index != kControlNotInArray) OrderAmongMembers(pane, AsControlObject(control)->name);
    pane->SetPanelShown(pane->mPanelShown);
  }
  ControlFireEvent(control, kControlOpen);
}

// A key that no Name or array member can have ('#' is no part of a name):
// the key followed by "#" and the first number from 1 that the map does not hold.
TULOstring SpareKey(const ControlMap* map, TULOstring key) {
  for (int32_t n = 1;; ++n) {
    TULOstring spare = NumberedKey(key, '#', n);
    if (!map->Contains(spare)) return spare;
    StringRelease(spare);
  }
}

// The map keeps one reference to each object it holds. The newcomer takes
// the key, where lookups by name find it; an object that held the key is
// still placed in the window, with its pane and its Open to come or done, so
// it keeps its reference under a spare key at the end of the map until it
// closes with the window or on its own.
void StoreInMap(ControlMap* map, TULOstring key, RuntimeObjectHeader* object) {
  RuntimeObjectHeader* displaced = nullptr;
  map->Lookup(key, &displaced);
  if (displaced == object) return;
  RuntimeLockObject(object);
  map->Insert(key, object);
  if (!displaced) return;
  TULOstring spare = SpareKey(map, key);
  map->Insert(spare, displaced);
  StringRelease(spare);
}

// Offers the map's entries in insertion order to the visitor until it answers false.
template <typename Visitor>
void VisitEntries(RuntimeObjectHeader* window, Visitor visit) {
  ControlMap* map = window ? AsWindowObject(window)->controls : nullptr;
  if (!map) return;
  ControlMapIterator iterator(map);
  RuntimeObjectHeader* object = nullptr;
  while (iterator.Next(&object) && visit(object, iterator)) continue;
}

// The entry at the position in the map's order with a reference, and its key
// when asked for; nil past the end.
RuntimeObjectHeader* EntryAt(RuntimeObjectHeader* window, int32_t position, TULOstring* key) {
  if (position < 0) return nullptr;
  RuntimeObjectHeader* found = nullptr;
  int32_t i = 0;
  VisitEntries(window, [&](RuntimeObjectHeader* object, ControlMapIterator& iterator) {
    if (i++ < position) return true;
    found = object;
    if (key) *key = iterator.CurrentKey();
    return false;
  });
  RuntimeLockObject(found);
  return found;
}

}  // namespace

TULOstring ArrayMemberKey(TULOstring name, int32_t index) { return NumberedKey(name, '$', index); }

void WindowAddControl(RuntimeObjectHeader* window, TULOstring name, RuntimeObjectHeader* object) {
  if (!window) {
    ReportFailure(kSourcePath, __LINE__, "self");
    return;
  }
  WindowObject* self = AsWindowObject(window);
  if (!object || !self->controls) return;
  const bool control = IsControl(object);
  const bool paneChild = !control && PaneChildMethod(object, "_SetWindow");
  int32_t index = MemberIndex(object, control, paneChild);
  // A new member of a control array made at run time takes the first index
  // that no member holds.
  if (self->initialControlsCreated && index >= 0) index = FirstFreeIndex(self->controls, name);
  if (paneChild) TellPaneChild(object, window, index);
  if (control) PlaceControl(object, window, name, index);
  TULOstring key = index >= 0 ? ArrayMemberKey(name, index) : StringShare(name);
  StoreInMap(self->controls, key, object);
  StringRelease(key);
  // An embedded control gets its pane from the embedding; a control added
  // again keeps the pane it has and is not opened twice.
  if (self->initialControlsCreated && control && !IsEmbeddedWindowControl(object) && !AsControlObject(object)->pane) {
    OpenAddedControl(object);
  }
}

void WindowAddMenuHandler(RuntimeObjectHeader* window, TULOstring name, void* handler) {
  if (!window) {
    ReportFailure(kSourcePath, __LINE__, "self");
    return;
  }
  if (!name) {
    ReportFailure(kSourcePath, __LINE__, "name");
    return;
  }
  WindowObject* self = AsWindowObject(window);
  if (!handler || !self->menuHandlers) return;
  self->menuHandlers->Insert(name, handler);
}

int32_t WindowControlCount(RuntimeObjectHeader* window) {
  int32_t count = 0;
  VisitEntries(window, [&](RuntimeObjectHeader* object, ControlMapIterator&) {
    if (IsControl(object)) ++count;
    return true;
  });
  return count;
}

RuntimeObjectHeader* windowControl(RuntimeObjectHeader* window, int32_t index) {
  RuntimeObjectHeader* found = nullptr;
  int32_t controls = 0;
  VisitEntries(window, [&](RuntimeObjectHeader* object, ControlMapIterator&) {
    if (IsControl(object) && controls++ == index) found = object;
    return !found;
  });
  if (!found) {
    RaiseOutOfBoundsException();
    return nullptr;
  }
  RuntimeLockObject(found);
  return found;
}

int32_t windowControlCountGetter(RuntimeObjectHeader* window, int32_t) { return WindowControlCount(window); }

int32_t WindowGetObjectCount(RuntimeObjectHeader* window) {
  ControlMap* map = window ? AsWindowObject(window)->controls : nullptr;
  return map ? static_cast<int32_t>(map->Count()) : 0;
}

RuntimeObjectHeader* WindowGetObject(RuntimeObjectHeader* window, int32_t index) {
  return EntryAt(window, index, nullptr);
}

TULOstring WindowGetObjectName(RuntimeObjectHeader* window, int32_t index) {
  TULOstring key = nullptr;
  RuntimeUnlockObject(EntryAt(window, index, &key));
  return key;
}

}  // namespace kq
