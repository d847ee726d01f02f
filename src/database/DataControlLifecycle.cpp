// The DataControl object's life: its defaults, its pane and delegate, and
// what it lets go of.
#include "database/DataControlRecord.h"
#include "kernel/strings/ExportedStrings.h"
#include "ui/DataSourceBinding.h"

namespace kq {
namespace {

// The font name is borrowed from the object without a lock, so the style must not outlive it.
TextStyle CaptionStyleOf(const DataControlObject* self) {
  TextStyle style{};
  style.fontName = self->textFont;
  style.bold = self->bold;
  style.italic = self->italic;
  style.underline = self->underline;
  style.unit = self->textUnit;
  style.size = static_cast<float>(self->textSize);
  return style;
}

}  // namespace

// Without a pane the settings simply stay in the object; DataControlCreatePane calls this again
// once there is one.
void DataControlCopyStyleToPane(DataControlObject* self) {
  DataControl* pane = DataControlPaneOf(&self->control.header);
  if (!pane) return;
  const TextStyle style = CaptionStyleOf(self);
  if (pane->SetCaptionStyle(style)) pane->Refresh(true);
}

// The reference is kept in the object until DataControlDestructor unlocks it.
void DataControlConstructor(RuntimeObjectHeader* control) {
  AsDataControl(control)->encoding = TextEncodingObjectForCode(kEncodingUTF8);
}

// The panes bound to it forget it through the binding seam: their own
// panes may be gone already.
void DataControlDestructor(RuntimeObjectHeader* control) {
  DataControlObject* self = AsDataControl(control);
  DataSourceForget(control);
  DataControlReleaseBindings(self);
  // The pane may outlive the object, for instance under a hold, and it keeps plain pointers to
  // both the object and the delegate. It must drop them before the delegate is deleted on the next
  // line.
  if (DataControl* pane = DataControlPaneOf(control)) pane->ForgetOwner();
  delete self->delegate;
  self->delegate = nullptr;
  for (TULOstring* text : {&self->caption, &self->tableName, &self->sqlQuery, &self->textFont}) {
    RuntimeUnlockString(*text);
    *text = nullptr;
  }
  if (self->database) RuntimeUnlockObject(&self->database->header);
  self->database = nullptr;
  if (self->encoding) RuntimeUnlockObject(&self->encoding->header);
  self->encoding = nullptr;
}

void DataControlCreatePane(RuntimeObjectHeader* control) {
  DataControlObject* self = AsDataControl(control);
  ControlObject& base = self->control;
  // The delegate belongs to the object, not the pane. Closing a pane leaves it in place, so a pane
  // created later uses the same one.
  if (!self->delegate) self->delegate = NewRunDataControlDelegate();
  auto* pane = new DataControl(self->delegate, base.windowPane, base.tabPanelIndex,
                               Rect{base.top, base.left, base.bottom, base.right});
  base.pane = pane;
  RuntimeObjectHeader* parent = base.parentControl;
  if (parent && AsControlObject(parent)->pane) pane->SetParent(AsControlObject(parent)->pane);
  // The owner comes before the settings and the row work, since Live() and the pane's ReadOnly
  // test depend on it. The database and query must be set before ResetPosition, and the bound
  // controls are loaded last, when the pane has its position.
  pane->SetOwner(self);
  DataControlCopyStyleToPane(self);
  pane->SetCaption(self->caption);
  pane->SetDatabase(self->database);
  pane->SetTableName(self->tableName);
  pane->SetQuery(self->sqlQuery);
  pane->SetAlignment(self->textAlign);
  pane->SetColor(self->textColor);
  pane->ResetPosition();
  pane->UpdateNavigability();
  DataControlLoadBoundControls(self);
}

}  // namespace kq
