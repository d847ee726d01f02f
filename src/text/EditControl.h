// The edit pane: the abstract pane of every text-entry control (EditField,
// TextField, TextArea and the list box's cell editor). It adds its text
// operations after those of SubPane, is a DataAwareClass (bound to a
// DataControl by name) and is the StyledTextDelegate behind the field's
// StyledText object. EditControlGTK is its only implementation; the
// factories below make one.
//
// Positions, offsets and lengths count characters, never bytes. Text given to
// the pane is converted to UTF-8; text it answers is UTF-8 unless an encoding
// is named, and carries one reference for the caller. Colours are three
// 16-bit components.
#pragma once

#include <cstdint>

#include "graphics/TextStyle.h"
#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"
#include "text/StyleSelection.h"
#include "text/StyledText.h"
#include "text/StyledTextDelegate.h"
#include "ui/DataSourceBinding.h"
#include "ui/Pane.h"

namespace kq {

class EditControlDelegate;
class FolderItemImp;
class Graphics;

// The binding side of a data-aware pane.
class DataAwareClass {
 public:
  virtual void Bind() = 0;
  virtual void Unbind() = 0;

 protected:
  ~DataAwareClass() = default;
};

// Alignment values of SetAlignment and paragraph alignment.
constexpr int32_t kEditAlignDefault = 0;
constexpr int32_t kEditAlignLeft = 1;
constexpr int32_t kEditAlignCenter = 2;
constexpr int32_t kEditAlignRight = 3;

// The part number with which an edit field binds to its DataControl.
constexpr int32_t kBoundPartEditField = 0;

class EditControl : public SubPane, public DataAwareClass, public StyledTextDelegate {
 public:
  EditControl(SubPane* parent, int32_t panelIndex, const Rect& bounds, bool multiLine);
  ~EditControl() override;

  // SubPane operations the edit pane decides itself.
  bool AcceptsFocus() override;
  void Close() override;

  virtual TULOstring GetText(TextEncodingCode encoding) = 0;
  virtual TULOstring GetTextUTF8();
  virtual int32_t TextLength();
  virtual TULOstring GetStyleData() = 0;
  virtual void SetCueText(TULOstring cue);
  virtual void SetText(TULOstring text) = 0;
  virtual void SetTextAndStyle(TULOstring text, TULOstring style) = 0;
  virtual void SetSelection(int32_t start, int32_t end) = 0;
  virtual bool HasSelection() = 0;
  virtual void Cut() = 0;
  virtual void Copy() = 0;
  virtual void Paste() = 0;
  virtual void Clear() = 0;
  virtual int32_t SelStart() = 0;
  virtual void SetSelStart(int32_t position) = 0;
  virtual int32_t SelEnd() = 0;
  virtual int32_t SelLength() = 0;
  virtual bool IsMultiLine();
  virtual void SetSelLength(int32_t length) = 0;
  virtual TULOstring GetSelText(TextEncodingCode encoding) = 0;
  // Replaces the selection; the caret ends after the inserted text.
  virtual void InsertText(TULOstring text) = 0;
  virtual void SetDelegate(EditControlDelegate* delegate) = 0;
  virtual EditControlDelegate* GetDelegate() = 0;
  virtual bool IsReadOnly() = 0;
  virtual void SetReadOnly(bool readOnly) = 0;
  // Copies the pane's style into the record; the font name gains a reference.
  virtual void GetTextStyle(TextStyle* style) = 0;
  virtual void SetTextStyle(const TextStyle& style) = 0;
  // Stores the flag only: the widget stays what it was made as.
  virtual void SetMultiLine(bool multiLine);
  virtual void SetPassword(bool password) = 0;
  // 0: no limit.
  virtual void SetLimitText(int32_t count) = 0;
  virtual void SetAcceptTabs(bool acceptTabs) = 0;
  virtual void SetReservedFlag(bool value) = 0;
  virtual bool ReservedFlag() = 0;
  virtual void SetHideSelection(bool hide);
  virtual void SetTextColor(Rgb16 color) = 0;
  virtual void SetBackColor(Rgb16 color) = 0;
  virtual void SetSelBold(bool value) = 0;
  virtual void SetSelUnderline(bool value) = 0;
  virtual void SetSelItalic(bool value) = 0;
  virtual void SetSelOutline(bool value) = 0;
  virtual void SetSelShadow(bool value) = 0;
  virtual void SetSelCondense(bool value) = 0;
  virtual void SetSelExtend(bool value) = 0;
  virtual void SetSelPlain(bool value) = 0;
  virtual void SetSelTextFont(TULOstring font) = 0;
  virtual void SetSelTextSize(float size) = 0;
  virtual void SetSelTextColor(Rgb16 color) = 0;
  // The first visible line, from 0.
  virtual int32_t ScrollPosition() = 0;
  virtual void SetScrollPosition(int32_t line) = 0;
  virtual int32_t ScrollPositionX() = 0;
  virtual void SetScrollPositionX(int32_t x) = 0;
  virtual int32_t LineNumAtCharPos(int32_t offset) = 0;
  // Counts from 1.
  virtual int32_t CharPosAtLineNum(int32_t line) = 0;
  virtual int32_t CharPosAtXY(int32_t x, int32_t y) = 0;
  virtual int32_t InsertionPosAtXY(int32_t x, int32_t y);
  virtual bool SelBold() = 0;
  virtual bool SelUnderline() = 0;
  virtual bool SelItalic() = 0;
  virtual bool SelOutline() = 0;
  virtual bool SelShadow() = 0;
  virtual bool SelCondense() = 0;
  virtual bool SelExtend() = 0;
  virtual bool SelPlain() = 0;
  // "" when the selection mixes fonts.
  virtual TULOstring SelTextFont() = 0;
  // 0 when the selection mixes sizes.
  virtual float SelTextSize() = 0;
  // Black when the selection mixes colours.
  virtual Rgb16 SelTextColor() = 0;
  virtual void ToggleSelectionBold() = 0;
  virtual void ToggleSelectionUnderline() = 0;
  virtual void ToggleSelectionItalic() = 0;
  virtual void ToggleSelectionShadow() = 0;
  virtual void ToggleSelectionOutline() = 0;
  virtual void ToggleSelectionCondense() = 0;
  virtual void ToggleSelectionExtend() = 0;
  virtual void SetAlignment(int32_t alignment) = 0;
  virtual void SetSelAlignment(int32_t alignment) = 0;
  virtual int32_t SelAlignment() = 0;

