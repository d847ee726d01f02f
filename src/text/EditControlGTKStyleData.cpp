// Style data of the GTK edit pane: the writer and reader of the stored
// format run over the pane's own selection operations, with the selection
// held by the pane while they walk the text, the whole text or the selected
// part that the clipboard carries.
#include "text/EditControlGTK.h"
#include "text/EditControlGTKSupport.h"
#include "text/StyleData.h"
#include "text/TextCharacters.h"

namespace kq {

namespace {

class PaneSelection : public StyleSelection {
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

 protected:
  EditControl* mPane;
};

// The characters of the pane from a start on, a count of them, as a text of
// their own: positions count from the start and clamp to the part, so the
// walk never reaches the characters around it.
class PartSelection final : public PaneSelection {
 public:
  PartSelection(EditControlGTK* pane, int32_t start, int32_t count)
      : PaneSelection(pane), mGtkPane(pane), mStart(start), mCount(count) {}

  TULOstring GetText(TextEncodingCode encoding) override {
    return InEncoding(mGtkPane->TextOfRange(mStart, mCount), encoding);
  }
  // The part's characters are replaced by the text, which becomes the part.
  void SetText(TULOstring text) override {
    TULOstring utf8 = DisplayUTF8(text);
    mGtkPane->ReplaceRange(mStart, mCount, utf8);
    mCount = TextCharacterCount(utf8);
    StringRelease(utf8);
  }
  int32_t SelStart() override { return ClampPosition(mPane->SelStart() - mStart, mCount); }
  int32_t SelLength() override {
    const int32_t end = ClampPosition(mPane->SelEnd() - mStart, mCount);
    return end - SelStart();
  }
  void SetSelection(int32_t start, int32_t end) override {
    mPane->SetSelection(mStart + ClampPosition(start, mCount), mStart + ClampPosition(end, mCount));
  }

 private:
  EditControlGTK* mGtkPane;
  int32_t mStart;
  int32_t mCount;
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

TULOstring EditControlGTK::SelectionStyleData() {
  const int32_t start = SelStart();
  const int32_t count = SelLength();
  HeldSelection held(this);
  PartSelection part(this, start, count);
  return kq::GetStyleData(part);
}

// GTK reports the deletion and the insertion; the delegate hears of one
// change once the text has its styles, when its handlers may do anything.
void EditControlGTK::ReplaceSelectionStyled(TULOstring utf8, TULOstring style) {
  mRunCacheStale = 1;
  const int32_t start = SelStart();
  const int32_t count = SelLength();
  g_signal_handler_block(mBuffer, mBufferChangedHandler);
  {
    HeldSelection held(this);
    PartSelection part(this, start, count);
    kq::SetTextAndStyle(part, utf8, style);
    ScrollToCaret();
  }
  g_signal_handler_unblock(mBuffer, mBufferChangedHandler);
  TextChanged();
}

}  // namespace kq
