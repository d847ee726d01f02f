// Style data of the GTK edit pane: the writer and reader of the stored
// format run over the pane's own selection operations, with the selection
// held by the pane while they walk the text.
#include "text/EditControlGTK.h"
#include "text/StyleData.h"

namespace kq {

namespace {

class PaneSelection final : public StyleSelection {
 public:
  explicit PaneSelection(EditControl* pane) : mPane(pane) {}

  TULOstring GetText(TextEncodingCode encoding) override { return mPane->GetText(encoding); }
  void SetText(TULOstring text) override { mPane->SetText(text); }
  int32_t SelStart() override { return mPane->SelStart(); }
  int32_t SelLength() override { return mPane->SelLength(); }
  void SetSelection(int32_t start, int32_t end) override { mPane->SetSelection(start, end); }
  bool SelBold() override { return mPane->SelBold(); }
  bool SelItalic() override { return mPane->SelItalic(); }
  bool SelUnderline() override { return mPane->SelUnderline(); }
  TULOstring SelTextFont() override { return mPane->SelTextFont(); }
  float SelTextSize() override { return mPane->SelTextSize(); }
  Rgb16 SelTextColor() override { return mPane->SelTextColor(); }
  void SetSelBold(bool value) override { mPane->SetSelBold(value); }
  void SetSelItalic(bool value) override { mPane->SetSelItalic(value); }
  void SetSelUnderline(bool value) override { mPane->SetSelUnderline(value); }
  void SetSelTextFont(TULOstring font) override { mPane->SetSelTextFont(font); }
  void SetSelTextSize(float size) override { mPane->SetSelTextSize(size); }
  void SetSelTextColor(Rgb16 color) override { mPane->SetSelTextColor(color); }

 private:
  EditControl* mPane;
};

// Style data selects one position after another; the pane keeps that
// selection to itself until the walk ends.
class HeldSelection {
 public:
  explicit HeldSelection(EditControlGTK* pane) : mPane(pane) { mPane->HoldSelection(); }
  ~HeldSelection() { mPane->ReleaseSelection(); }
  HeldSelection(const HeldSelection&) = delete;
  HeldSelection& operator=(const HeldSelection&) = delete;

 private:
  EditControlGTK* mPane;
};

}  // namespace

TULOstring EditControlGTK::GetStyleData() {
  HeldSelection held(this);
  PaneSelection selection(this);
  return kq::GetStyleData(selection);
}

void EditControlGTK::SetTextAndStyle(TULOstring text, TULOstring style) {
  mRunCacheStale = 1;
  HeldSelection held(this);
  PaneSelection selection(this);
  kq::SetTextAndStyle(selection, text, style);
}

}  // namespace kq