  // StyledTextDelegate: the bodies every edit pane starts from.
  void SetBold(int32_t start, int32_t length, uint8_t value) override;
  void SetItalic(int32_t start, int32_t length, uint8_t value) override;
  void SetUnderline(int32_t start, int32_t length, uint8_t value) override;
  void SetFont(int32_t start, int32_t length, const TULOstring& font) override;
  void SetSize(int32_t start, int32_t length, float size) override;
  void SetColor(int32_t start, int32_t length, uint32_t color) override;
  bool GetBold(int32_t start, int32_t length, uint8_t* mixed) override;
  bool GetItalic(int32_t start, int32_t length, uint8_t* mixed) override;
  bool GetUnderline(int32_t start, int32_t length, uint8_t* mixed) override;
  TULOstring GetFont(int32_t start, int32_t length, uint8_t* mixed) override;
  double GetSize(int32_t start, int32_t length, uint8_t* mixed) override;
  uint32_t GetColor(int32_t start, int32_t length, uint8_t* mixed) override;
  int32_t RunCount() override;
  StyleRunObject* Run(int32_t index) override;
  void InsertRun(StyleRunObject* run, int32_t index) override;
  void AppendRun(StyleRunObject* run) override;
  void RemoveRun(int32_t index) override;
  RangeObject* RunRange(int32_t index) override;
  int32_t GetParagraphAlignment(int32_t start, int32_t length) override;
  void SetParagraphAlignment(int32_t start, int32_t length, int32_t alignment) override;
  TULOstring GetAllText() override;
  void Changed() override;

  // False, with the text unchanged, when the item cannot be read or its bytes
  // are neither UTF-8 nor convertible from the system encoding.
  virtual bool OpenFile(FolderItemImp* item) = 0;
  // False when the file cannot be made or not every byte was written.
  virtual bool SaveFile(FolderItemImp* item, bool unused) = 0;
  virtual RuntimeObjectHeader* StyledTextPrinter(Graphics* graphics, int32_t width) = 0;
  void Bind() override;
  void Unbind() override;

  // The DataControl name to bind to (a reference added); Bind binds by it.
  void SetDataSourceName(TULOstring name);
  TULOstring DataSourceName() const { return mBinding.sourceName; }

  RuntimeObjectHeader* mOwner = nullptr;  // the control served; not held, nil after Close
  DataSourceBinding mBinding;
  int32_t mAlignment = 0;  // the last value given to SetAlignment
  uint8_t mMultiLine;
  uint8_t mUseFocusRing = 0;
  uint8_t mFocusSuppressed = 0;  // while set the pane refuses focus
};

// The StyledText object of an owner control, or nil; a closing pane unlinks
// it so that the object never reaches a freed pane. The control classes
// install the lookup (nil: no control holds StyledText).
using EditOwnerStyledTextLookup = StyledTextObject* (*)(RuntimeObjectHeader* owner);
void EditControlSetStyledTextLookup(EditOwnerStyledTextLookup lookup);

// The four ways to make an edit pane; each answers a new EditControlGTK in
// the parent's window. Multi-line panes are GtkTextViews in a scrolled
// window, single-line ones GtkEntries; only styled panes keep character styles.
EditControl* EditControlCreateMultiline(EditControlDelegate* delegate, SubPane* parent, int32_t panelIndex,
                                        const Rect& bounds, bool border, const TextStyle& style,
                                        bool verticalScrollBar, bool horizontalScrollBar);
EditControl* EditControlCreateMultiline2(EditControlDelegate* delegate, SubPane* parent, int32_t panelIndex,
                                         const Rect& bounds, bool border, const TextStyle& style,
                                         bool verticalScrollBar, bool horizontalScrollBar);
EditControl* EditControlCreateSingleLine2(EditControlDelegate* delegate, SubPane* parent, int32_t panelIndex,
                                          const Rect& bounds, bool border, const TextStyle& style);
EditControl* EditControlCreateSingleLine(EditControlDelegate* delegate, SubPane* parent, int32_t panelIndex,
                                         const Rect& bounds, bool border, const TextStyle& style);

}  // namespace kq
