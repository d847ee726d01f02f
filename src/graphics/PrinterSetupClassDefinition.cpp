/*
 * Describes the PrinterSetup class to the runtime through tables of properties and methods that
 * name the functions in Printing.h. The definition is built on the first request, when the window
 * class is looked up for the dialog's parameter, and later requests return the same one.
 */
#include "graphics/DialogParentPoint.h"
#include "graphics/Printing.h"
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/RuntimeObject.h"

namespace kq {
namespace {

// Yields two fields, the address and the name, from one spelling of the function, so they cannot
// disagree.
#define KQ_ACCESSOR(function) CodeAddress(&function), #function
#define KQ_NO_ACCESSOR nullptr, nullptr
// The measurements share one getter, and the index in the row selects the value: "Left" carries 2,
// which reaches the back end as GetInfo(2).
#define KQ_INFO(name, index) {0, name, &kIntegerType, KQ_ACCESSOR(printerSetupInfoGetter), KQ_NO_ACCESSOR, index, 0}
#define KQ_MAX_RES(name, index) \
  {0, name, &kIntegerType, KQ_ACCESSOR(printerSetupInfoGetter), KQ_ACCESSOR(printerSetupMaxResSetter), index, 0}

const ClassPropertyEntry kPrinterSetupProperties[] = {
    KQ_INFO("VerticalResolution", kPrinterVerticalResolution),
    KQ_INFO("HorizontalResolution", kPrinterHorizontalResolution),
    KQ_INFO("Left", kPrinterLeft),
    KQ_INFO("Top", kPrinterTop),
    KQ_INFO("Width", kPrinterWidth),
    KQ_INFO("Height", kPrinterHeight),
    KQ_INFO("PageLeft", kPrinterPageLeft),
    KQ_INFO("PageTop", kPrinterPageTop),
    KQ_INFO("PageWidth", kPrinterPageWidth),
    KQ_INFO("PageHeight", kPrinterPageHeight),
    KQ_MAX_RES("MaxVerticalResolution", kPrinterMaxVerticalResolution),
    KQ_MAX_RES("MaxHorizontalResolution", kPrinterMaxHorizontalResolution),
    {0, "SetupString", &kStringType, KQ_ACCESSOR(printerSetupStringGetter), KQ_ACCESSOR(printerSetupStringSetter), 0,
     0},
};
// Twelve measurements and SetupString; a row added or lost stops the build.
static_assert(CountOf(kPrinterSetupProperties) == 13, "PrinterSetup properties");

#undef KQ_MAX_RES
#undef KQ_INFO
#undef KQ_NO_ACCESSOR
#undef KQ_ACCESSOR

// The window's type is known once the Window class is built.
ClassParameterEntry gWindowParameter[] = {{"window", nullptr, 0, 0, 0, 0, {}}};

const ClassMethodEntry kPrinterSetupMethods[] = {
    {"PageSetupDialog", &kBooleanType, gWindowParameter, 1,
     {CodeAddress(&printerSetupPageSetup), "printerSetupPageSetup", {}}, {}, 0, 0, 0},
};

ObjectDefinition* BuildPrinterSetupClass() {
  // Must come before the method table is handed over below, as the parameter's type is nil until
  // then.
  gWindowParameter[0].type = gDialogParent->windowClass();
  ObjectDefinition* definition = NewBuiltDefinition("PrinterSetup", nullptr, sizeof(PrinterSetupObject));
  // The constructor and destructor create and delete the back end that each object owns.
  definition->initializer = FunctionRecordOf(CodeAddress(&PrinterSetupConstructor), "PrinterSetupConstructor");
  definition->finalizer = FunctionRecordOf(CodeAddress(&PrinterSetupDestructor), "PrinterSetupDestructor");
  ObjectDefinitionSetIvars(definition,
                           ClassDefPropertiesFromTable(kPrinterSetupProperties, CountOf(kPrinterSetupProperties)));
  ClassDefMethodsFromTable(definition, kPrinterSetupMethods, CountOf(kPrinterSetupMethods));
  return definition;
}

}  // namespace

ObjectDefinition* PrinterSetupClassDefinition() {
  // A function-local static is initialised once, even when several threads ask first.
  static ObjectDefinition* const definition = BuildPrinterSetupClass();
  return definition;
}

}  // namespace kq
