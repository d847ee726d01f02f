// Every member of the classes without a Linux implementation links by name,
// and answers its neutral value (or raises its one exception) whatever it is
// given: nil for every object and string, random values for every scalar.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "app/Startup.h"
#include "kernel/loader/RelocEntry.h"
#include "kernel/objects/IntrinsicClassRegistry.h"
#include "kernel/objects/RuntimeClass.h"
#include "support/AssertRecorder.h"
#include "support/OwnedString.h"
#include "support/RaisedExceptions.h"
#include "unsupported/DockItem.h"

namespace kq::test {
namespace {

// The signature of an export: its result, then one letter per parameter.
// Results: v none, i Integer, b Boolean, f Single, d Double, s String,
// o object (a reference the caller owns), a array (the same), p plain pointer.
// Parameters: n nil (object, string, array or pointer), i Integer or Boolean,
// f Single, d Double.
struct Export {
  // Looked up at run time through CodeOf, so a misspelt name shows as a failed test and not as a
  // link error.
  const char* name;
  // For example, "snni" is a String result, then two nil words and one Integer. The calls go
  // through cast function pointers, so the compiler can't check these letters: a wrong one gives
  // the callee the wrong words or reads its result in the wrong way.
  const char* signature;
};

// The name test and the call test both run over this whole table, so a new member needs one entry
// here. If it raises, answers something other than zero, or returns a new object, ExpectedRaise,
// ExpectedWord or AnswersANewObject must know its name too.
const Export kExports[] = {
    {"DockItemInitializer", "vn"},
    {"DockItemFinalizer", "vn"},
    {"DockItemIconGraphicsGetter", "oni"},
    {"DockItemResetIcon", "vn"},
    {"DockItemIconUpdate", "vn"},
    {"AppDockItemGetter", "oni"},
    {"appResourceForkGetter", "oni"},
    {"ResourceForkDestructor", "vn"},
    {"resourceForkTypeCount", "ini"},
    {"resourceForkClose", "vn"},
    {"resourceForkResourceType", "sni"},
    {"resourceForkGetResource", "snni"},
    {"resourceForkGetNamedResource", "snnn"},
    {"resourceForkResourceCount", "inn"},
    {"resourceForkResourceID", "inni"},
    {"resourceForkResourceName", "snni"},
    {"resourceForkAddResource", "vnnnin"},
    {"resourceForkRemoveResource", "vnni"},
    {"resourceForkAddPicture", "vnnin"},
    {"resourceForkGetPicture", "oni"},
    {"resourceForkGetNamedPicture", "onn"},
    {"resourceForkGetCicn", "oni"},
    {"resourceForkGetIcl", "oni"},
    {"resourceForkGetIcs", "oni"},
    {"resourceForkGetCursor", "oni"},
    {"resourceForkGetSound", "oni"},
    {"resourceForkGetHandle", "inni"},
    {"resourceForkReleaseHandle", "vni"},
    {"resourceForkGetLocked", "bnni"},
    {"resourceForkGetProtected", "bnni"},
    {"resourceForkGetPreload", "bnni"},
    {"resourceForkGetPurgeable", "bnni"},
    {"resourceForkGetSysHeap", "bnni"},
    {"resourceForkSetLocked", "vnnii"},
    {"resourceForkSetProtected", "vnnii"},
    {"resourceForkSetPreload", "vnnii"},
    {"resourceForkSetPurgeable", "vnnii"},
    {"resourceForkSetSysHeap", "vnnii"},
    {"KeyChainConstructor", "vni"},
    {"KeyChainUnlock", "vnn"},
    {"KeyChainLock", "vni"},
    {"KeyChainAddPassword", "vnnn"},
    {"KeyChainFindPassword", "snn"},
    {"KeyChainItemConstructor", "vn"},
    {"KeyChainItemDestructor", "vn"},
    {"KeyChainItemAttributeGetter", "sni"},
    {"KeyChainItemAttributeSetter", "vnin"},
    {"KeyChainItemDelete", "vn"},
    {"systemGetDefaultKeyChain", "oni"},
    {"systemSetDefaultKeyChain", "vnin"},
    {"systemGetKeyChainCount", "ini"},
    {"appleEventNewConstructor", "vn"},
    {"appleEventRecordConstructor", "vn"},
    {"appleEventDescListConstructor", "vn"},
    {"appleEventDestructor", "vn"},
    {"appleEventItemDestructor", "vn"},
    {"appleEventTemplateDestructor", "vn"},
    {"appleEventReplyStringGetter", "sni"},
    {"appleEventReplyStringSetter", "vnin"},
    {"appleEventReplyBooleanGetter", "bni"},
    {"appleEventReplyBooleanSetter", "vnii"},
    {"appleEventReplyIntegerGetter", "ini"},
    {"appleEventReplyIntegerSetter", "vnii"},
    {"appleEventReply4CharCodeGetter", "sni"},
    {"appleEventReply4CharCodeSetter", "vnin"},
    {"appleEventReplySingleGetter", "fni"},
    {"appleEventReplySingleSetter", "vnif"},
    {"appleEventReplyDoubleGetter", "dni"},
    {"appleEventReplyDoubleSetter", "vnid"},
    {"appleEventReplyFolderItemGetter", "oni"},
    {"appleEventReplyFolderItemSetter", "vnin"},
    {"appleEventReplyObjSpecGetter", "oni"},
    {"appleEventReplyObjSpecSetter", "vnin"},
    {"appleEventReplyDescListGetter", "oni"},
    {"appleEventReplyRecordGetter", "oni"},
    {"appleEventPtrGetter", "ini"},
    {"appleEventGetIntParam", "inn"},
    {"appleEventSetIntParam", "vnni"},
    {"appleEventGetSingleParam", "fnn"},
    {"appleEventSetSingleParam", "vnnf"},
    {"appleEventGetDoubleParam", "dnn"},
    {"appleEventSetDoubleParam", "vnnd"},
    {"appleEventGetBooleanParam", "bnn"},
    {"appleEventSetBooleanParam", "vnni"},
    {"appleEventGetStringParam", "snn"},
    {"appleEventSetStringParam", "vnnn"},
    {"appleEventGetMacTypeParam", "snn"},
    {"appleEventSetMacTypeParam", "vnnn"},
    {"appleEventGetEnumeratedParam", "snn"},
    {"appleEventSetEnumeratedParam", "vnnn"},
    {"appleEventGetFolderItemParam", "onn"},
    {"appleEventSetFolderItemParam", "vnnn"},
    {"appleEventGetDescListParam", "onn"},
    {"appleEventGetDescParam", "onn"},
    {"appleEventGetRecordParam", "onn"},
    {"appleEventSetDescParam", "vnnn"},
    {"appleEventSetNullParam", "vnn"},
    {"appleEventSend", "bn"},
    {"appleEventLoadFromTemplate", "vnn"},
    {"appleEventDescListCount", "ini"},
    {"appleEventDescListGetIntItem", "ini"},
    {"appleEventDescListGetStrItem", "sni"},
    {"appleEventDescListGetFolderItemItem", "oni"},
    {"appleEventDescListGetRecordItem", "oni"},
    {"appleEventDescListGetBooleanItem", "bni"},
    {"appleEventDescListGetDescListItem", "oni"},
    {"appleEventDescListGetObjSpecItem", "oni"},
    {"appleEventDescListAppendInteger", "vni"},
    {"appleEventDescListAppendString", "vnn"},
    {"appleEventDescListAppendFolderItem", "vnn"},
    {"appleEventDescListAppendRecord", "vnn"},
    {"appleEventDescListAppendBoolean", "vni"},
    {"aeTemplateSetIntParam", "vnni"},
    {"aeTemplateSetStringParam", "vnnn"},
    {"aeTemplateSetFolderItemParam", "vnnn"},
    {"aeTargetRemoteGetter", "bni"},
    {"aeTargetNameGetter", "sni"},
    {"aeTargetZoneGetter", "sni"},
    {"aeTargetComputerGetter", "sni"},
    {"aeTargetPortTypeGetter", "sni"},
    {"getNamedObjectDescriptor", "onnn"},
    {"getUniqueIDObjectDescriptor", "onni"},
    {"getOrdinalObjectDescriptor", "onnn"},
    {"getIndexedObjectDescriptor", "onni"},
    {"getPropertyObjectDescriptor", "onn"},
    {"getStringComparisonObjectDescriptor", "onnn"},
    {"getRangeObjectDescriptor", "onnnn"},
    {"getTestObjectDescriptor", "onnn"},
    {"aeTargetNewAppleEvent", "onnn"},
    {"OLEObjectConstructor", "vn"},
    {"OLEObjectDestructor", "vn"},
    {"OLEObjectCopyConstructor", "vnn"},
    {"OLEObjectProgramIDConstructor", "vnn"},
    {"OLEObjectNewInstanceConstructor", "vnni"},
    {"COMVARIANTToKQVariant", "inn"},
    {"KQVariantToCOMVARIANT", "inn"},
    {"OLEObjectInvoke", "onn"},
    {"OLEObjectInvokeNoReturnValue", "vnn"},
    {"OLEObjectInvokeWithParams", "onnn"},
    {"OLEObjectInvokeWithParamsNoReturnValue", "vnnn"},
    {"OLEObjectPropertyGetter", "onn"},
    {"OLEObjectPropertySetter", "vnnn"},
    {"OLEObjectPropertySetterWithValue", "vnnin"},
    {"OLEObjectPropertySetterWithParameters", "vnnnn"},
    {"OLEObjectPropertyArrayGetter", "ann"},
    {"OLEObjectPropertyArrayWithParametersGetter", "annn"},
    {"OLEObjectNoReturnOperatorLookup", "vnnn"},
    {"OLEObjectOperatorLookup", "onnn"},
    {"OLEObjectOperatorLookupSetterWithParameters", "vnnnn"},
    {"OLEObjectTypeName", "sn"},
    {"OLEObjectOperatorConvert", "on"},
    {"OLEObjectOperatorCompare", "inn"},
    {"OLEObjectOperatorAdd", "onn"},
    {"OLEObjectOperatorSubtract", "onn"},
    {"OLEObjectOperatorMultiply", "onn"},
    {"OLEObjectOperatorDivide", "onn"},
    {"OLEObjectOperatorIntegerDivide", "onn"},
    {"OLEObjectOperatorModulo", "onn"},
    {"OLEObjectOperatorAddRight", "onn"},
    {"OLEObjectOperatorSubtractRight", "onn"},
    {"OLEObjectOperatorMultiplyRight", "onn"},
    {"OLEObjectOperatorDivideRight", "onn"},
    {"OLEObjectOperatorIntegerDivideRight", "onn"},
    {"OLEObjectOperatorModuloRight", "onn"},
    {"OLEObjectOperatorAnd", "onn"},
    {"OLEObjectOperatorOr", "onn"},
    {"OLEObjectOperatorNegate", "on"},
    {"OLEObjectOperatorNot", "on"},
    {"OLEParameterDestructor", "vn"},
    {"OLEParameterValueGetter", "oni"},
    {"OLEParameterValueSetter", "vnin"},
    {"OLEParameterValueArraySetter", "vnin"},
    {"OLEContainerCreatePane", "vn"},
    {"OLEContainerDestructor", "vn"},
    {"OLEContainerCreateObject", "bni"},
    {"OLEContainerDestroyObject", "vn"},
    {"OLEContainerShowPropertyPages", "vn"},
    {"OLEContainerShow", "vn"},
    {"OLEContainerContentGetter", "oni"},
    {"RuntimeNotePlayerConstructor", "vn"},
    {"RuntimeNotePlayerDestructor", "vn"},
    {"notePlayerInstrumentSetter", "vnii"},
    {"notePlayerPlayNote", "vnii"},
    {"RegistryItemPathCtor", "vnni"},
    {"RegistryItemCopyCtor", "vnn"},
    {"RegistryItemDestructor", "vn"},
    {"RegistryParentGetter", "oni"},
    {"RegistryItemKeyCountGetter", "ini"},
    {"RegistryItemFolderCountGetter", "ini"},
    {"RegistryItemPathGetter", "sni"},
    {"RegistryItemAddFolder", "onn"},
    {"RegistryItemDelete", "vnn"},
    {"RegistryItemValueGetter", "onn"},
    {"RegistryItemValueSetter", "vnnn"},
    {"RegistryItemNumValueGetter", "oni"},
    {"RegistryItemNumValueSetter", "vnin"},
    {"RegistryItemDefaultValueGetter", "oni"},
    {"RegistryItemDefaultValueSetter", "vnin"},
    {"RegistryItemChild", "onn"},
    {"RegistryItemItem", "oni"},
    {"RegistryItemNameGetter", "sni"},
    {"RegistryItemKeyTypeGetter", "ini"},
    {"MDIWindowConstructor", "vn"},
    {"MDIWindowDestructor", "vn"},
    {"MDIWindowPosGetter", "ini"},
    {"MDIWindowPosSetter", "vnii"},
    {"MDIWindowTitleGetter", "sni"},
    {"MDIWindowTitleSetter", "vnin"},
    {"MDIWindowVisibleGetter", "bni"},
    {"MDIWindowVisibleSetter", "vnii"},
    {"MDIWindowHandleGetter", "ini"},
    {"MDIWindowMaximize", "vn"},
    {"MDIWindowMinimize", "vn"},
    {"MDIWindowRestore", "vn"},
    {"RuntimeSpeak", "vn"},
    {"TULODBConnectionDialogCreate", "pn"},
    {"TULODBConnectionDialogAddField", "vnnni"},
    {"TULODBConnectionDialogShow", "in"},
    {"TULODBConnectionDialogDelete", "vn"},
};

// The address that the loader's table holds for a name, or null when the name isn't there. Callers
// must check for null before they call it.
void* CodeOf(const char* name) {
  OwnedString text(MakeString(name));
  const RelocEntry* entry = RelocEntryLookup(text.s);
  return entry ? entry->code : nullptr;
}

TEST(InertExports, EveryMemberIsFoundByItsName) {
  // A failure doesn't stop the loop, so one run lists all the missing names.
  for (const Export& e : kExports) EXPECT_NE(CodeOf(e.name), nullptr) << e.name;
}

// Each class is found in two stages: its definition by name, then the RuntimeClass made from that
// definition, which carries the instance size.
TEST(InertExports, EveryClassIsFoundByNameWithItsInstanceSize) {
  // Registration comes before the lookups by name below.
  RegisterRuntimeClasses();
  const struct {
    const char* name;
    // Written out as a number and not as sizeof, so a change in an object's layout fails here.
    uint32_t size;
  } classes[] = {
      {"OLEContainer", 136},       {"OLEObject", 36},
      {"OLEParameter", 44},        {"AppleEvent", 52},
      {"AppleEventRecord", 52},    {"AppleEventDescList", 52},
      {"AppleEventObjectSpecifier", 52}, {"AppleEventTemplate", 40},
      {"AppleEventTarget", 276},   {"DockItem", 40},
      {"NotePlayer", 136},         {"KeyChain", 28},
      {"KeyChainItem", 48},        {"RegistryItem", 28},
      {"MDIWindow", 56},           {"ResourceFork", 24},
  };
  for (const auto& c : classes) {
    OwnedString name(MakeString(c.name));
    ObjectDefinition* definition = IntrinsicClassLookup(name.s);
    // Stops the test, since the definition is passed on by the next call.
    ASSERT_NE(definition, nullptr) << c.name;
    // Conversion has to come before RuntimeLookupClass, which is expected to find the class under
    // the same name.
    ObjectDefinitionConvert(definition);
    RuntimeClass* found = RuntimeLookupClass(name.s);
    ASSERT_NE(found, nullptr) << c.name;
    EXPECT_EQ(found->instanceSize, c.size) << c.name;
  }
}

// Up to eight argument words: a cdecl callee reads those it declares and the
// caller takes them all off again.
using WordCall = uint32_t (*)(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t);
using SingleCall = float (*)(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t);
using DoubleCall = double (*)(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t);

// Turns the parameter letters into argument words. For "nnd" that is 0, 0, two random words for
// the Double, and four zeros of padding. The generator is passed by reference, so each call goes
// on from the state the last one left.
std::vector<uint32_t> Arguments(const char* parameters, std::mt19937& random) {
  std::vector<uint32_t> words;
  for (const char* p = parameters; *p; ++p) {
    if (*p == 'n') {
      words.push_back(0);
    } else {
      // Raw random bits serve for Single and Double as well, so those can be any pattern, NaN
      // included. Members must not depend on the value.
      words.push_back(random());
      // A Double takes up two 32-bit words on the stack; with just one, the parameters after it
      // would be shifted.
      if (*p == 'd') words.push_back(random());
    }
  }
  // Pads to the fixed eight words of the call types. A signature that needed more than eight would
  // be cut short here, so such a member would need wider call types.
  words.resize(8, 0);
  return words;
}

bool StartsWith(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

// The exception a member raises for any argument, or "" for none; "*" for
// the operators, which are Variant operations and raise as those do for a
// nil operand.
std::string ExpectedRaise(const std::string& name) {
  // Compared by full name, because the other RegistryItem members, such as the destructor and the
  // getters, raise nothing.
  if (name == "RegistryItemPathCtor" || name == "RegistryItemCopyCtor") return "RegistryAccessErrorException";
  // These share the OLEObject prefix with members that raise, so they have to be sorted out before
  // the prefix rules below.
  static const char* const kQuiet[] = {"OLEObjectConstructor", "OLEObjectDestructor",
                                       "OLEObjectCopyConstructor", "OLEObjectProgramIDConstructor",
                                       "OLEObjectNewInstanceConstructor", "OLEObjectTypeName"};
  for (const char* quiet : kQuiet) {
    if (name == quiet) return "";
  }
  // OLEObjectOperatorAdd gives "*", while OLEObjectOperatorLookup contains "Lookup" and falls
  // through to the last rule, which gives "OLEException".
  if (StartsWith(name.c_str(), "OLEObjectOperator") && name.find("Lookup") == std::string::npos) return "*";
  // The prefix is OLEObject and not OLE, so members of OLEParameter and OLEContainer are expected
  // to raise nothing.
  return StartsWith(name.c_str(), "OLEObject") ? "OLEException" : "";
}

// What a member that does not raise answers.
int64_t ExpectedWord(const std::string& name) {
  // These three answer -1. Nil strings, objects and pointers count as zero words, so the 0 below
  // covers them too.
  if (name == "RegistryItemKeyCountGetter" || name == "RegistryItemFolderCountGetter" ||
      name == "RegistryItemKeyTypeGetter") {
    return -1;
  }
  return 0;
}

// These return an object even when all their objects are nil. The two array getters also raise, so
// their call must give both an exception and an array.
bool AnswersANewObject(const std::string& name) {
  return name == "appResourceForkGetter" || name == "OLEObjectPropertyArrayGetter" ||
         name == "OLEObjectPropertyArrayWithParametersGetter";
}

// Checks a result that came back as a word, then gives up the reference if it holds one. The
// release follows the checks and doesn't depend on them, so an unexpected object is released as
// well.
void CheckAnswer(const Export& e, uint32_t word) {
  const char result = e.signature[0];
  // Tested first, since an operator's result letter says how to release the answer but not what
  // the answer should be.
  if (ExpectedRaise(e.name) == "*") {
    // An operator answers what the Variant operation answers.
  } else if (AnswersANewObject(e.name)) {
    EXPECT_NE(word, 0u) << e.name;
  } else if (result == 'b') {
    // A Boolean fills just the low byte of the result; the other bytes may hold leftovers. A word
    // of 0x12345600 still counts as false.
    EXPECT_EQ(word & 0xFF, 0u) << e.name;
  } else if (result != 'v') {
    // Read as signed, so that 0xFFFFFFFF compares equal to an expected -1. A member without a
    // result is left out, because its word means nothing.
    EXPECT_EQ(static_cast<int32_t>(word), ExpectedWord(e.name)) << e.name;
  }
  // Nil needs no release.
  if (!word) return;
  // The signature decides how to release: strings and objects have different calls, and a plain
  // pointer has none.
  if (result == 's') StringRelease(reinterpret_cast<TULOstring>(word));
  if (result == 'o' || result == 'a') RuntimeUnlockObject(reinterpret_cast<RuntimeObjectHeader*>(word));
}

// Makes one call with fresh arguments and checks its answer. Exceptions are left to the caller,
// which takes them from the recorder after each call.
void CallOnce(const Export& e, std::mt19937& random) {
  const std::vector<uint32_t> a = Arguments(e.signature + 1, random);
  void* code = CodeOf(e.name);
  // This leaves CallOnce but not the test, so the caller's loop goes on with the next round.
  ASSERT_NE(code, nullptr) << e.name;
  const char result = e.signature[0];
  // In the 32-bit cdecl convention a Single or Double result comes back in a floating-point
  // register, so each needs its own function type. Called as a word function, its result would
  // never be read.
  if (result == 'f') {
    EXPECT_EQ(reinterpret_cast<SingleCall>(code)(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]), 0.0f) << e.name;
  } else if (result == 'd') {
    EXPECT_EQ(reinterpret_cast<DoubleCall>(code)(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]), 0.0) << e.name;
  } else {
    // Integers, Booleans, pointers and members without a result all come back this way;
    // CheckAnswer tells them apart.
    CheckAnswer(e, reinterpret_cast<WordCall>(code)(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]));
  }
}

