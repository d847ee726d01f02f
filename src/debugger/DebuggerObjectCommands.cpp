/*
 * Answers the front end's questions about run-time objects and keeps the list of objects it
 * watches. The display string is fetched by guarded memory reads alone, while the array and
 * picture commands run run-time code on the object and therefore first check that it is alive and
 * of the right kind. A request that fails a check gets no answer. The watch list lives in the
 * shared debugger state and is matched by address, without reading the objects.
 */
#include <string>

#include "debugger/DebuggerCommands.h"
#include "debugger/DebuggerMemoryGuardPosix.h"
#include "debugger/DebuggerState.h"
#include "debugger/DebuggerValueText.h"
#include "debugger/DebuggerWireFields.h"
#include "graphics/Picture.h"
#include "kernel/containers/Array.h"
#include "kernel/objects/MemberLookup.h"

namespace kq {
namespace {

// The object's tenth 32-bit word holds a string in the classes the front end asks about.
constexpr uintptr_t kDisplayStringOffset = 9 * 4;

bool Watched(RuntimeObjectHeader* object) {
  for (uint32_t i = 0; i < gDebugger.watched.Count(); ++i) {
    if (gDebugger.watched[i] == object) return true;
  }
  return false;
}

}  // namespace

bool DebuggerObjectClass(const DebuggerRequest& request) {
  std::string name;
  const uintptr_t object = request.Address(1);
  if (object != 0 && DebuggerClassNameText(object, &name)) request.AnswerValue("VALOC", name);
  return false;
}

bool DebuggerObjectString(const DebuggerRequest& request) {
  const uintptr_t object = request.Address(1);
  uintptr_t record = 0;
  TULOstring text = nullptr;
  // The word holds a pointer to the string record, so two guarded reads follow each other: for an
  // object at 0x1000 the pointer comes from 0x1024. A null pointer still gets an answer, with a
  // null string.
  if (object == 0 || !DebuggerReadValue(object + kDisplayStringOffset, &record)) return false;
  if (!DebuggerReadStringRecord(record, &text)) return false;
  request.AnswerValue("VALDS", DebuggerEncodedString(text));
  StringRelease(text);
  return false;
}

bool DebuggerArrayBounds(const DebuggerRequest& request) {
  const uintptr_t address = request.Address(1);
  if (address == 0 || !DebuggerIsLiveObject(address)) return false;
  auto* array = reinterpret_cast<Array*>(address);
  if (!ObjectIsArray(&array->header)) return false;
  std::string text = DebuggerHexField(reinterpret_cast<uintptr_t>(array->buffer), 4);
  // Asking for dimension -1 yields the number of dimensions. For bounds 3 and 4 with 8-byte
  // elements the answer lists the buffer address, 3, 4 and 8; without an element size function the
  // last field is absent.
  const int32_t dimensions = RuntimeUBound2Param(array, -1);
  for (int32_t d = 1; d <= dimensions; ++d) {
    text += ' ' + DebuggerHexField(static_cast<uint32_t>(RuntimeUBound2Param(array, d)), 4);
  }
  if (const auto elementSize = reinterpret_cast<ArrayElementSizeFunction>(array->methodTable->elementSize)) {
    text += ' ' + DebuggerHexField(static_cast<uint32_t>(elementSize(array)), 4);
  }
  request.AnswerValue("VALABB", text);
  return false;
}

bool DebuggerPictureMask(const DebuggerRequest& request) {
  const uintptr_t address = request.Address(1);
  if (address == 0 || !DebuggerIsLiveObject(address)) return false;
  auto* picture = reinterpret_cast<RuntimeObjectHeader*>(address);
  if (!ObjectIsAClassNamed(picture, PictureClassDefinition())) return false;
  RuntimeObjectHeader* mask = pictureMaskGetter(picture, 0);
  DebuggerSendReply("PMD", request.arguments + ' ' + DebuggerHexField(reinterpret_cast<uintptr_t>(mask), 4));
  // The getter's reference is given up only after the reply has been built from the mask's
  // address.
  RuntimeUnlockObject(mask);
  return false;
}

bool DebuggerWatchAdd(const DebuggerRequest& request) {
  auto* object = reinterpret_cast<RuntimeObjectHeader*>(request.Address(1));
  if (object && !Watched(object)) gDebugger.watched.Append(object);
  return false;
}

bool DebuggerWatchRemove(const DebuggerRequest& request) {
  auto* object = reinterpret_cast<RuntimeObjectHeader*>(request.Address(1));
  // Walks down so that a removal does not disturb the indexes still to visit. The test comes
  // before the decrement, so a count of 3 visits 2, 1, 0 and an empty list none, though the index
  // is unsigned.
  for (uint32_t i = gDebugger.watched.Count(); object && i-- > 0;) {
    if (gDebugger.watched[i] == object) gDebugger.watched.RemoveAt(i);
  }
  return false;
}

}  // namespace kq
