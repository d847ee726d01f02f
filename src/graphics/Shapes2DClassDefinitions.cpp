/*
 * Describes the ten shape classes to the runtime. Constant tables list properties, methods and
 * parameters with the address and name of each function, and a builder per class turns them into
 * an ObjectDefinition. Asking for a class builds its superclass first, since the builder calls the
 * accessor of the super, and each accessor keeps its result for later calls. Tables that refer to
 * another class have their types filled in by the builder before they are read.
 * Shapes2DRegisterClasses hands all the accessors to the registry by name.
 */
#include <initializer_list>

#include "graphics/Picture.h"
#include "graphics/Shapes2D.h"
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/FieldAccessors.h"
#include "kernel/objects/IntrinsicClassRegistry.h"

namespace kq {
namespace {

// The accessor is written once and gives both its address and, through #, its name as text. The
// offset must belong to the record of the class being described, because the accessor finds the
// field by it.
#define KQ_FIELD(name, type, getter, setter, record, field) \
  { 0, name, type, CodeAddress(&getter), #getter, CodeAddress(&setter), #setter, offsetof(record, field), 0 }
// A null setter marks the property as read-only; with offset 0 the getter has to find its value by
// itself.
#define KQ_READ_ONLY(name, type, getter) \
  { 0, name, type, CodeAddress(&getter), #getter, nullptr, nullptr, 0, 0 }
#define KQ_METHOD(function) \
  { CodeAddress(&function), #function, {} }
#define KQ_PARAMETER(name, type) \
  { name, type, 0, 0, 0, 0, {} }

// X, Y, Rotation and Scale use a setter of their own, as a group or figure must carry its members
// along. BorderWidth and the colours affect the shape alone and use the plain setters.
const ClassPropertyEntry kObject2DProperties[] = {
    KQ_FIELD("FillColor", &kColorType, intGetter, intSetter, Object2DObject, fillColor),
    KQ_FIELD("BorderColor", &kColorType, intGetter, intSetter, Object2DObject, borderColor),
    KQ_FIELD("X", &kDoubleType, doubleGetter, Object2DDoubleSetter, Object2DObject, x),
    KQ_FIELD("Y", &kDoubleType, doubleGetter, Object2DDoubleSetter, Object2DObject, y),
    KQ_FIELD("Rotation", &kDoubleType, doubleGetter, Object2DDoubleSetter, Object2DObject, rotation),
    KQ_FIELD("Scale", &kDoubleType, doubleGetter, Object2DDoubleSetter, Object2DObject, scale),
    KQ_FIELD("Fill", &kDoubleType, doublePercentGetter, doublePercentSetter, Object2DObject, fill),
    KQ_FIELD("Border", &kDoubleType, doublePercentGetter, doublePercentSetter, Object2DObject, border),
    KQ_FIELD("BorderWidth", &kDoubleType, doubleGetter, doubleSetter, Object2DObject, borderWidth),
    {0, "__kqf_mImp", &kIntegerType, nullptr, nullptr, nullptr, nullptr, 0, 0},
};

const ClassPropertyEntry kRectProperties[] = {
    KQ_FIELD("Width", &kDoubleType, doubleGetter, doubleSetter, RectShapeObject, width),
    KQ_FIELD("Height", &kDoubleType, doubleGetter, doubleSetter, RectShapeObject, height),
};

const ClassPropertyEntry kRoundRectProperties[] = {
    KQ_FIELD("CornerWidth", &kDoubleType, doubleGetter, doubleSetter, RoundRectShapeObject, cornerWidth),
    KQ_FIELD("CornerHeight", &kDoubleType, doubleGetter, doubleSetter, RoundRectShapeObject, cornerHeight),
    KQ_FIELD("Segments", &kIntegerType, intGetter, intSetter, RoundRectShapeObject, segments),
};

const ClassPropertyEntry kOvalProperties[] = {
    KQ_FIELD("Segments", &kIntegerType, intGetter, intSetter, OvalShapeObject, segments),
};

// StartAngle goes through ArcStartAngleSetter to stay within [0, 2 pi); a plain setter here would
// break that rule.
const ClassPropertyEntry kArcProperties[] = {
    KQ_FIELD("StartAngle", &kDoubleType, doubleGetter, ArcStartAngleSetter, ArcShapeObject, startAngle),
    KQ_FIELD("ArcAngle", &kDoubleType, doubleGetter, doubleSetter, ArcShapeObject, arcAngle),
};

// The Image entry learns the Picture type once that class is built.
ClassPropertyEntry gPixmapProperties[] = {
    KQ_FIELD("Image", nullptr, objGetter, objSetter, PixmapShapeObject, image),
    KQ_FIELD("SourceLeft", &kIntegerType, intGetter, intSetter, PixmapShapeObject, sourceLeft),
    KQ_FIELD("SourceTop", &kIntegerType, intGetter, intSetter, PixmapShapeObject, sourceTop),
    KQ_FIELD("SourceWidth", &kIntegerType, intGetter, intSetter, PixmapShapeObject, sourceWidth),
    KQ_FIELD("SourceHeight", &kIntegerType, intGetter, intSetter, PixmapShapeObject, sourceHeight),
};

const ClassPropertyEntry kStringProperties[] = {
    KQ_FIELD("TextSize", &kDoubleType, doubleGetter, doubleSetter, StringShapeObject, textSize),
    KQ_FIELD("Text", &kStringType, stringGetter, stringSetter, StringShapeObject, text),
    KQ_FIELD("TextFont", &kStringType, stringGetter, stringSetter, StringShapeObject, textFont),
    KQ_FIELD("Bold", &kBooleanType, boolGetter, boolSetter, StringShapeObject, bold),
    KQ_FIELD("Italic", &kBooleanType, boolGetter, boolSetter, StringShapeObject, italic),
    KQ_FIELD("Underline", &kBooleanType, boolGetter, boolSetter, StringShapeObject, underline),
};

// Order has its own setter, unlike Segments. The control points are missing here because they take
// an index and are therefore methods.
const ClassPropertyEntry kCurveProperties[] = {
    KQ_FIELD("X2", &kDoubleType, doubleGetter, doubleSetter, CurveShapeObject, x2),
    KQ_FIELD("Y2", &kDoubleType, doubleGetter, doubleSetter, CurveShapeObject, y2),
    KQ_FIELD("Order", &kIntegerType, intGetter, CurveOrderSetter, CurveShapeObject, order),
    KQ_FIELD("Segments", &kIntegerType, intGetter, intSetter, CurveShapeObject, segments),
};

// Shared by Group2D and FigureShape, whose records are the same.
const ClassPropertyEntry kGroupProperties[] = {
    KQ_READ_ONLY("Count", &kIntegerType, Group2DCount),
};

// Parameter tables are referred to by address, so they live at file scope and one table can serve
// several methods.
const ClassParameterEntry kPointParameters[] = {KQ_PARAMETER("x", &kDoubleType), KQ_PARAMETER("y", &kDoubleType)};
const ClassParameterEntry kIndexParameters[] = {KQ_PARAMETER("index", &kIntegerType)};

// Registered at RectShape, from which the rounded rectangle, oval, arc and pixmap classes descend.
const ClassMethodEntry kRectMethods[] = {
    {"Contains", &kBooleanType, kPointParameters, 2, KQ_METHOD(RectShapeContains), {}, 0, 0, 0},
};

// Not const, because BuildPixmapShape fills in the Picture type before the method table is used.
ClassParameterEntry gImageParameters[] = {KQ_PARAMETER("image", nullptr)};

const ClassMethodEntry kPixmapMethods[] = {
    {"Constructor", nullptr, gImageParameters, 1, KQ_METHOD(PixmapShapeImageCtor), {}, 0, 0, 0},
};

// Each entry holds a getter and a setter, so that ControlX(index) can be read and assigned.
const ClassMethodEntry kCurveMethods[] = {
    {"ControlX", &kDoubleType, kIndexParameters, 1, KQ_METHOD(CurveGetControlX), KQ_METHOD(CurveSetControlX), 0, 0, 0},
    {"ControlY", &kDoubleType, kIndexParameters, 1, KQ_METHOD(CurveGetControlY), KQ_METHOD(CurveSetControlY), 0, 0, 0},
};

// One table for the three Add methods, each of which uses a leading part of it: AddLine 4 entries,
// AddQuad 6 and AddCubic 8. The order must therefore stay end points, first control point, second
// control point.
const ClassParameterEntry kLineParameters[] = {
    KQ_PARAMETER("x1", &kSingleType), KQ_PARAMETER("y1", &kSingleType),
    KQ_PARAMETER("x2", &kSingleType), KQ_PARAMETER("y2", &kSingleType),
    KQ_PARAMETER("cx1", &kSingleType), KQ_PARAMETER("cy1", &kSingleType),
    KQ_PARAMETER("cx2", &kSingleType), KQ_PARAMETER("cy2", &kSingleType),
};

// The member methods of a group or a figure; the member type is filled in per class.
struct MemberMethods {
  // The method entries point into member and indexMember of the same struct, so a filled
  // MemberMethods must not be copied or moved: the copy's entries would still point at the first
  // one.
  ClassParameterEntry member[1];
  ClassParameterEntry indexMember[2];
  ClassMethodEntry methods[9];
};

// Fills in a struct that must outlive the class definition built from it. The member type appears
// as a parameter of Append, Insert and Remove, and itemType as the type of Item.
void FillMemberMethods(MemberMethods* m, const char* memberName, const void* memberType, const void* itemType,
                       bool figure) {
  m->member[0] = KQ_PARAMETER(memberName, memberType);
  m->indexMember[0] = KQ_PARAMETER("index", &kIntegerType);
  m->indexMember[1] = KQ_PARAMETER(memberName, memberType);
  // This array is local, but its entries are copied out below, and what they point to lies in *m
  // or at file scope. The two Remove entries differ in their parameter, a member or an index, and
  // in the function behind them.
  ClassMethodEntry methods[] = {
      {"Append", nullptr, m->member, 1, KQ_METHOD(Group2DAppend), {}, 0, 0, 0},
      {"Insert", nullptr, m->indexMember, 2, KQ_METHOD(Group2DInsert), {}, 0, 0, 0},
      {"Item", itemType, kIndexParameters, 1, KQ_METHOD(Group2DGetItem), KQ_METHOD(Group2DSetItem), 0, 0, 0},
      {"Remove", nullptr, m->member, 1, KQ_METHOD(Group2DRemoveByObject), {}, 0, 0, 0},
      {"Remove", nullptr, kIndexParameters, 1, KQ_METHOD(Group2DRemoveByIndex), {}, 0, 0, 0},
      {"AddLine", nullptr, kLineParameters, 4, KQ_METHOD(FigureShapeAddLine), {}, 0, 0, 0},
      {"AddQuad", nullptr, kLineParameters, 6, KQ_METHOD(FigureShapeAddQuad), {}, 0, 0, 0},
      {"AddCubic", nullptr, kLineParameters, 8, KQ_METHOD(FigureShapeAddCubic), {}, 0, 0, 0},
  };
  // The five methods common to both classes come first and the three Add methods last, so a group
  // takes entries 0 to 4 and a figure 0 to 7. BuildMemberClass passes the same 8 and 5; a new
  // method must change both places.
  const int32_t count = figure ? 8 : 5;
  for (int32_t i = 0; i < count; ++i) m->methods[i] = methods[i];
}

// Two structs, since the classes differ in member type and name. At file scope they last as long
// as the definitions that use them.
MemberMethods gGroupMethods;
MemberMethods gFigureMethods;

#undef KQ_PARAMETER
#undef KQ_METHOD
#undef KQ_READ_ONLY
#undef KQ_FIELD

// The common part of all builders: it creates the definition with the record's size, sets the
// constructor as initializer and attaches the properties. Finalizer and methods are added by those
// builders that need them.
ObjectDefinition* NewShapeClass(const char* name, ObjectDefinition* super, uint32_t size, void (*constructor)(RuntimeObjectHeader*),
                                const char* constructorName, const ClassPropertyEntry* properties,
                                int32_t propertyCount) {
  ObjectDefinition* definition = NewBuiltDefinition(name, super, size);
  definition->initializer = FunctionRecordOf(CodeAddress(constructor), constructorName);
  if (propertyCount) ObjectDefinitionSetIvars(definition, ClassDefPropertiesFromTable(properties, propertyCount));
  return definition;
}

// Takes the size from the record and the name from the constructor, so neither can drift from the
// code. The properties must be an array, not a pointer, for CountOf.
#define KQ_SHAPE_CLASS(name, super, record, constructor, properties) \
  NewShapeClass(name, super, sizeof(record), &constructor, #constructor, properties, CountOf(properties))

// Used for the classes whose records hold something to give back: an image reference, strings or
// an array of members.
void SetFinalizer(ObjectDefinition* definition, void (*destructor)(RuntimeObjectHeader*), const char* name) {
  definition->finalizer = FunctionRecordOf(CodeAddress(destructor), name);
}

// The root of the shape classes, hence the null super. The other builders reach it through their
// superclasses.
ObjectDefinition* BuildObject2D() {
  return KQ_SHAPE_CLASS("Object2D", nullptr, Object2DObject, Object2DConstructor, kObject2DProperties);
}

ObjectDefinition* BuildRectShape() {
  ObjectDefinition* definition =
      KQ_SHAPE_CLASS("RectShape", Object2DClassDefinition(), RectShapeObject, RectShapeConstructor, kRectProperties);
  ClassDefMethodsFromTable(definition, kRectMethods, CountOf(kRectMethods));
  return definition;
}

ObjectDefinition* BuildRoundRectShape() {
  return KQ_SHAPE_CLASS("RoundRectShape", RectShapeClassDefinition(), RoundRectShapeObject,
                        RoundRectShapeConstructor, kRoundRectProperties);
}

ObjectDefinition* BuildOvalShape() {
  return KQ_SHAPE_CLASS("OvalShape", RectShapeClassDefinition(), OvalShapeObject, OvalShapeConstructor,
                        kOvalProperties);
}

// The super chain follows the nesting of the records: ArcShape, OvalShape, RectShape, Object2D.
// Offsets given for a superclass hold in the subclass because its record starts with the super's.
ObjectDefinition* BuildArcShape() {
  return KQ_SHAPE_CLASS("ArcShape", OvalShapeClassDefinition(), ArcShapeObject, ArcShapeConstructor, kArcProperties);
}

ObjectDefinition* BuildPixmapShape() {
  // Both types must be set before the tables are handed on below, as the entries hold null until
  // then. Asking for the Picture class here also builds it, if that has not been done.
  SetPropertyType(gPixmapProperties, "Image", PictureClassDefinition());
  gImageParameters[0].type = PictureClassDefinition();
  ObjectDefinition* definition = KQ_SHAPE_CLASS("PixmapShape", RectShapeClassDefinition(), PixmapShapeObject,
                                                PixmapShapeConstructor, gPixmapProperties);
  SetFinalizer(definition, &PixmapShapeDestructor, "PixmapShapeDestructor");
  ClassDefMethodsFromTable(definition, kPixmapMethods, CountOf(kPixmapMethods));
  return definition;
}

ObjectDefinition* BuildStringShape() {
  ObjectDefinition* definition = KQ_SHAPE_CLASS("StringShape", Object2DClassDefinition(), StringShapeObject,
                                                StringShapeConstructor, kStringProperties);
  SetFinalizer(definition, &StringShapeDestructor, "StringShapeDestructor");
  return definition;
}

ObjectDefinition* BuildCurveShape() {
  ObjectDefinition* definition = KQ_SHAPE_CLASS("CurveShape", Object2DClassDefinition(), CurveShapeObject,
                                                CurveShapeConstructor, kCurveProperties);
  ClassDefMethodsFromTable(definition, kCurveMethods, CountOf(kCurveMethods));
  return definition;
}

// Groups and figures share record, properties and destructor. They differ in constructor, in the
// member types within the methods and in the finalizer's name, which is given per class although
// the address is the same.
ObjectDefinition* BuildMemberClass(const char* name, void (*constructor)(RuntimeObjectHeader*),
                                   const char* constructorName, MemberMethods* methods, bool figure) {
  ObjectDefinition* definition = NewShapeClass(name, Object2DClassDefinition(), sizeof(Group2DObject), constructor,
                                               constructorName, kGroupProperties, CountOf(kGroupProperties));
  SetFinalizer(definition, &Group2DDestructor, figure ? "FigureShapeDestructor" : "Group2DDestructor");
  ClassDefMethodsFromTable(definition, methods->methods, figure ? 8 : 5);
  return definition;
}

// The methods are filled in before BuildMemberClass reads them. Members and items are typed as
// CurveShape, so a figure consists of curves.
ObjectDefinition* BuildFigureShape() {
  ObjectDefinition* curve = CurveShapeClassDefinition();
  FillMemberMethods(&gFigureMethods, "curveShape", curve, curve, true);
  return BuildMemberClass("FigureShape", &FigureShapeConstructor, "FigureShapeConstructor", &gFigureMethods, true);
}

// The members are typed as Object2D, which is also the superclass of Group2D, so a group can hold
// other groups.
ObjectDefinition* BuildGroup2D() {
  ObjectDefinition* object2D = Object2DClassDefinition();
  FillMemberMethods(&gGroupMethods, "object2D", object2D, object2D, false);
  return BuildMemberClass("Group2D", &Group2DConstructor, "Group2DConstructor", &gGroupMethods, false);
}

#undef KQ_SHAPE_CLASS

}  // namespace

// The function-local static runs the builder once, on the first call, and C++ makes other threads
// wait for it. A builder must not reach its own accessor, even through another class, because
// entering the same initialization again is undefined; calls therefore run from subclass to
// superclass or to a member type.
#define KQ_GUARDED(function, builder)                          \
  ObjectDefinition* function() {                               \
    static ObjectDefinition* const definition = builder();     \
    return definition;                                         \
  }

// The order of these lines is free: the accessors are declared in the header, and each builds what
// it needs when called.
KQ_GUARDED(Object2DClassDefinition, BuildObject2D)
KQ_GUARDED(RectShapeClassDefinition, BuildRectShape)
KQ_GUARDED(RoundRectShapeClassDefinition, BuildRoundRectShape)
KQ_GUARDED(OvalShapeClassDefinition, BuildOvalShape)
KQ_GUARDED(ArcShapeClassDefinition, BuildArcShape)
KQ_GUARDED(PixmapShapeClassDefinition, BuildPixmapShape)
KQ_GUARDED(StringShapeClassDefinition, BuildStringShape)
KQ_GUARDED(CurveShapeClassDefinition, BuildCurveShape)
KQ_GUARDED(FigureShapeClassDefinition, BuildFigureShape)
KQ_GUARDED(Group2DClassDefinition, BuildGroup2D)

#undef KQ_GUARDED

void Shapes2DRegisterClasses() {
  // Holds the accessors, not the definitions, so setting up this list builds no class. The names
  // repeat those given to the builders and must match them.
  static const NamedDefinitionMaker classes[] = {
      {"Object2D", &Object2DClassDefinition},
      {"RectShape", &RectShapeClassDefinition},
      {"RoundRectShape", &RoundRectShapeClassDefinition},
      {"OvalShape", &OvalShapeClassDefinition},
      {"ArcShape", &ArcShapeClassDefinition},
      {"PixmapShape", &PixmapShapeClassDefinition},
      {"StringShape", &StringShapeClassDefinition},
      {"CurveShape", &CurveShapeClassDefinition},
      {"FigureShape", &FigureShapeClassDefinition},
      {"Group2D", &Group2DClassDefinition},
  };
  RegisterIntrinsicClasses(classes);
}

}  // namespace kq
