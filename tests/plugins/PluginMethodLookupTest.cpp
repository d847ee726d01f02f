// Methods of run-time classes and global functions found by declarations,
// and the declarations rendered from run-time method entries.
#include <gtest/gtest.h>

#include <string>

#include "kernel/objects/RuntimeClass.h"
#include "kernel/objects/RuntimeObject.h"
#include "plugins/PluginClassBuild.h"
#include "plugins/PluginClassRegistry.h"
#include "plugins/PluginMethodLookup.h"
#include "plugins/PluginMethodRendering.h"
#include "plugins/PluginPropertyGetters.h"
#include "plugins/PluginPropertySetters.h"
#include "plugins/PluginTestSupport.h"
#include "support/AssertRecorder.h"
#include "support/OwnedString.h"

namespace kq {
namespace {

// Checks two directions of one translation: run-time method entries rendered as declarations, and
// declarations used to find methods. Rendering works on single entries made from rows of name,
// signature and flags. Lookup works on a parent and child run-time class filled from such rows, on
// global functions, and on a pair of plug-in classes whose methods stand only in their
// definitions. The functions that build these classes keep the result in a static, so registration
// happens once, on first use, and later tests share the classes.
void* const kArea = reinterpret_cast<void*>(0x1000);
// These addresses are only compared, never called; each differs from the others so that a result
// shows which entry was found.
void* const kAreaOfDoubles = reinterpret_cast<void*>(0x1004);
void* const kItems = reinterpret_cast<void*>(0x1008);
void* const kMake = reinterpret_cast<void*>(0x100c);
void* const kValue = reinterpret_cast<void*>(0x1010);
void* const kOverride = reinterpret_cast<void*>(0x1014);

struct MethodRow {
  const char* name;
  const char* signature;
  uint32_t flags;
  void* function;
};

// Gives the entry two new strings, which someone has to release. RowMethod does so for single
// entries; those set in ParentClass stay with the class.
void SetMethod(RuntimeMethodEntry* entry, const MethodRow& row) {
  entry->name = StringFromLiteral(row.name);
  entry->secondName = StringFromLiteral(row.signature);
  entry->compiled1[0] = row.flags;
  entry->function = row.function;
}

// A method entry made from a row, whose names go with it.
struct RowMethod {
  explicit RowMethod(const MethodRow& row) { SetMethod(&entry, row); }
  ~RowMethod() {
    StringRelease(entry.name);
    StringRelease(entry.secondName);
  }
  // A copy would release the same two strings a second time.
  RowMethod(const RowMethod&) = delete;
  RowMethod& operator=(const RowMethod&) = delete;
  RuntimeMethodEntry entry{};
};

// A signature is the name, the result type and the parameters, separated by percent signs:
// "Area%f8%i4i4" takes two Int32 and returns a Double. The two Area rows differ only in their
// parameters, so a name alone cannot choose between them.
const MethodRow kParentMethods[] = {
    {"Area", "Area%f8%i4i4", 0, kArea},
    {"Area", "Area%f8%f8f8", 0, kAreaOfDoubles},
    {"Items", "Items%a1s%&a1i4", 0, kItems},
    {"Make", "Make%o<KqLookupChild>%", 0, kMake},
    {"Value", "Value%%s", kRuntimeMethodAssigns, kValue},
};
constexpr uint32_t kParentMethodCount = sizeof(kParentMethods) / sizeof(kParentMethods[0]);

// Also registers the class names that the declarations use. KqLookupChild is defined as derived
// from KqLookupParent, while KqLookupOther is unrelated; the lookups of Make depend on that
// difference.
RuntimeClass* ParentClass() {
  static RuntimeClass* c = [] {
    test::TestIntrinsicClass("KqLookupParent");
    RegisterIntrinsicClass(NewBuiltDefinition("KqLookupChild", test::TestIntrinsicClass("KqLookupParent"), 24));
    test::TestIntrinsicClass("KqLookupOther");
    RuntimeClass* made = RuntimeNewClass(nullptr, kParentMethodCount, 0, 0, 0, 0, 0);
    for (uint32_t i = 0; i < kParentMethodCount; ++i) SetMethod(&made->methods.items[i], kParentMethods[i]);
    return made;
  }();
  return c;
}

// Copies the parent's methods and overrides the first.
RuntimeClass* ChildClass() {
  static RuntimeClass* c = [] {
    RuntimeClass* made = RuntimeNewClass(ParentClass(), kParentMethodCount, 0, 0, 0, 0, 0);
    // Entry 0 is the Area with Int32 parameters. The Area with Double parameters keeps the
    // parent's function, so the tests can see that only the matching signature is overridden.
    made->methods.items[0].function = kOverride;
    return made;
  }();
  return c;
}

TEST(PluginMethodRendering, DeclarationsFromSignatures) {
  test::TestIntrinsicClass("Graphics");
  // In "Both%%i4a1sc" the empty result makes a Sub. The flags mark parameters from the end: the
  // last, c, gets Assigns, and the array before it, a1s, becomes "ParamArray param1() As String".
  // The digit after a is the number of dimensions, so a2f4 gives "Single(,)".
  const struct {
    MethodRow method;
    const char* declaration;
  } cases[] = {
      {{"Area", "Area%f8%i4i4", 0, kArea}, "Function Area(param0 As Int32, param1 As Int32) As Double"},
      {{"Beep", "Beep%%", kRuntimeMethodShared, kArea}, "Shared Sub Beep()"},
      {{"Put", "Put%%&sb", kRuntimeMethodAssigns, kArea},
       "Sub Put(ByRef param0 As String, Assigns param1 As Boolean)"},
      {{"Add", "Add%%a1i4", kRuntimeMethodParamArray, kArea}, "Sub Add(ParamArray param0() As Int32)"},
      {{"Both", "Both%%i4a1sc", kRuntimeMethodAssigns | kRuntimeMethodParamArray, kArea},
       "Sub Both(param0 As Int32, ParamArray param1() As String, Assigns param2 As Color)"},
      {{"Grid", "Grid%a2f4%A2o<Graphics>", 0, kArea}, "Function Grid(param0(,) As Graphics) As Single(,)"},
      {{"Cash", "Cash%e%u1u2u4u8i1i2i8pvtKqLookupOther>", 0, kArea},
       "Function Cash(param0 As UInt8, param1 As UInt16, param2 As UInt32, param3 As UInt64, param4 As Int8, "
       "param5 As Int16, param6 As Int64, param7 As Ptr, param8 As Variant, param9 As KqLookupOther) As Currency"},
      {{"NoSignature", "", 0, kArea}, "Sub NoSignature()"},
  };
  for (const auto& c : cases) {
    const RowMethod method(c.method);
    std::string declaration;
    ASSERT_TRUE(PluginRenderMethod(method.entry, &declaration)) << c.method.signature;
    EXPECT_EQ(declaration, c.declaration);
  }
}

TEST(PluginMethodRendering, RefusesWhatNamesNoMethodOrType) {
  // Each row lacks one thing: a name, a function, a known type code, the closing bracket of a
  // class name, or the element type after a1.
  const MethodRow refused[] = {
      {"", "X%%", 0, kArea},           {"NoFunction", "X%%", 0, nullptr}, {"Unknown", "X%q%", 0, kArea},
      {"Unclosed", "X%%o<Graph", 0, kArea}, {"NoElement", "X%%a1", 0, kArea},
  };
  for (const MethodRow& row : refused) {
    std::string declaration;
    EXPECT_FALSE(PluginRenderMethod(RowMethod(row).entry, &declaration)) << row.name;
  }
  // An array of zero dimensions is refused like the rows above but also reports a failed
  // assertion. Clearing the list first makes the count of 1 belong to this call alone.
  test::Asserts().reports.clear();
  std::string declaration;
  EXPECT_FALSE(PluginRenderMethod(RowMethod({"Flat", "X%%a0i4", 0, kArea}).entry, &declaration));
  ASSERT_EQ(test::Asserts().reports.size(), 1u);
  EXPECT_EQ(test::Asserts().reports[0].condition, "dimensions > 0");
}

TEST(PluginMethodLookup, ClassMethodsByIndex) {
  RuntimeClass* c = ParentClass();
  EXPECT_EQ(TULOCountClassMethods(c), static_cast<int32_t>(kParentMethodCount));
  void* function = nullptr;
  TULOstring declaration = nullptr;
  // Index 4 is the last row, Value. The declaration comes back as a string that the caller must
  // release, which the OwnedString does.
  ASSERT_TRUE(TULOGetClassMethod(c, 4, &function, &declaration));
  test::OwnedString owned(declaration);
  EXPECT_EQ(function, kValue);
  EXPECT_STREQ(StringCStringConst(&owned.s), "Sub Value(Assigns param0 As String)");

  // Of the four failing calls below, the first two have no class and the last two have indexes
  // just outside 0 to 4, so the reports must come in that order.
  test::Asserts().reports.clear();
  EXPECT_EQ(TULOCountClassMethods(nullptr), 0);
  EXPECT_FALSE(TULOGetClassMethod(nullptr, 0, &function, &declaration));
  EXPECT_FALSE(TULOGetClassMethod(c, static_cast<int32_t>(kParentMethodCount), &function, &declaration));
  EXPECT_FALSE(TULOGetClassMethod(c, -1, &function, &declaration));
  ASSERT_EQ(test::Asserts().reports.size(), 4u);
  const char* conditions[] = {"classDef", "classDef", "item", "item"};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(test::Asserts().reports[i].condition, conditions[i]);
}

TEST(PluginMethodLookup, ObjectMethodsByDeclaration) {
  // Only the class pointer is filled in, which is all the lookup needs from the object here.
  RuntimeObjectHeader object{};
  object.classPtr = ChildClass();
  // Names ignore case, Integer means Int32, and parameter names do not matter. The parameter
  // count, ByRef, array types and a plain result type must agree. A class result may be declared
  // as a base class: Make returns KqLookupChild, so KqLookupParent matches and KqLookupOther does
  // not. "Super." with the dot starts at the parent, and text that cannot be parsed finds nothing.
  const struct {
    const char* declaration;
    void* function;
  } cases[] = {
      {"Function Area(w As Integer, h As Integer) As Double", kOverride},
      {"Super.Area(w As Int32, h As Int32) As Double", kArea},
      {"Function area(w As Double, h As Double) As Double", kAreaOfDoubles},
      {"Function Area(w As Integer) As Double", nullptr},
      {"Function Area(ByRef w As Integer, h As Integer) As Double", nullptr},
      {"Function Area(w As Integer, h As Integer) As Single", nullptr},
      {"Function Items(ByRef x() As Integer) As String()", kItems},
      {"Function Items(ByRef x() As Integer) As String", nullptr},
      {"Function Items(x() As Integer) As String()", nullptr},
      {"Function Make() As KqLookupParent", kMake},
      {"Function Make() As KqLookupChild", kMake},
      {"Function Make() As KqLookupOther", nullptr},
      {"Sub Value(Assigns v As String)", kValue},
      {"Sub Missing()", nullptr},
      {"Sub Area(", nullptr},
      {"Super Area(w As Integer, h As Integer) As Double", nullptr},
  };
  for (const auto& c : cases) EXPECT_EQ(TULOLoadObjectMethod(&object, c.declaration), c.function) << c.declaration;
  EXPECT_EQ(TULOLoadObjectMethod(nullptr, "Sub Value(Assigns v As String)"), nullptr);
  RuntimeObjectHeader parentObject{};
  parentObject.classPtr = ParentClass();
  // The class has Value itself, but "Super." skips it and there is no class above to search.
  EXPECT_EQ(TULOLoadObjectMethod(&parentObject, "Super.Value(Assigns v As String)"), nullptr);
}

TEST(PluginMethodLookup, GlobalFunctionsByDeclaration) {
  void* len = TULOLoadGlobalMethod(nullptr, "Function Len(s As String) As Integer");
  EXPECT_NE(len, nullptr);
  // A different first argument, other letter case, another parameter name and Int32 for Integer
  // must all lead to the same function.
  EXPECT_EQ(TULOLoadGlobalMethod(reinterpret_cast<void*>(1), "function LEN(text As String) As Int32"), len);
  EXPECT_NE(TULOLoadGlobalMethod(nullptr, "Function Abs(x As Double) As Double"), nullptr);
  EXPECT_EQ(TULOLoadGlobalMethod(nullptr, "Function Len(s As Integer) As Integer"), nullptr);
  EXPECT_EQ(TULOLoadGlobalMethod(nullptr, "Function NoSuchGlobal() As Integer"), nullptr);
  EXPECT_EQ(TULOLoadGlobalMethod(nullptr, "Function Len(s As NoSuchType) As Integer"), nullptr);
}

// What the Level methods below read and write, so the test can see that the property calls really
// ran them.
int32_t gLevel = 0;
int32_t DeepTiefe(RuntimeObjectHeader*) { return 11; }
int32_t OwnTiefe(RuntimeObjectHeader*) { return 22; }
int32_t OwnLevel(RuntimeObjectHeader*) { return gLevel; }
void OwnSetLevel(RuntimeObjectHeader*, int32_t value) { gLevel = value; }
void DeepOnly(RuntimeObjectHeader*) {}

// KqLookupOwn derives from KqLookupDeep; both are plug-in classes with methods
// of their own, which their run-time classes do not list.
RuntimeClass* OwnMethodsClass() {
  // The definitions and method tables are static because the registered classes outlive this call.
  // The base class is registered before the one that names it, and the inner braces end the
  // current plug-in before the build. Only KqLookupOwn is built explicitly here, yet methods of
  // KqLookupDeep have to be found through it.
  static RuntimeClass* c = [] {
    static PluginMethodDefinition deepMethods[] = {
        {test::Code(DeepTiefe), nullptr, "Function Tiefe() As Integer", 0},
        {test::Code(DeepOnly), nullptr, "Sub DeepOnly()", 0},
    };
    static PluginMethodDefinition ownMethods[] = {
        {test::Code(OwnTiefe), nullptr, "Function Tiefe() As Integer", 0},
        {test::Code(OwnLevel), nullptr, "Function Level() As Integer", 0},
        {test::Code(OwnSetLevel), nullptr, "Sub Level(Assigns value As Integer)", 0},
    };
    static PluginClassDefinition deep = test::ClassRecord(7, "KqLookupDeep");
    static PluginClassDefinition own = test::ClassRecord(7, "KqLookupOwn", "KqLookupDeep");
    deep.methods = reinterpret_cast<uint8_t*>(deepMethods);
    deep.methodCount = 2;
    own.methods = reinterpret_cast<uint8_t*>(ownMethods);
    own.methodCount = 3;
    {
      test::CurrentPlugin plugin(7);
      PluginRegisterClass(&deep);
      PluginRegisterClass(&own);
    }
    PluginBuildClassDefinition(LoadedClassOf(PluginClassAliasLookup("KqLookupOwn")));
    TULOstring name = StringFromLiteral("KqLookupOwn");
    RuntimeClass* made = RuntimeLookupClass(name);
    StringRelease(name);
    return made;
  }();
  return c;
}

TEST(PluginMethodLookup, APluginClassesOwnMethodsNearestFirst) {
  RuntimeClass* c = OwnMethodsClass();
  ASSERT_NE(c, nullptr);
  RuntimeObjectHeader* object = RuntimeNewObject(c);
  ASSERT_NE(object, nullptr);
  // Both classes declare Tiefe: the plain declaration finds the nearer one, and "Super." starts at
  // KqLookupDeep. Level belongs to KqLookupOwn alone, so "Super.Level" finds nothing. A wrong
  // result type or an extra parameter finds nothing either, even though the name exists.
  const struct {
    const char* declaration;
    void* function;
  } cases[] = {
      {"Function Tiefe() As Integer", test::Code(OwnTiefe)},
      {"Function tiefe() As Int32", test::Code(OwnTiefe)},
      {"Super.Tiefe() As Integer", test::Code(DeepTiefe)},
      {"Sub DeepOnly()", test::Code(DeepOnly)},
      {"Super.Level() As Integer", nullptr},
      {"Function Tiefe() As Double", nullptr},
      {"Function Tiefe(x As Integer) As Integer", nullptr},
  };
  for (const auto& row : cases) {
    EXPECT_EQ(TULOLoadObjectMethod(object, row.declaration), row.function) << row.declaration;
  }
  // The property fallbacks find them too.
  EXPECT_TRUE(TULOSetPropValueInt(object, "Level", 37));
  // Setting the property ran "Sub Level(Assigns value As Integer)", which stored 37; the getter
  // below finds "Function Level" despite the small letter and reads the same 37 back.
  EXPECT_EQ(gLevel, 37);
  int32_t level = 0;
  EXPECT_TRUE(TULOGetPropValueInt(object, "level", &level));
  EXPECT_EQ(level, 37);
  RuntimeUnlockObject(object);
}

}  // namespace
}  // namespace kq