// Runs each export 16 times with new scalars and expects the same outcome in each round: either
// the neutral answer and no exception, or exactly one exception of the expected class.
TEST(InertExports, NilObjectsAndRandomScalarsGiveTheNeutralAnswerOrTheOneException) {
  RecordRaises raises;
  // A fixed seed gives the same arguments in each run, so a failure can be repeated. They also
  // depend on the order of the table: a new entry changes the values that later ones get.
  std::mt19937 random(20261214);
  constexpr int kRounds = 16;
  for (const Export& e : kExports) {
    const std::string expected = ExpectedRaise(e.name);
    for (int round = 0; round < kRounds; ++round) {
      CallOnce(e, random);
      // Taken after each call, so an exception is charged to the member that raised it and can't
      // spill over into the next round.
      const std::vector<RaisedException> raised = RecordRaises::Take();
      if (expected.empty()) {
        // The message reads the first exception, which is sound because it is built only when the
        // check fails and the list therefore has one.
        EXPECT_TRUE(raised.empty()) << e.name << " raised " << raised.front().className;
      } else if (expected != "*") {
        // Stops the test when the count is wrong, so that the next line never indexes an empty
        // list. For "*" neither check runs, but Take has still cleared what the operator raised.
        ASSERT_EQ(raised.size(), 1u) << e.name;
        EXPECT_EQ(raised[0].className, expected) << e.name;
      }
    }
  }
}

// The consistency checks report a nil dock item and a nil application.
TEST(InertExports, DockItemMembersReportANilOwner) {
  // Both calls still answer nil after reporting, so the check doesn't end the call with an
  // exception or a crash.
  EXPECT_EQ(DockItemIconGraphicsGetter(nullptr, 0), nullptr);
  EXPECT_EQ(AppDockItemGetter(nullptr, 0), nullptr);
  // One report for each call, in the order of the calls. The count must hold before the entries
  // are read.
  ASSERT_EQ(Asserts().reports.size(), 2u);
  // The recorded condition names what was nil, which tells the two reports apart.
  EXPECT_EQ(Asserts().reports[0].condition, "dockItem");
  EXPECT_EQ(Asserts().reports[1].condition, "app");
}

}  // namespace
}  // namespace kq::test
