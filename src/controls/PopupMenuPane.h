// The pop-up pane over whichever list widget the GTK library offers: a
// GtkComboBox of texts for a pop-up menu, an entry GtkComboBox over a list
// store for a combo box, else the older GtkCombo. The pane keeps its own copy
// of every row's text (UTF-8) and tag (held), so that it can answer without
// asking the widget.
#pragma once

#include "controls/PopupMenu.h"

namespace kq {

class PopupMenu final : public ComboBox, public SubPane {
 public:
  enum class Kind : uint8_t { kTextComboBox, kEntryComboBox, kOldCombo };

  PopupMenu(RuntimeObjectHeader* owner, const TextStyle& style, SubPane* window, int32_t panelIndex,
            const Rect& bounds, bool editable, bool autoComplete);
  ~PopupMenu() override;

  // ComboBox.
  void ComboChanged() override;
  bool IsPopupMenu() override { return !mEditable; }
  void AddRow(TULOstring text, RuntimeObjectHeader* tag) override;
  void AddRows(const SimpleVector<TULOstring>& texts) override;
  int32_t GetListIndex() override;
  void SetListIndex(int32_t row, bool notify) override;
  RuntimeObjectHeader* GetRowTag(int32_t row) override;
  void SetRowTag(int32_t row, RuntimeObjectHeader* tag) override;
  TULOstring GetRowText(int32_t row) override;
  void AddSeparator() override;
  void SetRowText(int32_t row, TULOstring text) override;
  void DeleteAllRows() override;
  void RemoveRow(int32_t row) override;
  void InsertRow(int32_t row, TULOstring text, RuntimeObjectHeader* tag) override;
  int32_t ComboRowCount() override { return static_cast<int32_t>(mTexts.Count()); }
  int32_t IndexOfTag(RuntimeObjectHeader* tag) override;
  void FireGotFocus() override;
  void FireLostFocus() override;
  void ComboApplyTextStyle() override;
  TULOstring ComboGetText() override;
  void ComboSetText(TULOstring text) override;
  void FireTextChanged() override;
  bool FireKeyDown(uint32_t character) override;
  int32_t ComboGetSelStart() override;
  int32_t ComboGetSelLength() override;
  void ComboSetSelStart(int32_t start) override;
  void ComboSetSelLength(int32_t length) override;
  void SetAutoComplete(bool on) override;
  SubPane* AsSubPane() override { return this; }

  // SubPane.
  bool MouseDown(int32_t x, int32_t y, uint16_t modifiers) override;
  void MouseUp(int32_t x, int32_t y) override;
  void LostFocus() override;
  void GotFocus() override;
  bool AcceptsFocus() override;
  bool KeyDownCode(uint32_t code, int32_t keyCode, uint16_t modifiers) override;
  void BroadcastState(int32_t code) override;
  void Close() override;
  bool GetBaseline(int32_t* y) override;
  void DrawInto(Graphics* graphics) override;

  // The entry's text as UTF-8; "" without an entry.
  TULOstring GetEntryText();
  void SetEntryText(TULOstring text);
  bool ComboBoxFireMouseDown(int32_t x, int32_t y);
  bool ComboBoxFireMouseUp(int32_t x, int32_t y);

  Kind WidgetKind() const { return mKind; }

 private:
  static void Changed(GtkWidget* widget, gpointer data);
  // What the user typed, reported once GTK's completion has added to it.
  static gboolean TypedTextDue(gpointer data);
  void ForgetTypedText();
  GtkEntry* Entry() const;
  // The widget the change handler is connected to.
  GtkWidget* ChangeSource() const;
  void BlockChanges();
  void UnblockChanges();
  bool HasCustomFont() const;
  // Appends one row's copies and widget row; the old combo's list is left to the caller.
  void AppendRow(TULOstring text, RuntimeObjectHeader* tag);
  void SetOldComboStrings();
  void ApplyOldComboItemFonts();
  void ForgetRows();
  void FireChange(RuntimeObjectHeader* owner);
  // Rows appended to a text combo box wait for the widget; see
  // PopupMenuPendingRowsGTK.cpp. Everything that reads or changes the
  // widget's rows puts the waiting ones in first.
  void ScheduleWaitingRows();
  static gboolean WaitingRowsDue(gpointer data);
  void PutWaitingRowsInWidget();
  // The widget's rows are all gone.
  void ForgetWaitingRows();

  Kind mKind;
  int32_t mLastReported = -1;
  uint8_t mEditable;
  GtkEntryCompletion* mCompletion = nullptr;
  GtkListStore* mStore = nullptr;
  SimpleVector<char*> mTexts;  // g_strdup copies
  SimpleVector<RuntimeObjectHeader*> mTags;
  gulong mChangeHandler = 0;
  uint8_t mCustomFont = 0;
  uint32_t mRowsInWidget = 0;  // of a text combo box; the later rows wait
  guint mWaitingRowsSource = 0;
  uint8_t mCompleting = 0;
  guint mTextChangeSource = 0;
};

}  // namespace kq
