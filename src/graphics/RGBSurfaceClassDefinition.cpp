/*
 * Describes the RGBSurface class to the runtime: a Pixel accessor pair, a flood fill and two forms
 * of Transform, each bound to an exported function. The definition is built on the first request
 * and shared afterwards.
 */
#include "graphics/RGBSurface.h"
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"

namespace kq {
namespace {

const ArrayTypeRecord kIntegerArrayType{kTypeArray, &kIntegerType, 1};

const ClassParameterEntry kPointParameters[] = {
    {"x", &kIntegerType, 0, 0, 0, 0, {}},
    {"y", &kIntegerType, 0, 0, 0, 0, {}},
};

const ClassParameterEntry kFillParameters[] = {
    {"x", &kIntegerType, 0, 0, 0, 0, {}},
    {"y", &kIntegerType, 0, 0, 0, 0, {}},
    {"c", &kColorType, 0, 0, 0, 0, {}},
};

const ClassParameterEntry kMapParameters[] = {
    {"map", &kIntegerArrayType, 0, 0, 0, 0, {}},
};

const ClassParameterEntry kRGBMapParameters[] = {
    {"redMap", &kIntegerArrayType, 0, 0, 0, 0, {}},
    {"greenMap", &kIntegerArrayType, 0, 0, 0, 0, {}},
    {"blueMap", &kIntegerArrayType, 0, 0, 0, 0, {}},
};

// Takes the address and the name from one argument, so the two stay in step.
#define KQ_METHOD(function)               \
  {                                       \
    CodeAddress(&function), #function, {} \
  }

// The number after each parameter table must equal its length. Both Transform rows share a name
// and differ in parameters, one map or three. Pixel lists only x and y, while its setter takes the
// colour as a further argument.
const ClassMethodEntry kSurfaceMethods[] = {
    {"Pixel", &kColorType, kPointParameters, 2, KQ_METHOD(rgbSurfaceGetPixel), KQ_METHOD(rgbSurfaceSetPixel), 0, 0, 0},
    {"FloodFill", nullptr, kFillParameters, 3, KQ_METHOD(rgbSurfaceSeedFill), {}, 0, 0, 0},
    {"Transform", nullptr, kMapParameters, 1, KQ_METHOD(rgbSurfaceTransform), {}, 0, 0, 0},
    {"Transform", nullptr, kRGBMapParameters, 3, KQ_METHOD(rgbSurfaceTransformRGB), {}, 0, 0, 0},
};

#undef KQ_METHOD

ObjectDefinition* BuildRGBSurfaceClass() {
  ObjectDefinition* definition = NewBuiltDefinition("RGBSurface", nullptr, sizeof(RGBSurfaceObject));
  // No initializer is set here; NewRGBSurface fills in the fields after creating the object.
  definition->finalizer = FunctionRecordOf(CodeAddress(&RGBSurfaceDestructor), "RGBSurfaceDestructor");
  ClassDefMethodsFromTable(definition, kSurfaceMethods, CountOf(kSurfaceMethods));
  return definition;
}

}  // namespace

ObjectDefinition* RGBSurfaceClassDefinition() {
  // Initialised on the first call only, so callers get the same definition each time.
  static ObjectDefinition* const definition = BuildRGBSurfaceClass();
  return definition;
}

}  // namespace kq
