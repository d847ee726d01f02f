// Making and freeing the model of MenuItem and MenuBar objects.
#include "kernel/exceptions/ExceptionRaise.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "ui/MenuItemClass.h"
#include "ui/MenuItemObject.h"
#include "ui/XMenuGTK.h"

namespace kq {
namespace {

const char kSourcePath[] = "Common/runtimemenu";

// The caller passes its own line so that the report points there and not at this helper.
bool CheckObject(RuntimeObjectHeader* object, int line) {
  if (!object) ReportFailure(kSourcePath, line, "obj");
  return object != nullptr;
}

// Deleting a null model has no effect, so this also works on an object that has none.
void ReplaceModel(RuntimeObjectHeader* object, Menu* model) {
  delete AsMenuItem(object)->mImp;
  AsMenuItem(object)->mImp = model;
}

}  // namespace

// Stores the model without freeing an earlier one, so it must run only once for each object.
void MenuItemInitializer(RuntimeObjectHeader* item) {
  if (CheckObject(item, __LINE__)) AsMenuItem(item)->mImp = new XMenuGTK(false);
}

// Runs after the MenuItem initializer, whose item model it replaces.
void MenuBarInitializer(RuntimeObjectHeader* menuBar) {
  if (CheckObject(menuBar, __LINE__)) ReplaceModel(menuBar, new XMenuGTK(true));
}

// Leaves mImp null, so MenuOf answers nil afterwards.
void MenuItemFinalizer(RuntimeObjectHeader* item) {
  if (CheckObject(item, __LINE__)) ReplaceModel(item, nullptr);
}

// A nil item raises an exception, while an item without a model is reported as a failure. Both
// answer nil, so callers must test the result.
Menu* MenuOfReceiver(RuntimeObjectHeader* item, int line, const char* condition) {
  if (!item) {
    RaiseNilObjectException();
    return nullptr;
  }
  Menu* model = MenuOf(item);
  if (!model) ReportFailure(kSourcePath, line, condition);
  return model;
}

}  // namespace kq
