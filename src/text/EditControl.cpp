// What every edit pane shares whatever draws it: focus, closing, binding,
// and the StyledTextDelegate bodies a pane without styles keeps.
#include "text/EditControl.h"

#include "text/TextCharacters.h"

namespace kq {

namespace {

// Null until a lookup is set; Close then leaves StyledText objects alone.
EditOwnerStyledTextLookup gStyledTextLookup = nullptr;

}  // namespace

void EditControlSetStyledTextLookup(EditOwnerStyledTextLookup lookup) { gStyledTextLookup = lookup; }

EditControl::EditControl(SubPane* parent, int32_t panelIndex, const Rect& bounds, bool multiLine)
    : SubPane(parent, panelIndex, bounds), mMultiLine(multiLine) {
  // The binding starts without an owner; Bind fills it in.
  DataSourceBindingInit(&mBinding, nullptr, kBoundPartEditField);
}

EditControl::~EditControl() {
  // Unbinding works on mBinding, so it has to come before the binding is destroyed.
  Unbind();
  DataSourceBindingDestroy(&mBinding);
}

bool EditControl::AcceptsFocus() {
  if (mFocusSuppressed || !mEnabled) return false;
  return IsVisible();
}

// A StyledText object that outlives its field must not reach this pane.
void EditControl::Close() {
  // The lookup goes by the owner, so this must run before mOwner is cleared below.
  if (mOwner && gStyledTextLookup) {
    StyledTextObject* styled = gStyledTextLookup(mOwner);
    // Cleared only while it still points to this pane: a StyledText that has since been given
    // another delegate keeps it.
    if (styled && styled->delegate == static_cast<StyledTextDelegate*>(this)) styled->delegate = nullptr;
  }
  // With the owner gone, a second Close skips the lookup above.
  mOwner = nullptr;
  SubPane::Close();
}

TULOstring EditControl::GetTextUTF8() { return GetText(kEncodingUTF8); }

// Fetches the whole text to count it, so the cost grows with the text. The string from GetTextUTF8
// is the caller's to release, as done here.
int32_t EditControl::TextLength() {
  TULOstring text = GetTextUTF8();
  const int32_t length = TextCharacterCount(text);
  StringRelease(text);
  return length;
}

void EditControl::SetCueText(TULOstring) {}
bool EditControl::IsMultiLine() { return mMultiLine; }
void EditControl::SetMultiLine(bool multiLine) { mMultiLine = multiLine; }
void EditControl::SetHideSelection(bool) {}
int32_t EditControl::InsertionPosAtXY(int32_t, int32_t) { return 0; }

void EditControl::SetBold(int32_t, int32_t, uint8_t) {}
void EditControl::SetItalic(int32_t, int32_t, uint8_t) {}
void EditControl::SetUnderline(int32_t, int32_t, uint8_t) {}
void EditControl::SetFont(int32_t, int32_t, const TULOstring&) {}
void EditControl::SetSize(int32_t, int32_t, float) {}
void EditControl::SetColor(int32_t, int32_t, uint32_t) {}
// This getter and the ones below down to GetColor leave their uint8_t result unwritten, so a
// caller that reads it must set it beforehand.
bool EditControl::GetBold(int32_t, int32_t, uint8_t*) { return false; }
bool EditControl::GetItalic(int32_t, int32_t, uint8_t*) { return false; }
bool EditControl::GetUnderline(int32_t, int32_t, uint8_t*) { return false; }
TULOstring EditControl::GetFont(int32_t, int32_t, uint8_t*) { return nullptr; }
double EditControl::GetSize(int32_t, int32_t, uint8_t*) { return 0.0; }
uint32_t EditControl::GetColor(int32_t, int32_t, uint8_t*) { return 0; }
int32_t EditControl::RunCount() { return 0; }
StyleRunObject* EditControl::Run(int32_t) { return nullptr; }
void EditControl::InsertRun(StyleRunObject*, int32_t) {}
void EditControl::AppendRun(StyleRunObject*) {}
void EditControl::RemoveRun(int32_t) {}
RangeObject* EditControl::RunRange(int32_t) { return nullptr; }
int32_t EditControl::GetParagraphAlignment(int32_t, int32_t) { return 0; }
void EditControl::SetParagraphAlignment(int32_t, int32_t, int32_t) {}
TULOstring EditControl::GetAllText() { return GetTextUTF8(); }
void EditControl::Changed() {}

void EditControl::Bind() {
  // The owner is chosen at the time of binding: mOwner if there is one, else mRunControl. A later
  // change of either reaches the binding only with the next Bind.
  mBinding.owner = mOwner ? mOwner : mRunControl;
  DataSourceBindingBind(&mBinding);
}

void EditControl::Unbind() { DataSourceBindingUnbind(&mBinding); }

void EditControl::SetDataSourceName(TULOstring name) { DataSourceBindingSetName(&mBinding, name); }

}  // namespace kq
