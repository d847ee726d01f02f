/*
 * Describes the application's Graphics class to the runtime as static tables and builds its
 * definition from them on first request. The tables pair each property and method name with its
 * types, parameters, function address and function name; the functions themselves are defined
 * elsewhere. GraphicsClassDefinition hands FillGraphicsClass to the builder, which registers the
 * finalizer, completes two parameter types that can't be known statically, and then submits the
 * property and method tables. The runtime reads these tables by position, so the order of fields
 * in each row matters.
 */
#include "graphics/GraphicsObject.h"
#include "graphics/Picture.h"
#include "graphics/Shapes2D.h"
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"

namespace kq {
namespace {

// An array record with kIntegerType as its element type. kPolygonParameters refers to it by
// address, so it has to stay at namespace scope.
const ArrayTypeRecord kIntegerArrayType{kTypeArray, &kIntegerType, 1};

// Each accessor fills two neighbouring fields, the address and the name as text:
// KQ_ACCESSOR(graphicsWidthGetter) gives CodeAddress(&graphicsWidthGetter), "graphicsWidthGetter".
// The empty form therefore has to supply two nulls, or the fields after it would shift.
#define KQ_ACCESSOR(function) CodeAddress(&function), #function
#define KQ_NO_ACCESSOR nullptr, nullptr

// The getter pair comes first, then the setter pair. Width, Height, Copies, FirstPage and LastPage
// have no setter and so are read-only. UseOldRenderer has both, although its getter always answers
// false and its setter ignores the value. __kqf_mImp has neither accessor.
const ClassPropertyEntry kGraphicsProperties[] = {
    {0, "ForeColor", &kColorType, KQ_ACCESSOR(graphicsForeColorGetter), KQ_ACCESSOR(graphicsForeColorSetter), 0, 0},
    {0, "Width", &kIntegerType, KQ_ACCESSOR(graphicsWidthGetter), KQ_NO_ACCESSOR, 0, 0},
    {0, "Height", &kIntegerType, KQ_ACCESSOR(graphicsHeightGetter), KQ_NO_ACCESSOR, 0, 0},
    {0, "TextFont", &kStringType, KQ_ACCESSOR(graphicsTextFontGetter), KQ_ACCESSOR(graphicsTextFontSetter), 0, 0},
    {0, "TextSize", &kSingleType, KQ_ACCESSOR(graphicsTextSizeGetter), KQ_ACCESSOR(graphicsTextSizeSetter), 0, 0},
    {0, "Copies", &kIntegerType, KQ_ACCESSOR(graphicsCopiesGetter), KQ_NO_ACCESSOR, 0, 0},
    {0, "FirstPage", &kIntegerType, KQ_ACCESSOR(graphicsFirstPageGetter), KQ_NO_ACCESSOR, 0, 0},
    {0, "LastPage", &kIntegerType, KQ_ACCESSOR(graphicsLastPageGetter), KQ_NO_ACCESSOR, 0, 0},
    {0, "Bold", &kBooleanType, KQ_ACCESSOR(graphicsBoldGetter), KQ_ACCESSOR(graphicsBoldSetter), 0, 0},
    {0, "Italic", &kBooleanType, KQ_ACCESSOR(graphicsItalicGetter), KQ_ACCESSOR(graphicsItalicSetter), 0, 0},
    {0, "Underline", &kBooleanType, KQ_ACCESSOR(graphicsUnderlineGetter), KQ_ACCESSOR(graphicsUnderlineSetter), 0, 0},
    {0, "PenWidth", &kIntegerType, KQ_ACCESSOR(graphicsPenWidthGetter), KQ_ACCESSOR(graphicsPenWidthSetter), 0, 0},
    {0, "PenHeight", &kIntegerType, KQ_ACCESSOR(graphicsPenHeightGetter), KQ_ACCESSOR(graphicsPenHeightSetter), 0, 0},
    {0, "UseOldRenderer", &kBooleanType, KQ_ACCESSOR(graphicsUseOldRendererGetter),
     KQ_ACCESSOR(graphicsUseOldRendererSetter), 0, 0},
    {0, "__kqf_mImp", &kIntegerType, KQ_NO_ACCESSOR, KQ_NO_ACCESSOR, 0, 0},
};
// Adding or removing a row stops the build until this number is changed too. The registration
// below uses CountOf, so it follows the table without help.
static_assert(CountOf(kGraphicsProperties) == 15, "Graphics properties");

#undef KQ_NO_ACCESSOR
#undef KQ_ACCESSOR

// For required parameters only: the fields that mark a parameter optional and give its default
// stay zero. Tables with optional parameters write their rows out in full.
#define KQ_PARAMETER(name, type) \
  {                              \
    name, type, 0, 0, 0, 0, {}   \
  }

// Shared by the rectangle and oval methods and by _DrawFocusRing. A change here alters the
// signature of all of them, and the count of 4 in their rows must follow.
const ClassParameterEntry kRectParameters[] = {
    KQ_PARAMETER("x", &kIntegerType),
    KQ_PARAMETER("y", &kIntegerType),
    KQ_PARAMETER("width", &kIntegerType),
    KQ_PARAMETER("height", &kIntegerType),
};

// Two end points, not a corner and a size, which is why DrawLine can't use kRectParameters.
const ClassParameterEntry kLineParameters[] = {
    KQ_PARAMETER("x1", &kIntegerType),
    KQ_PARAMETER("y1", &kIntegerType),
    KQ_PARAMETER("x2", &kIntegerType),
    KQ_PARAMETER("y2", &kIntegerType),
};

// The last two arrive in the C++ functions as cornerWidth and cornerHeight.
const ClassParameterEntry kRoundRectParameters[] = {
    KQ_PARAMETER("x", &kIntegerType),         KQ_PARAMETER("y", &kIntegerType),
    KQ_PARAMETER("width", &kIntegerType),     KQ_PARAMETER("height", &kIntegerType),
    KQ_PARAMETER("ovalWidth", &kIntegerType), KQ_PARAMETER("ovalHeight", &kIntegerType),
};

// Used by the three icon methods and by Pixel, whose setter takes the colour as a further argument
// after these two.
const ClassParameterEntry kPointParameters[] = {
    KQ_PARAMETER("x", &kIntegerType),
    KQ_PARAMETER("y", &kIntegerType),
};

const ClassParameterEntry kStringParameters[] = {
    KQ_PARAMETER("text", &kStringType),
};

// wrapWidth must be given here, whereas DrawString lets it be left out.
const ClassParameterEntry kStringHeightParameters[] = {
    KQ_PARAMETER("text", &kStringType),
    KQ_PARAMETER("wrapWidth", &kIntegerType),
};

const ClassParameterEntry kHandleParameters[] = {
    KQ_PARAMETER("type", &kIntegerType),
};

const ClassParameterEntry kPolygonParameters[] = {
    KQ_PARAMETER("points", &kIntegerArrayType),
};

#undef KQ_PARAMETER

// Optional arguments left out arrive as -10000.
constexpr uint32_t kNotGiven = static_cast<uint32_t>(-10000);

// The picture's type goes in once the definitions exist.
ClassParameterEntry gDrawPictureParameters[] = {
    {"image", nullptr, 0, 0, 0, 0, {}},
    {"x", &kIntegerType, 0, 0, 0, 0, {}},
    {"y", &kIntegerType, 0, 0, 0, 0, {}},
    {"destWidth", &kIntegerType, 0, 1, kNotGiven, 0, {}},
    {"destHeight", &kIntegerType, 0, 1, kNotGiven, 0, {}},
    {"sourceX", &kIntegerType, 0, 1, kNotGiven, 0, {}},
    {"sourceY", &kIntegerType, 0, 1, kNotGiven, 0, {}},
    {"sourceWidth", &kIntegerType, 0, 1, kNotGiven, 0, {}},
    {"sourceHeight", &kIntegerType, 0, 1, kNotGiven, 0, {}},
};

// Left out, wrapWidth arrives as 0 and condense as false, which makes DrawString draw one
// unwrapped line. Zero serves as the default here, so kNotGiven isn't needed.
const ClassParameterEntry kDrawStringParameters[] = {
    {"text", &kStringType, 0, 0, 0, 0, {}},      {"x", &kIntegerType, 0, 0, 0, 0, {}},
    {"y", &kIntegerType, 0, 0, 0, 0, {}},        {"wrapWidth", &kIntegerType, 0, 1, 0, 0, {}},
    {"condense", &kBooleanType, 0, 1, 0, 0, {}},
};

// The shape's type goes in once the definitions exist.
ClassParameterEntry gDrawObjectParameters[] = {
    {"obj", nullptr, 0, 0, 0, 0, {}},
    {"x", &kIntegerType, 0, 1, 0, 0, {}},
    {"y", &kIntegerType, 0, 1, 0, 0, {}},
};

// Builds the nested braces of one function record, with the address and the name taken from the
// same identifier so that they can't disagree.
#define KQ_METHOD(function)               \
  {                                       \
    CodeAddress(&function), #function, {} \
  }

// Each row gives the name, the result type (null for none), the parameters and their count, then
// the function. The count is written by hand and must equal the length of the parameter table.
// Only Pixel fills the second function slot, which makes it readable and assignable. DrawString is
// bound to the condensed variant because that one accepts all five parameters.
const ClassMethodEntry kGraphicsMethods[] = {
    {"ClearRect", nullptr, kRectParameters, 4, KQ_METHOD(RuntimeGraphicsClearRect), {}, 0, 0, 0},
    {"DrawLine", nullptr, kLineParameters, 4, KQ_METHOD(RuntimeGraphicsDrawLine), {}, 0, 0, 0},
    {"DrawOval", nullptr, kRectParameters, 4, KQ_METHOD(RuntimeGraphicsDrawOval), {}, 0, 0, 0},
    {"DrawRect", nullptr, kRectParameters, 4, KQ_METHOD(RuntimeGraphicsDrawRect), {}, 0, 0, 0},
    {"DrawRoundRect", nullptr, kRoundRectParameters, 6, KQ_METHOD(RuntimeGraphicsDrawRoundRect), {}, 0, 0, 0},
    {"FillOval", nullptr, kRectParameters, 4, KQ_METHOD(RuntimeGraphicsFillOval), {}, 0, 0, 0},
    {"FillRect", nullptr, kRectParameters, 4, KQ_METHOD(RuntimeGraphicsFillRect), {}, 0, 0, 0},
    {"FillRoundRect", nullptr, kRoundRectParameters, 6, KQ_METHOD(RuntimeGraphicsFillRoundRect), {}, 0, 0, 0},
    {"DrawPicture", nullptr, gDrawPictureParameters, 9, KQ_METHOD(RuntimeGraphicsDrawPicture), {}, 0, 0, 0},
    {"DrawString", nullptr, kDrawStringParameters, 5, KQ_METHOD(RuntimeGraphicsDrawStringCondensed), {}, 0, 0, 0},
    {"DrawObject", nullptr, gDrawObjectParameters, 3, KQ_METHOD(RuntimeGraphicsDrawObjectXY), {}, 0, 0, 0},
    {"StringWidth", &kIntegerType, kStringParameters, 1, KQ_METHOD(RuntimeGraphicsStringWidth), {}, 0, 0, 0},
    {"StringHeight", &kIntegerType, kStringHeightParameters, 2, KQ_METHOD(RuntimeGraphicsStringHeight), {}, 0, 0, 0},
    {"StringDirection", &kIntegerType, kStringParameters, 1, KQ_METHOD(RuntimeGraphicsStringDirection), {}, 0, 0, 0},
    {"TextHeight", &kIntegerType, nullptr, 0, KQ_METHOD(RuntimeGraphicsTextHeight), {}, 0, 0, 0},
    {"TextAscent", &kIntegerType, nullptr, 0, KQ_METHOD(RuntimeGraphicsTextAscent), {}, 0, 0, 0},
    {"NextPage", nullptr, nullptr, 0, KQ_METHOD(RuntimeGraphicsNextPage), {}, 0, 0, 0},
    {"DrawStopIcon", nullptr, kPointParameters, 2, KQ_METHOD(graphicsDrawStopIcon), {}, 0, 0, 0},
    {"DrawNoteIcon", nullptr, kPointParameters, 2, KQ_METHOD(graphicsDrawNoteIcon), {}, 0, 0, 0},
    {"DrawCautionIcon", nullptr, kPointParameters, 2, KQ_METHOD(graphicsDrawCautionIcon), {}, 0, 0, 0},
    {"Pixel", &kColorType, kPointParameters, 2, KQ_METHOD(graphicsPixelGetter), KQ_METHOD(graphicsPixelSetter), 0, 0,
     0},
    {"DrawPolygon", nullptr, kPolygonParameters, 1, KQ_METHOD(graphicsDrawPolygon), {}, 0, 0, 0},
    {"FillPolygon", nullptr, kPolygonParameters, 1, KQ_METHOD(graphicsFillPolygon), {}, 0, 0, 0},
    {"_DrawFocusRing", nullptr, kRectParameters, 4, KQ_METHOD(RuntimeGraphicsDrawFocusRing), {}, 0, 0, 0},
    {"Handle", &kIntegerType, kHandleParameters, 1, KQ_METHOD(RuntimeGraphicsHandleGetter), {}, 0, 0, 0},
};
// Guards the row count in the same way as the check on the properties.
static_assert(CountOf(kGraphicsMethods) == 25, "Graphics methods");

#undef KQ_METHOD

// Run by BuildDefinitionOnce to fill in the new definition.
void FillGraphicsClass(ObjectDefinition* definition) {
  definition->finalizer = FunctionRecordOf(CodeAddress(&RuntimeGraphicsDestructor), "RuntimeGraphicsDestructor");
  // These two types come from function calls, so they can't be part of the static initialisers.
  // They must be in place before ClassDefMethodsFromTable reads the parameter tables, or the first
  // parameters of DrawPicture and DrawObject would be registered with a null type.
  gDrawPictureParameters[0].type = PictureClassDefinition();
  gDrawObjectParameters[0].type = Object2DClassDefinition();
  ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(kGraphicsProperties, CountOf(kGraphicsProperties)));
  ClassDefMethodsFromTable(definition, kGraphicsMethods, CountOf(kGraphicsMethods));
}

}  // namespace

// Graphics and Picture name each other in their tables.
ObjectDefinition* GraphicsClassDefinition() {
  // Static, so that each call passes the builder the same pointer and the definition, once stored
  // there, is found again.
  static ObjectDefinition* definition = nullptr;
  return BuildDefinitionOnce(&definition, "Graphics", nullptr, sizeof(GraphicsObject), &FillGraphicsClass);
}

}  // namespace kq
