/*
 * Reads and replaces values in the application's variables, which the front end names by address
 * in the first field. The usual read fetches the pointer the variable holds, copies the text or
 * describes the object it leads to, and answers with the request's arguments echoed before the
 * value. When a guarded read fails, no answer is sent. The handlers return false whether or not
 * they answered.
 */
#include <string>
#include <vector>

#include "debugger/DebuggerCommands.h"
#include "debugger/DebuggerMemoryGuardPosix.h"
#include "debugger/DebuggerValueText.h"
#include "debugger/DebuggerVariableText.h"
#include "debugger/DebuggerWireFields.h"
#include "lang/StringFunctions.h"

namespace kq {
namespace {

// Reads the pointer stored in the variable; false when the variable cannot be read.
bool ReadPointer(const DebuggerRequest& request, uintptr_t* pointer) {
  return DebuggerReadValue(request.Address(1), pointer);
}

// Takes over s and releases it after encoding, so the caller must not use it afterwards.
void AnswerString(const DebuggerRequest& request, const char* answerTag, TULOstring s) {
  request.AnswerValue(answerTag, DebuggerEncodedString(s));
  StringRelease(s);
}

// A variable that holds nil is still answered, with an empty text; only an unreadable variable or
// text gets no answer.
template <typename Read>
bool AnswerPointedText(const DebuggerRequest& request, const char* answerTag, Read&& read) {
  uintptr_t pointer = 0;
  TULOstring text = nullptr;
  if (ReadPointer(request, &pointer) && read(pointer, &text)) AnswerString(request, answerTag, text);
  return false;
}

// The object in the variable, described; variable address 0 gets no answer.
bool AnswerHeldObject(const DebuggerRequest& request, const char* answerTag,
                      bool (*describe)(uintptr_t, std::string*)) {
  uintptr_t object = 0;
  std::string text;
  // The order matters: describe runs only on a pointer that was really read, and its false result
  // holds back a half-built text.
  if (request.Address(1) != 0 && ReadPointer(request, &object) && describe(object, &text)) {
    request.AnswerValue(answerTag, text);
  }
  return false;
}

}  // namespace

bool DebuggerReadStringVariable(const DebuggerRequest& request) {
  uintptr_t record = 0;
  TULOstring text = nullptr;
  if (!ReadPointer(request, &record) || !DebuggerReadStringRecord(record, &text)) return false;
  // The second field limits the length. A missing field reads as 0 and 0xFFFFFFFF as -1; both send
  // the whole string.
  const int32_t count = static_cast<int32_t>(request.Number(2));
  if (count >= 1) {
    TULOstring left = StringDBCSLeft(text, count);
    // The shortened string is a separate one, so the full string is released before the variable
    // takes its place.
    StringRelease(text);
    text = left;
  }
  AnswerString(request, "VALS", text);
  return false;
}

bool DebuggerReadCStringVariable(const DebuggerRequest& request) {
  return AnswerPointedText(request, "VALCS", DebuggerReadCStringAt);
}

bool DebuggerReadCFStringVariable(const DebuggerRequest& request) {
  AnswerString(request, "VALCFS", nullptr);
  return false;
}

bool DebuggerReadPStringVariable(const DebuggerRequest& request) {
  return AnswerPointedText(request, "VALPS", DebuggerReadPStringAt);
}

bool DebuggerReadWStringVariable(const DebuggerRequest& request) {
  return AnswerPointedText(request, "VALWS", DebuggerReadWStringAt);
}

bool DebuggerReadObjectVariable(const DebuggerRequest& request) {
  return AnswerHeldObject(request, "VALO", DebuggerObjectText);
}

bool DebuggerReadVariantVariable(const DebuggerRequest& request) {
  return AnswerHeldObject(request, "VALV", DebuggerVariantText);
}

bool DebuggerWriteStringVariable(const DebuggerRequest& request) {
  const uintptr_t variable = request.Address(1);
  uintptr_t old = 0;
  TULOstring replacement = nullptr;
  TULOstring current = nullptr;
  // Tests that the variable holds a readable string record before anything is changed; current
  // serves only this test and is released at once.
  const bool holdsString = ReadPointer(request, &old) && DebuggerReadStringRecord(old, &current);
  StringRelease(current);
  if (!holdsString || !ReadDebuggerEncodedString(request.Field(2), &replacement)) {
    // Still nil here if the test failed, as the field is then not decoded.
    StringRelease(replacement);
    return false;
  }
  // The old string is released only when the variable could take the new one.
  if (DebuggerWriteMemory(variable, &replacement, sizeof replacement)) {
    // The write handed the new string's reference to the variable, so the replacement is not
    // released on this path.
    StringRelease(reinterpret_cast<TULOstring>(old));
  } else {
    // The variable still holds the old string, so the unused new one is dropped.
    StringRelease(replacement);
  }
  return false;
}

}  // namespace kq
