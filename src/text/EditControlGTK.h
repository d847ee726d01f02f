// The edit pane over GTK: a single-line pane is a GtkEntry; a multi-line one
// is a GtkTextView in a GtkScrolledWindow, whose buffer keeps character
// styles as tags when the pane is styled. Its own operations follow those of
// EditControl; callers that made the pane through a factory may reach them
// with AsEditControlGTK.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kernel/containers/SimpleVector.h"
#include "text/EditControl.h"
#include "text/EditControlDelegate.h"

namespace kq {

// The character styles that the tags at one position give.
struct CharacterTags;
struct WidgetPaintTarget;

// The styles of the one character a held selection covers, read from its
// tags as the selection queries read them.
struct HeldCharacter {
  bool read = false;              // filled from some character's tags
  std::vector<GtkTextTag*> tags;  // as the buffer lists them
  bool bold = false;
  bool italic = false;
  bool underline = false;
  std::string font;  // the value of its font tag; empty without one
  float size = 0;    // what SelTextSize answers
  Rgb16 color{};     // what SelTextColor answers
};

class EditControlGTK final : public EditControl {
 public:
  EditControlGTK(EditControlDelegate* delegate, SubPane* parent, int32_t panelIndex, const Rect& bounds, bool border,
                 const TextStyle& style, bool multiLine, bool styled, bool verticalScrollBar,
                 bool horizontalScrollBar);
  ~EditControlGTK() override;

  // SubPane.
  bool MouseDown(int32_t x, int32_t y, uint16_t modifiers) override;
  void MouseUp(int32_t x, int32_t y) override;
  void GotFocus() override;
  void LostFocus() override;
  bool KeyDown(uint32_t character, int32_t keyCode, uint16_t modifiers) override;
  bool KeyDownCode(uint32_t code, int32_t keyCode, uint16_t modifiers) override;
  void EnableMenuItems() override;
  bool MenuItemAction(Menu* item) override;
  void DrawInto(Graphics* graphics) override;
  bool HandlesKeysItself() override;
  bool WantsTabCharacters() override;

  // EditControl.
  TULOstring GetText(TextEncodingCode encoding) override;
  // Counted by GTK, without copying the text.
  int32_t TextLength() override;
  TULOstring GetStyleData() override;
  void SetCueText(TULOstring cue) override;
  void SetText(TULOstring text) override;
  void SetTextAndStyle(TULOstring text, TULOstring style) override;
  void SetSelection(int32_t start, int32_t end) override;
  bool HasSelection() override;
  void Cut() override;
  void Copy() override;
  void Paste() override;
  void Clear() override;
  int32_t SelStart() override;
  void SetSelStart(int32_t position) override;
  int32_t SelEnd() override;
  int32_t SelLength() override;
  void SetSelLength(int32_t length) override;
  TULOstring GetSelText(TextEncodingCode encoding) override;
  void InsertText(TULOstring text) override;
  void SetDelegate(EditControlDelegate* delegate) override { mEditDelegate = delegate; }
  EditControlDelegate* GetDelegate() override { return mEditDelegate; }
  bool IsReadOnly() override;
  void SetReadOnly(bool readOnly) override;
  void GetTextStyle(TextStyle* style) override;
  void SetTextStyle(const TextStyle& style) override;
  void SetPassword(bool password) override;
  void SetLimitText(int32_t count) override;
  void SetAcceptTabs(bool acceptTabs) override { mAcceptTabs = acceptTabs; }
  void SetReservedFlag(bool) override {}
  bool ReservedFlag() override { return false; }
  void SetTextColor(Rgb16 color) override;
  void SetBackColor(Rgb16 color) override;
  void SetSelBold(bool value) override;
  void SetSelUnderline(bool value) override;
  void SetSelItalic(bool value) override;
  void SetSelOutline(bool) override {}
  void SetSelShadow(bool) override {}
  void SetSelCondense(bool) override {}
  void SetSelExtend(bool) override {}
  void SetSelPlain(bool value) override;
  void SetSelTextFont(TULOstring font) override;
  void SetSelTextSize(float size) override;
  void SetSelTextColor(Rgb16 color) override;
  int32_t ScrollPosition() override;
  void SetScrollPosition(int32_t line) override;
  int32_t ScrollPositionX() override;
  void SetScrollPositionX(int32_t x) override;
  int32_t LineNumAtCharPos(int32_t offset) override;
  int32_t CharPosAtLineNum(int32_t line) override;
  int32_t CharPosAtXY(int32_t x, int32_t y) override;
  int32_t InsertionPosAtXY(int32_t x, int32_t y) override { return CharPosAtXY(x, y); }
  bool SelBold() override;
  bool SelUnderline() override;
  bool SelItalic() override;
  bool SelOutline() override { return false; }
  bool SelShadow() override { return false; }
  bool SelCondense() override { return false; }
  bool SelExtend() override { return false; }
  bool SelPlain() override { return false; }
  TULOstring SelTextFont() override;
  float SelTextSize() override;
  Rgb16 SelTextColor() override;
  void ToggleSelectionBold() override { SetSelBold(!SelBold()); }
  void ToggleSelectionUnderline() override { SetSelUnderline(!SelUnderline()); }
  void ToggleSelectionItalic() override { SetSelItalic(!SelItalic()); }
  void ToggleSelectionShadow() override {}
  void ToggleSelectionOutline() override {}
  void ToggleSelectionCondense() override {}
  void ToggleSelectionExtend() override {}
  void SetAlignment(int32_t alignment) override;
  void SetSelAlignment(int32_t alignment) override;
  int32_t SelAlignment() override;

