/*
 * Builds source-like text for parameter lists and instance variables out of class and type
 * records. DeclarationText walks the parameter entries and lets two helpers append the typed name
 * and then the default value; without entries it hands out the stored declaration. Text grows from
 * a nil handle, and temporary pieces are released once appended, so the caller is left with one
 * reference to release.
 */
#include "kernel/strings/DeclarationText.h"

#include "kernel/loader/ExportIndex.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/strings/TypeText.h"
#include "kernel/strings/ValueStrings.h"

namespace kq {
namespace {

const char kSourcePath[] = "Common/Object Model/declarationtext";

// Reads the kind from the first 32 bits, so a type record must begin with it. A null type gives
// ~0, which lets the callers compare kinds without a null test of their own.
uint32_t KindOf(const void* type) { return type ? *static_cast<const uint32_t*>(type) : ~0u; }

bool IsIntrinsicNamed(const void* type, const char* name) {
  return KindOf(type) == kTypeIntrinsic && AsciiEqualNoCase(static_cast<const IntrinsicTypeRecord*>(type)->name, name);
}

// Takes over the caller's reference to piece; a fresh TypeName result passed straight to
// StringAppend would leak.
void AppendReleasing(TULOstring* text, TULOstring piece) {
  StringAppend(text, piece);
  StringRelease(piece);
}

void AppendTypedName(TULOstring* text, const ClassParameterEntry& parameter) {
  StringAppendCString(text, parameter.name);
  if (KindOf(parameter.type) == kTypeArray) {
    StringAppendCString(text, "() As ");
    AppendReleasing(text, TypeName(static_cast<const ArrayTypeRecord*>(parameter.type)->elementType));
  } else {
    StringAppendCString(text, " As ");
    AppendReleasing(text, TypeName(parameter.type));
  }
}

// The same 32-bit slot is read by type: a string record pointer for String, a truth value for
// Boolean, otherwise a number. In the last branch 0xFFFFFFFF becomes "=-1".
void AppendDefaultValue(TULOstring* text, const ClassParameterEntry& parameter) {
  const uint32_t value = parameter.defaultValue;
  if (IsIntrinsicNamed(parameter.type, "String")) {
    StringAppendCString(text, "=\"");
    StringAppend(text, reinterpret_cast<TULOstring>(value));
    StringAppendCString(text, "\"");
  } else if (IsIntrinsicNamed(parameter.type, "Boolean")) {
    StringAppendCString(text, value ? "=True" : "=False");
  } else if (IsIntrinsicNamed(parameter.type, "Color")) {
    StringAppendCString(text, "=&h");
    AppendReleasing(text, UInt32ToHexString(value));
  } else if (KindOf(parameter.type) == kTypeClass && value == 0) {
    StringAppendCString(text, "=Nil");
  } else {
    StringAppendCString(text, "=");
    AppendReleasing(text, Int32ToString(static_cast<int32_t>(value)));
  }
}

}  // namespace

TULOstring TypeRecordToText(const void* type, TULOstring storedText) {
  return type ? TypeName(type) : StringShare(storedText);
}

TULOstring DeclarationText(const ObjectMethod* method) {
  const ClassMethodEntry& entry = method->entry;
  if (entry.parameterCount == 0 || !entry.parameters) return StringShare(method->declaration);
  TULOstring text = nullptr;
  for (uint32_t i = 0; i < entry.parameterCount; ++i) {
    const ClassParameterEntry& parameter = entry.parameters[i];
    if (i > 0) StringAppendCString(&text, ", ");
    if (i == 0 && (entry.kind & kMethodExtends)) StringAppendCString(&text, "Extends ");
    // Tested apart from the first-parameter case, because a single parameter is both first and
    // last and can get both words.
    if (i + 1 == entry.parameterCount && (entry.kind & kMethodAssigns)) StringAppendCString(&text, "Assigns ");
    if (parameter.paramArray) StringAppendCString(&text, "ParamArray ");
    if (parameter.byRef) StringAppendCString(&text, "ByRef ");
    AppendTypedName(&text, parameter);
    if (parameter.hasDefault) AppendDefaultValue(&text, parameter);
  }
  return text;
}

TULOstring InstanceVariableDeclaration(const InstanceVariable* ivar) {
  TULOstring text = nullptr;
  // Private is tested first, so it wins when both bits are set.
  if (ivar->access & kAccessPrivate) {
    StringAppendCString(&text, "Private ");
  } else if (ivar->access & kAccessProtected) {
    StringAppendCString(&text, "Protected ");
  }
  if (StringLength(ivar->declaration) != 0) {
    StringAppend(&text, ivar->declaration);
    return text;
  }
  StringAppend(&text, ivar->name);
  StringAppendCString(&text, " As ");
  // The failure is reported, and the caller still gets the text so far, ending in " As ".
  if (!ivar->type) {
    ReportFailure(kSourcePath, 0, "varType");
    return text;
  }
  AppendReleasing(&text, TypeName(ivar->type));
  return text;
}

bool MethodCallableWithoutArguments(const ObjectMethod* method) {
  for (uint32_t i = 0; i < method->entry.parameterCount; ++i) {
    if (!method->entry.parameters[i].hasDefault) return false;
  }
  return true;
}

}  // namespace kq
