// Style data of the GTK edit pane: the writer and reader of the stored
// format run over the pane's own selection operations.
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

// Style data walks the text selecting one position after another; the X
// PRIMARY selection, which a realized view offers its selection on, stays
// out of that walk.
class PrimaryOffered {
 public:
  explicit PrimaryOffered(GtkTextView* view)
      : mBuffer(view ? gtk_text_view_get_buffer(view) : nullptr),
        mPrimary(view && GTK_WIDGET_REALIZED(GTK_WIDGET(view))
                     ? gtk_widget_get_clipboard(GTK_WIDGET(view), GDK_SELECTION_PRIMARY)
                     : nullptr) {
    if (mPrimary) gtk_text_buffer_remove_selection_clipboard(mBuffer, mPrimary);
  }
  ~PrimaryOffered() {
    if (mPrimary) gtk_text_buffer_add_selection_clipboard(mBuffer, mPrimary);
  }
  PrimaryOffered(const PrimaryOffered&) = delete;
  PrimaryOffered& operator=(const PrimaryOffered&) = delete;

 private:
  GtkTextBuffer* mBuffer;
  GtkClipboard* mPrimary;
};

}  // namespace

TULOstring EditControlGTK::GetStyleData() {
  PrimaryOffered primary(mTextView);
  PaneSelection selection(this);
  return kq::GetStyleData(selection);
}

void EditControlGTK::SetTextAndStyle(TULOstring text, TULOstring style) {
  mRunCacheStale = 1;
  PrimaryOffered primary(mTextView);
  PaneSelection selection(this);
  kq::SetTextAndStyle(selection, text, style);
}

}  // namespace kq