  // StyledTextDelegate: character styles through the range operations.
  void SetBold(int32_t start, int32_t length, uint8_t value) override { SetRangeBold(start, length, value); }
  void SetItalic(int32_t start, int32_t length, uint8_t value) override { SetRangeItalic(start, length, value); }
  void SetUnderline(int32_t start, int32_t length, uint8_t value) override {
    SetRangeUnderline(start, length, value);
  }
  void SetFont(int32_t start, int32_t length, const TULOstring& font) override;
  void SetSize(int32_t start, int32_t length, float size) override;
  void SetColor(int32_t start, int32_t length, uint32_t color) override;
  bool GetBold(int32_t start, int32_t length, uint8_t* mixed) override { return RangeBold(start, length, mixed); }
  bool GetItalic(int32_t start, int32_t length, uint8_t* mixed) override {
    return RangeItalic(start, length, mixed);
  }
  bool GetUnderline(int32_t start, int32_t length, uint8_t* mixed) override {
    return RangeUnderline(start, length, mixed);
  }
  TULOstring GetFont(int32_t start, int32_t length, uint8_t* mixed) override {
    return FontOfRange(start, length, mixed);
  }
  double GetSize(int32_t start, int32_t length, uint8_t* mixed) override {
    return SizeOfRange(start, length, mixed);
  }
  uint32_t GetColor(int32_t start, int32_t length, uint8_t* mixed) override {
    return ColorOfRange(start, length, mixed);
  }
  int32_t RunCount() override;
  StyleRunObject* Run(int32_t index) override;
  void InsertRun(StyleRunObject* run, int32_t index) override;
  void AppendRun(StyleRunObject* run) override;
  void RemoveRun(int32_t index) override;
  RangeObject* RunRange(int32_t index) override;
  void SetParagraphAlignment(int32_t start, int32_t length, int32_t alignment) override;

  bool OpenFile(FolderItemImp* item) override;
  bool SaveFile(FolderItemImp* item, bool unused) override;
  RuntimeObjectHeader* StyledTextPrinter(Graphics*, int32_t) override { return nullptr; }

  // The pane's own operations.
  bool AcceptTabs() const { return mAcceptTabs; }
  // Hold back and let through the single-line entry's change reports.
  void BlockChanged();
  void UnblockChanged();
  // Whether the end of the text lies within the visible area (multi-line),
  // judged from the line heights the view keeps, without laying text out.
  bool IsEndVisible();
  // Multi-line only, for a log: the first characters go, or text arrives at the
  // end, without selecting anything (the selection moves with its text as
  // GTK moves it); a caret already at the end is left where it is.
  void RemoveLeadingCharacters(int32_t count);
  void AppendAtEnd(TULOstring text);
  void PlaceCaretAtEnd();
  // Multi-line only: scrolls the caret into view once GTK has laid the text out; text
  // inserted at the caret before then is followed too, so the scroll is
  // asked for once until the main loop next runs.
  void FollowCaret();
  // Reports a selection that moved since the last report.
  void CheckSelChange();
  void TextChanged();
  void SetRangeBold(int32_t start, int32_t length, bool value);
  void SetRangeItalic(int32_t start, int32_t length, bool value);
  void SetRangeUnderline(int32_t start, int32_t length, bool value);
  bool RangeBold(int32_t start, int32_t length, uint8_t* mixed = nullptr);
  bool RangeItalic(int32_t start, int32_t length, uint8_t* mixed = nullptr);
  bool RangeUnderline(int32_t start, int32_t length, uint8_t* mixed = nullptr);
  // "" when the range mixes fonts; a new reference.
  TULOstring FontOfRange(int32_t start, int32_t length, uint8_t* mixed = nullptr);
  // 0 when the range mixes sizes.
  float SizeOfRange(int32_t start, int32_t length, uint8_t* mixed = nullptr);
  // 0x00RRGGBB; black when the range mixes colours.
  uint32_t ColorOfRange(int32_t start, int32_t length, uint8_t* mixed = nullptr);
  // The range's text in UTF-8 (hidden text excluded); "" unless styled and multi-line.
  TULOstring TextOfRange(int32_t start, int32_t length);
  // Replaces the character range with UTF-8 text (multi-line only).
  void ReplaceRange(int32_t start, int32_t length, TULOstring utf8);
  // The style data of the selected characters, as GetStyleData gives that of
  // the whole text (styled multi-line only).
  TULOstring SelectionStyleData();
  // Replaces the selection with the UTF-8 text in the styles that the style
  // data describes, read as SetTextAndStyle reads it; the caret ends after
  // the text, in view, and the delegate hears of one change at the end.
  void ReplaceSelectionStyled(TULOstring utf8, TULOstring style);
  // While held, the selection operations act on a range the pane keeps, so a
  // walk that selects one position after another moves no GTK selection (no
  // mark signals, redraws or PRIMARY offers); on release GTK's selection moves
  // once, when the walk left it elsewhere.
  void HoldSelection();
  void ReleaseSelection();

