// The records and names the SDK's plug-in header gives vendors are the
// run-time's own: a record declared with a wrong layout would be read wrong
// by the run-time, and a name that resolves to nothing leaves a plug-in
// calling nil.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "kernel/application/Toolbox.h"
#include "kernel/containers/Array.h"
#include "kernel/strings/TextEncodingCodes.h"
#include "plugins/PluginClassRegistry.h"
#include "plugins/PluginControlDefinitions.h"
#include "plugins/PluginControlRegistry.h"
#include "plugins/PluginDefinitions.h"
#include "plugins/PluginEnvironment.h"
#include "plugins/PluginGraphicsAccess.h"
#include "plugins/PluginPictureDescription.h"
#include "plugins/PluginGlobalMethods.h"
#include "plugins/PluginLibraryPosix.h"
#include "plugins/PluginModules.h"
#include "plugins/PluginObjectServices.h"
#include "plugins/PluginRecord.h"
#include "plugins/PluginTasks.h"
#include "sdk/kqplugin.h"

namespace kq {

// A plug-in fills this record by the SDK's declaration and the run-time reads the same bytes by
// its own, so both must place the members alike. The size alone would not reveal two members of
// equal size that changed places, hence the offsets. Names may differ, as type and typeName do;
// only the position counts. A mismatch stops the build.
static_assert(sizeof(KQPluginProperty) == sizeof(PluginPropertyDefinition) &&
                  offsetof(KQPluginProperty, name) == offsetof(PluginPropertyDefinition, name) &&
                  offsetof(KQPluginProperty, type) == offsetof(PluginPropertyDefinition, typeName) &&
                  offsetof(KQPluginProperty, flags) == offsetof(PluginPropertyDefinition, flags) &&
                  offsetof(KQPluginProperty, getter) == offsetof(PluginPropertyDefinition, getter) &&
                  offsetof(KQPluginProperty, setter) == offsetof(PluginPropertyDefinition, setter) &&
                  offsetof(KQPluginProperty, parameter) == offsetof(PluginPropertyDefinition, parameter),
              "property record in the SDK");
// The flag travels inside the flags member as a plain number, so matching layouts would not reveal
// a different value.
static_assert(KQ_PLUGIN_PROPERTY_REDRAWS == kPluginPropertyRedraws, "property flags in the SDK");

static_assert(sizeof(KQPluginMethod) == sizeof(PluginMethodDefinition) &&
                  offsetof(KQPluginMethod, setter) == offsetof(PluginMethodDefinition, setter) &&
                  offsetof(KQPluginMethod, declaration) == offsetof(PluginMethodDefinition, declaration),
              "method record in the SDK");
// Events are handed over as an array with a count, so the size is also the step from one row to
// the next: were it 4 bytes off, the second row would be read 4 bytes out of place.
static_assert(sizeof(KQPluginEvent) == sizeof(PluginEventDefinition) &&
                  offsetof(KQPluginEvent, hook) == offsetof(PluginEventDefinition, hook),
              "event record in the SDK");
static_assert(sizeof(KQPluginEventInstance) == sizeof(PluginEventInstanceDefinition) &&
                  offsetof(KQPluginEventInstance, handler) == offsetof(PluginEventInstanceDefinition, handler),
              "event handler record in the SDK");

// The row arrays for properties, methods, events, event instances and shared members each come
// with a count, and both halves are compared: a count read from the wrong place would make the
// run-time walk too many rows or too few. A member added to one record has to be added to the
// other at the same place, and deserves a line here.
static_assert(sizeof(KQPluginClass) == sizeof(PluginClassDefinition) &&
                  offsetof(KQPluginClass, superName) == offsetof(PluginClassDefinition, superName) &&
                  offsetof(KQPluginClass, dataSize) == offsetof(PluginClassDefinition, dataSize) &&
                  offsetof(KQPluginClass, dataOffset) == offsetof(PluginClassDefinition, dataOffset) &&
                  offsetof(KQPluginClass, constructor) == offsetof(PluginClassDefinition, constructor) &&
                  offsetof(KQPluginClass, destructor) == offsetof(PluginClassDefinition, destructor) &&
                  offsetof(KQPluginClass, properties) == offsetof(PluginClassDefinition, properties) &&
                  offsetof(KQPluginClass, propertyCount) == offsetof(PluginClassDefinition, propertyCount) &&
                  offsetof(KQPluginClass, methods) == offsetof(PluginClassDefinition, methods) &&
                  offsetof(KQPluginClass, methodCount) == offsetof(PluginClassDefinition, methodCount) &&
                  offsetof(KQPluginClass, events) == offsetof(PluginClassDefinition, events) &&
                  offsetof(KQPluginClass, eventCount) == offsetof(PluginClassDefinition, eventCount) &&
                  offsetof(KQPluginClass, eventInstances) == offsetof(PluginClassDefinition, eventInstances) &&
                  offsetof(KQPluginClass, eventInstanceCount) == offsetof(PluginClassDefinition, eventInstanceCount) &&
                  offsetof(KQPluginClass, interfaces) == offsetof(PluginClassDefinition, interfaces) &&
                  offsetof(KQPluginClass, sharedProperties) == offsetof(PluginClassDefinition, sharedProperties) &&
                  offsetof(KQPluginClass, sharedPropertyCount) ==
                      offsetof(PluginClassDefinition, sharedPropertyCount) &&
                  offsetof(KQPluginClass, sharedMethods) == offsetof(PluginClassDefinition, sharedMethods) &&
                  offsetof(KQPluginClass, sharedMethodCount) == offsetof(PluginClassDefinition, sharedMethodCount),
              "class record in the SDK");

static_assert(sizeof(KQPluginModule) == sizeof(PluginModuleDefinition) &&
                  offsetof(KQPluginModule, methods) == offsetof(PluginModuleDefinition, methods) &&
                  offsetof(KQPluginModule, methodCount) == offsetof(PluginModuleDefinition, methodCount) &&
                  offsetof(KQPluginModule, properties) == offsetof(PluginModuleDefinition, properties) &&
                  offsetof(KQPluginModule, propertyCount) == offsetof(PluginModuleDefinition, propertyCount),
              "module record in the SDK");

// The behaviour member leads to the callbacks compared further down. If its offset were wrong, the
// run-time would look for them in the wrong place, however well the callback record itself
// matches.
static_assert(sizeof(KQPluginControl) == sizeof(PluginControlDefinition) &&
                  offsetof(KQPluginControl, dataSize) == offsetof(PluginControlDefinition, dataSize) &&
                  offsetof(KQPluginControl, flags) == offsetof(PluginControlDefinition, flags) &&
                  offsetof(KQPluginControl, defaultWidth) == offsetof(PluginControlDefinition, defaultWidth) &&
                  offsetof(KQPluginControl, defaultHeight) == offsetof(PluginControlDefinition, defaultHeight) &&
                  offsetof(KQPluginControl, properties) == offsetof(PluginControlDefinition, properties) &&
                  offsetof(KQPluginControl, methods) == offsetof(PluginControlDefinition, methods) &&
                  offsetof(KQPluginControl, events) == offsetof(PluginControlDefinition, events) &&
                  offsetof(KQPluginControl, behaviour) == offsetof(PluginControlDefinition, behaviour) &&
                  offsetof(KQPluginControl, dataOffset) == offsetof(PluginControlDefinition, dataOffset) &&
                  offsetof(KQPluginControl, eventInstances) == offsetof(PluginControlDefinition, eventInstances) &&
                  offsetof(KQPluginControl, interfaces) == offsetof(PluginControlDefinition, interfaces),
              "control record in the SDK");
// A compiled plug-in keeps the numbers it was built with, so changing one of these values on both
// sides satisfies this check but alters what existing plug-ins ask for.
static_assert(KQ_PLUGIN_CONTROL_ALWAYS_FOCUSABLE == kPluginControlAlwaysFocusable &&
                  KQ_PLUGIN_CONTROL_DERIVES_FROM_CONTROL == kPluginControlDerivesFromControl &&
                  KQ_PLUGIN_CONTROL_SETS_CURSOR == kPluginControlSetsCursor,
              "control flags in the SDK");

// The callbacks compared are a selection from the record. One added or removed ahead of any of
// them shifts it, and the run-time would then call through the wrong member, with arguments meant
// for another function.
static_assert(sizeof(KQPluginControlBehaviour) == sizeof(PluginControlBehaviour) &&
                  offsetof(KQPluginControlBehaviour, draw) == offsetof(PluginControlBehaviour, draw) &&
                  offsetof(KQPluginControlBehaviour, keyDown) == offsetof(PluginControlBehaviour, keyDown) &&
                  offsetof(KQPluginControlBehaviour, idle) == offsetof(PluginControlBehaviour, idle) &&
                  offsetof(KQPluginControlBehaviour, mouseEnter) == offsetof(PluginControlBehaviour, mouseEnter) &&
                  offsetof(KQPluginControlBehaviour, nativeHandle) ==
                      offsetof(PluginControlBehaviour, nativeHandle) &&
                  offsetof(KQPluginControlBehaviour, acceptsFocus) ==
                      offsetof(PluginControlBehaviour, acceptsFocus) &&
                  offsetof(KQPluginControlBehaviour, keyUp) == offsetof(PluginControlBehaviour, keyUp),
              "control callbacks in the SDK");

// Edges of the same type could trade places without a change of size, so they are compared by
// offset; a swap would turn a rectangle's position into its extent.
static_assert(sizeof(KQPluginRect) == sizeof(Rect) && offsetof(KQPluginRect, left) == offsetof(Rect, left) &&
                  offsetof(KQPluginRect, bottom) == offsetof(Rect, bottom) &&
                  offsetof(KQPluginRect, right) == offsetof(Rect, right),
              "rectangle in the SDK");
static_assert(sizeof(KQPluginInterface) == sizeof(PluginInterfaceDefinition) &&
                  offsetof(KQPluginInterface, methods) == offsetof(PluginInterfaceDefinition, methods) &&
                  offsetof(KQPluginInterface, methodCount) == offsetof(PluginInterfaceDefinition, methodCount),
              "interface record in the SDK");
static_assert(sizeof(KQPluginClassExtension) == sizeof(PluginClassExtensionDefinition) &&
                  offsetof(KQPluginClassExtension, properties) == offsetof(PluginClassExtensionDefinition, properties) &&
                  offsetof(KQPluginClassExtension, methods) == offsetof(PluginClassExtensionDefinition, methods) &&
                  offsetof(KQPluginClassExtension, events) == offsetof(PluginClassExtensionDefinition, events),
              "class extension record in the SDK");
// With equal sizes, an entry whose members were swapped would still pass, so the offset of the
// function is what guarantees that the right one is taken as an address.
static_assert(sizeof(KQPluginExport) == sizeof(PluginExportEntry) &&
                  offsetof(KQPluginExport, function) == offsetof(PluginExportEntry, function),
              "export entry in the SDK");
// Where members of different widths stand side by side, a changed type can move the ones behind it
// through padding even though the order stays the same.
static_assert(sizeof(KQPluginGraphicsStyle) == sizeof(PluginGraphicsStyle) &&
                  offsetof(KQPluginGraphicsStyle, font) == offsetof(PluginGraphicsStyle, font) &&
                  offsetof(KQPluginGraphicsStyle, size) == offsetof(PluginGraphicsStyle, size) &&
                  offsetof(KQPluginGraphicsStyle, foreColor) == offsetof(PluginGraphicsStyle, foreColor) &&
                  offsetof(KQPluginGraphicsStyle, bold) == offsetof(PluginGraphicsStyle, bold) &&
                  offsetof(KQPluginGraphicsStyle, textUnit) == offsetof(PluginGraphicsStyle, textUnit),
              "graphics style in the SDK");
// The pixmap constant is compared along with the layout, because both sides must agree on the
// numbers kept in a record as well as on their places.
static_assert(sizeof(KQPluginPictureDescription) == sizeof(PluginPictureDescription) &&
                  offsetof(KQPluginPictureDescription, handle) == offsetof(PluginPictureDescription, handle) &&
                  offsetof(KQPluginPictureDescription, depth) == offsetof(PluginPictureDescription, depth) &&
                  offsetof(KQPluginPictureDescription, transparent) ==
                      offsetof(PluginPictureDescription, transparent) &&
                  KQ_PLUGIN_PICTURE_PIXMAP == kPluginPicturePixmap,
              "picture description in the SDK");
// Unlike the records above, this one is not compared by size; what counts is where four members
// lie and how the element types are numbered. Two members go by other names in the run-time:
// methods is methodTable, and elements is buffer.
static_assert(offsetof(KQPluginArray, methods) == offsetof(Array, methodTable) &&
                  offsetof(KQPluginArray, elements) == offsetof(Array, buffer) &&
                  offsetof(KQPluginArray, dimensions) == offsetof(Array, dimensions) &&
                  offsetof(KQPluginArray, upperBounds) == offsetof(Array, upperBounds) &&
                  KQ_PLUGIN_ARRAY_INTEGER == kArrayInt32 && KQ_PLUGIN_ARRAY_SINGLE == kArraySingle &&
                  KQ_PLUGIN_ARRAY_DOUBLE == kArrayDouble && KQ_PLUGIN_ARRAY_STRING == kArrayString &&
                  KQ_PLUGIN_ARRAY_OBJECT == kArrayObject && KQ_PLUGIN_ARRAY_BOOLEAN == kArrayBoolean,
              "array record in the SDK");
// To a plug-in these codes are plain numbers. If one differed, text would be read in another
// encoding: byte E9 is a small e with an acute accent in Latin-1, but a capital E with a grave
// accent in Mac Roman.
static_assert(KQ_PLUGIN_ENCODING_ASCII == kEncodingASCII && KQ_PLUGIN_ENCODING_UTF8 == kEncodingUTF8 &&
                  KQ_PLUGIN_ENCODING_UTF16 == kEncodingUTF16 && KQ_PLUGIN_ENCODING_LATIN1 == kEncodingLatin1 &&
                  KQ_PLUGIN_ENCODING_MAC_ROMAN == kEncodingMacRoman,
              "text encodings in the SDK");
// Records of the SDK's version carry every member the run-time reads.
static_assert(KQ_PLUGIN_VERSION >= kSharedMembersVersion && KQ_PLUGIN_VERSION >= kPluginLongMethodsVersion &&
                  KQ_PLUGIN_VERSION >= kPluginControlFocusQueryVersion,
              "record version in the SDK");

namespace {

TEST(SdkPluginRecords, EachNameResolvesToItsFunction) {
  struct Name {
    const char* name;
    void* function;
  };
  // The macros expand to the strings a plug-in passes to the resolver. The cast to void* lets
  // functions of different signatures share one column; they are only compared, not called.
  // Comparing addresses also catches a name bound to the wrong function, which a check for null
  // would let through.
  const Name names[] = {
      {KQ_PLUGIN_REGISTER_VERSION, reinterpret_cast<void*>(&RegisterPluginVersion)},
      {KQ_PLUGIN_REGISTER_CLASS, reinterpret_cast<void*>(&PluginRegisterClass)},
      {KQ_PLUGIN_REGISTER_MODULE, reinterpret_cast<void*>(&PluginRegisterModule)},
      {KQ_PLUGIN_REGISTER_CONTROL, reinterpret_cast<void*>(&PluginRegisterControl)},
      {KQ_PLUGIN_REGISTER_METHOD, reinterpret_cast<void*>(&PluginRegisterMethod)},
      {KQ_PLUGIN_REGISTER_BACKGROUND_TASK, reinterpret_cast<void*>(&PluginRegisterBackgroundTask)},
      {KQ_PLUGIN_UNREGISTER_BACKGROUND_TASK, reinterpret_cast<void*>(&PluginUnregisterBackgroundTask)},
      {KQ_PLUGIN_YIELD, reinterpret_cast<void*>(&TULOYieldToKQ)},
      {KQ_PLUGIN_LOCK_OBJECT, reinterpret_cast<void*>(&TULOLockObject)},
      {KQ_PLUGIN_UNLOCK_OBJECT, reinterpret_cast<void*>(&TULOUnlockObject)},
      {KQ_PLUGIN_LOCK_STRING, reinterpret_cast<void*>(&TULOLockString)},
      {KQ_PLUGIN_UNLOCK_STRING, reinterpret_cast<void*>(&TULOUnlockString)},
  };
  for (const Name& name : names) EXPECT_EQ(PluginResolveRuntimeFunction(name.name), name.function) << name.name;
}

// Reads a file of the source tree as one string. A file that cannot be opened yields an empty
// string rather than an error, so a caller has to notice that for itself.
std::string SourceText(const char* path) {
  const char* tests = std::getenv("KQRT_TEST_DATA");
  // The path is taken from the parent of the test data directory. With KQRT_TEST_DATA set to
  // tests, sdk/kqplugin.h is read from tests/../sdk/kqplugin.h; without the variable the current
  // directory takes the place of tests.
  std::ifstream file(std::string(tests ? tests : ".") + "/../" + path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Every name the header gives a plug-in to resolve.
std::set<std::string> HeaderNames() {
  const std::string header = SourceText("sdk/kqplugin.h");
  // Only macros whose value is a quoted word match, so numeric ones such as the version and the
  // flags are passed over. The pattern itself contains a parenthesis followed by a quote, which
  // would end a raw string without the re delimiter.
  const std::regex name(R"re(#define KQ_PLUGIN_\w+ "(\w+)")re");
  std::set<std::string> names;
  // The iterator refers to the text and the expression instead of copying them, so both must be
  // named variables that outlive the loop. Element 1 of a match is the word between the quotes,
  // and the set folds repeated names into one.
  for (std::sregex_iterator at(header.begin(), header.end(), name), end; at != end; ++at) names.insert((*at)[1]);
  return names;
}

// A vendor finds every service of the plug-in host in the header, never in
// the run-time's source.
TEST(SdkPluginRecords, TheHeaderNamesEveryServiceOfTheHost) {
  const std::string exports = SourceText("src/plugins/exports.def");
  // Stops the test here if the list could not be read, instead of going on to search an empty
  // text.
  ASSERT_FALSE(exports.empty());
  // Group 1 captures the name in KQ_EXPORT(name) and KQ_EXPORT_LAST(name), group 2 the quoted one
  // in KQ_EXPORT_AS("name"; whatever follows that quoted name is ignored.
  const std::regex entry(R"re(KQ_EXPORT(?:_LAST)?\((\w+)\)|KQ_EXPORT_AS\("(\w+)")re");
  const std::set<std::string> declared = HeaderNames();
  int services = 0;
  for (std::sregex_iterator at(exports.begin(), exports.end(), entry), end; at != end; ++at) {
    // A match fills exactly one of the two groups, depending on which form of the entry was found.
    const std::string service = (*at)[1].matched ? (*at)[1].str() : (*at)[2].str();
    // A set holds a name at most once, so a count of 1 means present and 0 means the header lacks
    // it.
    EXPECT_EQ(1u, declared.count(service)) << service;
    ++services;
  }
  // Without a lower bound, a change in how the entries are written could leave the expression
  // matching nothing, and the loop would pass without having compared a single name.
  EXPECT_GT(services, 100);
}

// The opposite direction to the test above: that one goes from the host's services to the header,
// this one from the header to the resolver. Only null is ruled out here; the table in the first
// test checks exact addresses. If the header could not be read, this loop would have nothing to
// check, but the test above would fail for each service it finds.
TEST(SdkPluginRecords, EveryNameOfTheHeaderResolves) {
  for (const std::string& name : HeaderNames()) EXPECT_NE(nullptr, PluginResolveRuntimeFunction(name.c_str())) << name;
}

}  // namespace
}  // namespace kq
