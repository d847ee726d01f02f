/*
 * Describes the Picture class to the runtime through static tables of properties and methods that
 * point at the exported functions. The tables are completed and turned into a class definition
 * when the definition is first asked for, because some entries need the definitions of other
 * classes or of Picture itself. The instance size comes from PictureObject, so the runtime's
 * objects and the struct that the accessors cast to agree.
 */
#include "graphics/GraphicsObject.h"
#include "graphics/Picture.h"
#include "graphics/RGBSurface.h"
#include "graphics/Shapes2D.h"
#include "kernel/loader/RelocEntry.h"
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/IntrinsicClassRegistry.h"

namespace kq {
namespace {

// Gives the address and the name of a function from one argument, so the two cannot drift apart.
// Each use fills two fields of an entry, and KQ_NO_ACCESSOR fills the same two with nil.
#define KQ_ACCESSOR(function) CodeAddress(&function), #function
#define KQ_NO_ACCESSOR nullptr, nullptr

// The class-typed entries learn their types once those classes are built.
ClassPropertyEntry gPictureProperties[] = {
    {0, "Width", &kIntegerType, KQ_ACCESSOR(pictureWidthGetter), KQ_NO_ACCESSOR, 0, 0},
    {0, "Height", &kIntegerType, KQ_ACCESSOR(pictureHeightGetter), KQ_NO_ACCESSOR, 0, 0},
    {0, "Graphics", nullptr, KQ_ACCESSOR(pictureGraphicsGetter), KQ_NO_ACCESSOR, 0, 0},
    {0, "Objects", nullptr, KQ_ACCESSOR(pictureGroup2DGetter), KQ_ACCESSOR(pictureGroup2DSetter), 0, 0},
    {0, "Transparent", &kIntegerType, KQ_ACCESSOR(pictureTransparentGetter), KQ_ACCESSOR(pictureTransparentSetter), 0,
     0},
    {0, "RGBSurface", nullptr, KQ_ACCESSOR(pictureRGBSurfaceGetter), KQ_NO_ACCESSOR, 0, 0},
    {0, "ImageCount", &kIntegerType, KQ_ACCESSOR(pictureImageCountGetter), KQ_NO_ACCESSOR, 0, 0},
    {0, "Depth", &kIntegerType, KQ_ACCESSOR(PictureDepthGetter), KQ_NO_ACCESSOR, 0, 0},
    {0, "HorizontalResolution", &kIntegerType, KQ_ACCESSOR(PictureHResGetter), KQ_ACCESSOR(PictureHResSetter), 0, 0},
    {0, "VerticalResolution", &kIntegerType, KQ_ACCESSOR(PictureVResGetter), KQ_ACCESSOR(PictureVResSetter), 0, 0},
    {0, "__kqf_mImp", &kIntegerType, KQ_NO_ACCESSOR, KQ_NO_ACCESSOR, 0, 0},
};
// A property added or removed above has to be counted here too, or the build stops.
static_assert(CountOf(gPictureProperties) == 11, "Picture properties");

#undef KQ_NO_ACCESSOR
#undef KQ_ACCESSOR

// The order follows the arguments of PictureConstructor after the picture itself.
const ClassParameterEntry kConstructorParameters[] = {
    {"width", &kIntegerType, 0, 0, 0, 0, {}},
    {"height", &kIntegerType, 0, 0, 0, 0, {}},
    {"depth", &kIntegerType, 0, 0, 0, 0, {}},
};

const ClassParameterEntry kIndexParameters[] = {
    {"index", &kIntegerType, 0, 0, 0, 0, {}},
};

// The number after each parameter table must match its length, 3 and 1 here. The table is not
// const because FillPictureClass writes a return type into it.
ClassMethodEntry gPictureMethods[] = {
    {"Picture", nullptr, kConstructorParameters, 3, {CodeAddress(&PictureConstructor), "PictureConstructor", {}}, {},
     0, 0, 0},
    {"IndexedImage", nullptr, kIndexParameters, 1, {CodeAddress(&pictureIndexedImage), "pictureIndexedImage", {}}, {},
     0, 0, 0},
};

void FillPictureClass(ObjectDefinition* definition) {
  definition->finalizer = FunctionRecordOf(CodeAddress(&RuntimePictureDestructor), "RuntimePictureDestructor");
  // These types must be in place before the table is turned into properties below. The entries are
  // found by name, so the strings have to match the table exactly.
  SetPropertyType(gPictureProperties, "Graphics", GraphicsClassDefinition());
  SetPropertyType(gPictureProperties, "Objects", Group2DClassDefinition());
  SetPropertyType(gPictureProperties, "RGBSurface", RGBSurfaceClassDefinition());
  // Entry 1 is IndexedImage, which returns a Picture. The definition being filled is used
  // directly, and reordering the method table would put the type on the wrong method.
  gPictureMethods[1].returnType = definition;
  ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(gPictureProperties, CountOf(gPictureProperties)));
  ClassDefMethodsFromTable(definition, gPictureMethods, CountOf(gPictureMethods));
}

}  // namespace

// Picture and Graphics name each other in their tables, as do Picture and
// the pixmap shape.
ObjectDefinition* PictureClassDefinition() {
  // Kept between calls, so that all callers share one definition.
  static ObjectDefinition* definition = nullptr;
  return BuildDefinitionOnce(&definition, "Picture", nullptr, sizeof(PictureObject), &FillPictureClass);
}

void RegisterPictureClass() {
  RegisterIntrinsicClass("Picture", &PictureClassDefinition);
  RelocEntryRegister("PicturePacker", CodeAddress(&PicturePacker));
}

}  // namespace kq