  GtkWidget* Entry() const { return mMultiLine ? nullptr : mWidget; }
  GtkTextView* TextView() const { return mTextView; }
  GtkTextBuffer* Buffer() const { return mBuffer; }
  bool IsStyled() const { return mStyled; }
  bool RunCacheStale() const { return mRunCacheStale; }

 private:
  friend class EditControlGTKAccess;

  void BuildMultiLine();
  void BuildSingleLine();
  void ConnectSignals();
  void DisposeWidgets();
  // Shows UTF-8 text that GTK takes as it is (DisplayUTF8's answer); the reference passes.
  void ShowText(TULOstring utf8);
  // The same for the multi-line pane's buffer, from bytes GTK takes as they are.
  void ShowBufferText(const char* utf8, uint32_t length);
  bool StyledMultiLine() const { return mMultiLine && mStyled; }
  // Iterators at the character range, clamped to the text.
  void RangeIters(int32_t start, int32_t length, GtkTextIter* first, GtkTextIter* last);
  void ApplyFixedTag(const char* name, const GtkTextIter* first, const GtkTextIter* last, bool value);
  bool TagCoversRange(const char* name, const GtkTextIter* first, const GtkTextIter* last);
  void SetSelFixedTag(const char* name, bool value);
  void SetRangeFixedTag(const char* name, int32_t start, int32_t length, bool value);
  bool SelCarries(const char* name, bool HeldCharacter::*held);
  bool RangeCarries(const char* name, int32_t start, int32_t length, uint8_t* mixed);
  // The selection bounds in order: the held range while one is held.
  void SelectionIters(GtkTextIter* first, GtkTextIter* last);
  int32_t HeldLength();
  // The styles of the held selection's one character (the character after a
  // held caret), read once while the selection and the buffer stay as they
  // are, and worked out again only when its tags differ from the last
  // character's; nil unless a selection of at most one character is held on
  // a styled multi-line pane.
  const HeldCharacter* HeldCharacterTags();
  static void ForgetHeldTags(gpointer data);
  // An iterator at the offset, walked on from the last one asked while held.
  void HeldIterAt(int32_t offset, GtkTextIter* iter);
  // The font answer of a held character's font tag value, kept while the
  // value repeats; a new reference.
  TULOstring HeldFontAnswer(const std::string& value);
  // The selection, or the character after the caret when it is empty.
  void SelQueryIters(GtkTextIter* first, GtkTextIter* last);
  // The selection bounds; false (nothing to style) when empty or unstyled.
  bool SelectionToStyle(GtkTextIter* first, GtkTextIter* last);
  // The tag of the style's value, made on first use, after the style's other
  // values are removed from the range.
  GtkTextTag* ValueTag(const char* prefix, const std::string& value, const GtkTextIter* first,
                       const GtkTextIter* last, bool* created);
  void ApplyFont(TULOstring font, const GtkTextIter* first, const GtkTextIter* last);
  void ApplySize(float size, const GtkTextIter* first, const GtkTextIter* last);
  void ApplyColor(Rgb16 color, const GtkTextIter* first, const GtkTextIter* last);
  void RemoveTagsByPrefix(const GtkTextIter* first, const GtkTextIter* last, const char* const* prefixes,
                          int32_t count);
  TULOstring FontAnswer(const std::string& value);
  // The common value over the selection (or the character after the caret).
  std::string SelectionValue(const char* prefix, const std::string& fallback);
  // The common value of the style's tags over the range, "" when mixed.
  std::string CommonTagValue(const char* prefix, const std::string& fallback, GtkTextIter first,
                             GtkTextIter last);
  std::string DefaultFontName();
  // The pane's size as a size tag's value, and the size a value names (0 for "", mixed sizes).
  std::string DefaultSizeValue();
  static float SizeAnswer(const std::string& value);
  void RebuildStyleRuns();
  // A new run of the text between the iterators, in the style of its first character.
  StyleRunObject* RunOf(const GtkTextIter* first, const GtkTextIter* last, const CharacterTags& style);
  void PlaceRun(StyleRunObject* run, int32_t start);
  void ReleaseStyleRuns();
  int32_t RunStart(int32_t index);
  void ApplyRunStyles(StyleRunObject* run, int32_t start, int32_t length);
  // The height of the first display row, 0 (reported) when it has none.
  int32_t FirstRowHeight(const GtkTextIter* iter, int32_t line);
  void ScrollToIter(GtkTextIter* iter);
  void ScrollToCaret();
  void InsertAtCaret(const char* bytes, int32_t count);
  void ShowCueText();
  void RemoveCueText();
  bool HasFocusNow();
  void SetEntryTextQuietly(const char* text);
  TULOstring ShownText();
  // The widget as GTK renders it on the screen; false when it is not shown there.
  bool DrawShownWidget(const WidgetPaintTarget& target);
  // The text drawn off screen, copied into the graphics inside the frame.
  void DrawTextImage(Graphics* graphics, GtkWidget* themed, GtkStateType state, int32_t inset, int32_t width,
                     int32_t height);
  // Asks the delegate about the edit a key makes; true when it refused it.
  bool OfferEdit(uint32_t character, TULOstring typed);
  // Pastes the clipboard's text over the selection, offered to the delegate
  // first as a typed edit is.
  void PasteText(const char* text);
  static void PasteTextArrived(GtkClipboard* clipboard, const gchar* text, gpointer data);
  // The clipboard commands of a styled multi-line pane: the selection goes
  // out with its style data beside its plain text, and a paste takes styled
  // text when the clipboard holds it whole, else the plain text as GTK
  // pastes it.
  bool CopyStyled();
  void PasteStyled();
  static void StyledContentsArrived(GtkClipboard* clipboard, GtkSelectionData* data, gpointer watcher);
  // The text view's own clipboard signals (keys, its context menu), routed
  // to the pane's commands while the pane is styled.
  static void OnViewCopy(GtkWidget* widget, gpointer data);
  static void OnViewCut(GtkWidget* widget, gpointer data);
  static void OnViewPaste(GtkWidget* widget, gpointer data);

