/*
 * Builds the run-time's definition of the ResourceFork class from tables and offers it to the
 * registry of intrinsic classes. Registration passes on the class's name and its accessor; the
 * accessor builds the definition on its first call and returns that same definition afterwards. A
 * table row joins a member's name and types to a function's code address and export name. Types
 * that are class definitions themselves come from other accessors, so they are put into the rows
 * while the class is being built.
 */
#include "graphics/Picture.h"
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/IntrinsicClassRegistry.h"
#include "media/Sound.h"
#include "ui/MouseCursor.h"
#include "unsupported/ResourceFork.h"

namespace kq {
namespace {

// Expands to two arguments, the code address and the function's own name as text, so that the pair
// cannot drift apart when a function is renamed.
#define KQ_ACCESSOR(function) CodeAddress(&function), #function

// The two nulls after the getter stand where a setter's address and name would be, so TypeCount
// can be read but not set.
const ClassPropertyEntry kResourceForkProperties[] = {
    {0, "TypeCount", &kIntegerType, KQ_ACCESSOR(resourceForkTypeCount), nullptr, nullptr, 0, 0},
};

// The fields after the name and the type stay zero, so a parameter made here is neither ByRef nor
// given a default value.
constexpr ClassParameterEntry Param(const char* name, const void* type) { return {name, type, 0, 0, 0, 0, {}}; }

const ClassParameterEntry kIndexParameter[] = {Param("Index", &kIntegerType)};
const ClassParameterEntry kStrParameter[] = {Param("Str", &kStringType)};
const ClassParameterEntry kHandleParameter[] = {Param("handle", &kIntegerType)};
const ClassParameterEntry kTypeIDParameters[] = {Param("ResourceType", &kStringType), Param("ID", &kIntegerType)};
const ClassParameterEntry kTypeIndexParameters[] = {Param("ResourceType", &kStringType),
                                                    Param("Index", &kIntegerType)};
const ClassParameterEntry kTypeNameParameters[] = {Param("ResourceType", &kStringType), Param("Name", &kStringType)};
const ClassParameterEntry kAddResourceParameters[] = {Param("data", &kStringType), Param("ResourceType", &kStringType),
                                                      Param("ID", &kIntegerType), Param("Name", &kStringType)};
// Unlike its neighbours this table is not const: the type of "data" is the Picture definition,
// which exists only once its accessor has run. It stays null until BuildResourceForkClass fills it
// in.
ClassParameterEntry gAddPictureParameters[] = {Param("data", nullptr), Param("ID", &kIntegerType),
                                               Param("Name", &kStringType)};

// N is deduced from the array, so the count in the row cannot disagree with the table it points
// to: kTypeIDParameters gives 2, kAddResourceParameters gives 4. C++ has no empty arrays, so a
// method without parameters, such as Close, is written out as a plain row instead.
template <int32_t N>
ClassMethodEntry Method(const char* name, const void* result, const ClassParameterEntry (&parameters)[N],
                        void* function, const char* exportName) {
  return {name, result, parameters, N, {function, exportName, {}}, {}, 0, 0, 0};
}

// An attribute is a Boolean got and set with the resource's type and ID.
ClassMethodEntry Attribute(const char* name, void* getter, const char* getterName, void* setter,
                           const char* setterName) {
  // The first function slot takes the getter, the second the setter. Both share the two
  // parameters; no row stands for the value being set.
  return {name, &kBooleanType, kTypeIDParameters, 2, {getter, getterName, {}}, {setter, setterName, {}}, 0, 0, 0};
}

// Runs once, from the static in ResourceForkClassDefinition. The accessors it calls for Picture,
// MouseCursor and Sound must not ask for this class in turn, because re-entering the
// initialisation of that static is undefined behaviour.
ObjectDefinition* BuildResourceForkClass() {
  ObjectDefinition* picture = PictureClassDefinition();
  // The AddPicture row points at this array, so the type has to be in place before the rows are
  // turned into methods.
  gAddPictureParameters[0].type = picture;
  // The rows live on the stack, since some of their types are known only at run time. The
  // parameter tables and names they point to have static storage and outlast this call.
  const ClassMethodEntry methods[] = {
      {"Close", nullptr, nullptr, 0, {KQ_ACCESSOR(resourceForkClose), {}}, {}, 0, 0, 0},
      Method("ResourceType", &kStringType, kIndexParameter, KQ_ACCESSOR(resourceForkResourceType)),
      Method("GetResource", &kStringType, kTypeIDParameters, KQ_ACCESSOR(resourceForkGetResource)),
      Method("GetNamedResource", &kStringType, kTypeNameParameters, KQ_ACCESSOR(resourceForkGetNamedResource)),
      Method("ResourceCount", &kIntegerType, kStrParameter, KQ_ACCESSOR(resourceForkResourceCount)),
      Method("ResourceID", &kIntegerType, kTypeIndexParameters, KQ_ACCESSOR(resourceForkResourceID)),
      Method("ResourceName", &kStringType, kTypeIDParameters, KQ_ACCESSOR(resourceForkResourceName)),
      Method("AddResource", nullptr, kAddResourceParameters, KQ_ACCESSOR(resourceForkAddResource)),
      Method("RemoveResource", nullptr, kTypeIDParameters, KQ_ACCESSOR(resourceForkRemoveResource)),
      Method("AddPicture", nullptr, gAddPictureParameters, KQ_ACCESSOR(resourceForkAddPicture)),
      Method("GetPicture", picture, kIndexParameter, KQ_ACCESSOR(resourceForkGetPicture)),
      Method("GetNamedPicture", picture, kStrParameter, KQ_ACCESSOR(resourceForkGetNamedPicture)),
      Method("Getcicn", picture, kIndexParameter, KQ_ACCESSOR(resourceForkGetCicn)),
      Method("Geticl", picture, kIndexParameter, KQ_ACCESSOR(resourceForkGetIcl)),
      Method("Getics", picture, kIndexParameter, KQ_ACCESSOR(resourceForkGetIcs)),
      Method("getCursor", MouseCursorClassDefinition(), kIndexParameter, KQ_ACCESSOR(resourceForkGetCursor)),
      Method("GetSound", SoundClassDefinition(), kIndexParameter, KQ_ACCESSOR(resourceForkGetSound)),
      Method("GetHandle", &kIntegerType, kTypeIDParameters, KQ_ACCESSOR(resourceForkGetHandle)),
      Method("ReleaseHandle", nullptr, kHandleParameter, KQ_ACCESSOR(resourceForkReleaseHandle)),
      Attribute("ResourceLocked", KQ_ACCESSOR(resourceForkGetLocked), KQ_ACCESSOR(resourceForkSetLocked)),
      Attribute("ResourceProtected", KQ_ACCESSOR(resourceForkGetProtected), KQ_ACCESSOR(resourceForkSetProtected)),
      Attribute("ResourcePreload", KQ_ACCESSOR(resourceForkGetPreload), KQ_ACCESSOR(resourceForkSetPreload)),
      Attribute("ResourcePurgeable", KQ_ACCESSOR(resourceForkGetPurgeable), KQ_ACCESSOR(resourceForkSetPurgeable)),
      Attribute("ResourceSysHeap", KQ_ACCESSOR(resourceForkGetSysHeap), KQ_ACCESSOR(resourceForkSetSysHeap)),
  };
  // The size is that of the bare object header, so an instance has no fields of its own.
  ObjectDefinition* definition = NewBuiltDefinition("ResourceFork", nullptr, kObjectHeaderSize);
  definition->finalizer = FunctionRecordOf(CodeAddress(&ResourceForkDestructor), "ResourceForkDestructor");
  ObjectDefinitionSetIvars(definition,
                           ClassDefPropertiesFromTable(kResourceForkProperties, CountOf(kResourceForkProperties)));
  ClassDefMethodsFromTable(definition, methods, CountOf(methods));
  return definition;
}

#undef KQ_ACCESSOR

}  // namespace

ObjectDefinition* ResourceForkClassDefinition() {
  // Built at the first call instead of at program load, which avoids depending on the order in
  // which other files' statics are initialised.
  static ObjectDefinition* const definition = BuildResourceForkClass();
  return definition;
}

void ResourceForkRegisterClass() { RegisterIntrinsicClass("ResourceFork", &ResourceForkClassDefinition); }

}  // namespace kq
