// The pop-up menu's and combo box's pane creation, which turns the rows that
// waited in InitialValue into rows, and the control's destructor.
#include "controls/ControlTextStyle.h"
#include "controls/PopupMenu.h"
#include "kernel/objects/MemberLookup.h"
#include "lang/EndOfLine.h"

namespace kq {
namespace {

// The pieces between carriage returns; only a final empty piece is no row.
void SplitInitialRows(TULOstring initialValue, SimpleVector<TULOstring>* rows) {
  TULOstring cr = StringFromLiteral("\r");
  // Every kind of line ending becomes a single carriage return, so the loop below has one byte to
  // look for.
  TULOstring text = RuntimeReplaceLineEndings(initialValue, cr);
  StringRelease(cr);
  const char* bytes = StringCStringConst(&text);
  const uint32_t length = StringLength(text);
  uint32_t start = 0;
  // The loop runs one step past the last byte so that the final piece is closed too. For "A\rB\r"
  // the length is 4: i = 1 gives A, i = 3 gives B and sets start to 4, and i = 4 stops without a
  // third row. "A\r\rB" keeps its empty middle row.
  for (uint32_t i = 0; i <= length; ++i) {
    if (i < length && bytes[i] != '\r') continue;
    if (i == length && start == length) break;
    TULOstring row = StringFromBytes(bytes + start, i - start, StringEncoding(text));
    // A stored row belongs to the vector's user until ReleaseRows; one that could not be stored is
    // released at once.
    if (!rows->Append(row)) StringRelease(row);
    start = i + 1;
  }
  StringRelease(text);
}

// The vector holds bare string references and does not release them itself.
void ReleaseRows(SimpleVector<TULOstring>* rows) {
  for (uint32_t i = 0; i < rows->Count(); ++i) StringRelease((*rows)[i]);
}

}  // namespace

void PopupMenuCreatePane(RuntimeObjectHeader* control) {
  PopupMenuObject* self = AsPopupMenu(control);
  const bool editable = ObjectIsAClassNamed(control, ComboBoxClassDefinition());
  const ControlObject& base = self->control;
  const ControlTextStyle style(self->textFont, self->textSize, self->bold, self->italic, self->underline,
                               self->textUnit);
  ComboBox* combo = NewPopupMenuPane(control, style.Style(), base.windowPane, base.tabPanelIndex,
                                     Rect{base.top, base.left, base.bottom, base.right}, editable,
                                     editable && self->autoComplete == 1);
  self->combo = combo;
  self->control.pane = combo->AsSubPane();
  RuntimeObjectHeader* parent = base.parentControl;
  // The parent control may not have a pane yet, in which case the new pane is given no parent
  // here.
  if (parent && AsControlObject(parent)->pane) combo->AsSubPane()->SetParent(AsControlObject(parent)->pane);
  if (StringLength(self->initialValue) > 0) {
    SimpleVector<TULOstring> rows;
    SplitInitialRows(self->initialValue, &rows);
    // A combo box takes its rows one at a time, a pop-up menu as one batch.
    if (editable) {
      for (uint32_t i = 0; i < rows.Count(); ++i) combo->AddRow(rows[i], nullptr);
    } else {
      combo->AddRows(rows);
    }
    ReleaseRows(&rows);
    // The waiting text is used up here, so creating a pane again would not add the same rows
    // twice.
    StringRelease(self->initialValue);
    self->initialValue = nullptr;
  }
  // A selection set before the pane existed was kept in listIndex, with -1 for none. It is applied
  // after the rows are in, since it refers to one of them, and with notification off.
  if (self->listIndex != -1) combo->SetListIndex(self->listIndex, false);
  // The source name has to be set before Bind, which comes last so that it meets a pane with its
  // rows and selection.
  DataSourceBindingSetName(&combo->mBinding, self->dataSource);
  combo->Bind();
}

// A row-tag object outliving its control answers nil and false.
void popupMenuDestructor(RuntimeObjectHeader* control) {
  PopupMenuObject* self = AsPopupMenu(control);
  // The pane may outlive the control; with no owner, its event methods fire nothing.
  if (self->combo) self->combo->mOwner = nullptr;
  self->combo = nullptr;
  // This walk must come before the list is cleared, as the list is the only way from the control
  // to its row-tag objects. The control is compared because a row-tag object of another menu may
  // have been added as a receiver.
  for (ObjectListNode* node = self->dataReceivers; node; node = node->next) {
    if (ObjectIsAClassNamed(node->object, PopupRowTagClassDefinition())) {
      auto* rowTag = reinterpret_cast<PopupRowTagObject*>(node->object);
      if (rowTag->control == control) rowTag->control = nullptr;
    }
  }
  ObjectListClear(&self->dataReceivers);
  RuntimeObjectHeader* boundList = self->boundList;
  // The field is cleared before the unlock, which may be the list's last.
  self->boundList = nullptr;
  if (boundList) RuntimeUnlockObject(boundList);
  for (TULOstring* field : {&self->textFont, &self->initialValue, &self->dataSource, &self->dataField}) {
    StringRelease(*field);
    *field = nullptr;
  }
}

}  // namespace kq