  static gboolean ForgetFollow(gpointer data);
  void CancelFollow();
  static void OnChanged(gpointer, gpointer data);
  static gboolean OnButtonRelease(GtkWidget* widget, GdkEventButton* event, gpointer data);
  static gboolean OnKeyRelease(GtkWidget* widget, GdkEventKey* event, gpointer data);
  static void OnPasteClipboard(GtkWidget* widget, gpointer data);

 public:
  GtkTextBuffer* mBuffer = nullptr;
  GtkTextView* mTextView = nullptr;
  uint8_t mBorder;
  uint8_t mHorizontalScrollBar;
  uint8_t mVerticalScrollBar;
  uint8_t mStyled;
  uint8_t mRunCacheStale = 1;
  uint8_t mWordWrap = 0;
  uint8_t mAcceptTabs = 0;
  uint8_t mHasBackColor = 0;
  TULOstring mCueText = nullptr;
  TULOstring mStoredText = nullptr;  // UTF-8
  GdkColor mTextColor{};
  GdkColor mBackColor{};
  uint8_t mHasTextColor = 0;
  uint8_t mShowingCue = 0;  // the entry shows the cue text, not the stored text
  TextStyle mStyle{};
  int32_t mSavedSelStart = 0;
  int32_t mSavedSelLength = 0;
  uint8_t mSelectionHeld = 0;
  int32_t mHeldStart = 0;  // the held range, in order
  int32_t mHeldEnd = 0;
  uint8_t mHeldTagsKnown = 0;
  HeldCharacter mHeldTags;
  gulong mHeldTagsWatch[3] = {};  // the buffer's changes, which make mHeldTags and mHeldIter stale
  uint8_t mHeldIterKnown = 0;
  GtkTextIter mHeldIter{};
  std::string mHeldFontValue;
  TULOstring mHeldFontAnswer = nullptr;
  gulong mChangedHandler = 0;
  gulong mBufferChangedHandler = 0;  // multi-line: held back while SetText replaces the text
  guint mFollowIdle = 0;  // a scroll to the caret is queued in GTK until this idle runs
  SimpleVector<StyleRunObject*> mStyleRuns;
  EditControlDelegate* mEditDelegate;
};

// The GTK pane behind an edit pane that a factory made.
inline EditControlGTK* AsEditControlGTK(EditControl* pane) { return static_cast<EditControlGTK*>(pane); }

}  // namespace kq
