// The DataControl's pane: a strip with first, previous, next and last
// buttons at its ends and a caption between them, drawn over GTK, and the
// current row of the record set that the SQL query yields. It reports to a
// DataControlDelegate and leaves loading and saving the bound controls to
// the DataControl object (DataControlRecord.h).
#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <vector>

#include "database/DataControl.h"
#include "graphics/TextStyle.h"
#include "ui/Pane.h"

namespace kq {

// The pane's reports, each with the DataControl object; a true answer vetoes.
class DataControlDelegate {
 public:
  virtual ~DataControlDelegate() = default;
  virtual bool Insert(RuntimeObjectHeader* dataControl) = 0;
  virtual void Delete(RuntimeObjectHeader* dataControl) = 0;
  virtual bool MoveFirst(RuntimeObjectHeader* dataControl) = 0;
  virtual bool MoveLast(RuntimeObjectHeader* dataControl) = 0;
  virtual bool MoveNext(RuntimeObjectHeader* dataControl) = 0;
  virtual bool MovePrevious(RuntimeObjectHeader* dataControl) = 0;
  // row counts from 0.
  virtual void Reposition(RuntimeObjectHeader* dataControl, int32_t row) = 0;
  virtual void Update(RuntimeObjectHeader* dataControl) = 0;
  virtual bool Validate(RuntimeObjectHeader* dataControl, int32_t action) = 0;
};

// The one that fires the application's handlers of the same names.
DataControlDelegate* NewRunDataControlDelegate();

enum DataControlButton : int32_t {
  kNoButton = 0,
  kFirstButton = 1,
  kPreviousButton = 2,
  kNextButton = 3,
  kLastButton = 4,
};

// Geometry of a pane of that rectangle.
int32_t DataControlButtonWidth(const Rect& bounds);
Rect DataControlButtonRect(const Rect& bounds, DataControlButton button);
Rect DataControlCaptionBox(const Rect& bounds);
// Where a caption of that width starts for the alignment.
int32_t DataControlCaptionLeft(const Rect& bounds, int32_t alignment, int32_t textWidth);

// What a save did: nothing to save, saved (or vetoed by Validate, which
// counts as saved), or refused by the engine.
enum class DataControlSave { kNothing, kSaved, kFailed };

class DataControl final : public SubPane {
 public:
  DataControl(DataControlDelegate* delegate, SubPane* parent, int32_t panelIndex, const Rect& bounds);
  ~DataControl() override;

  void Draw(Graphics* graphics) override;
  bool MouseDown(int32_t x, int32_t y, uint16_t modifiers) override;
  void MouseMove(int32_t x, int32_t y) override;
  void MouseUp(int32_t x, int32_t y) override;
  void MouseExit() override;
  bool GetBaseline(int32_t* y) override;
  void SetEnabled(bool enabled, bool redraw) override;
  void GetBounds(Rect* rect) override;
  // The pane goes with its window; its DataControl object may stay.
  void Close() override;

  // Settings copied from the DataControl object.
  void SetOwner(DataControlObject* owner) { mOwner = owner; }
  // The object is going: nothing reaches it any more.
  void ForgetOwner();
  void SetCaption(TULOstring caption);
  void SetTableName(TULOstring name);
  void SetQuery(TULOstring query);
  void SetDatabase(DatabaseObject* database) { mDatabase = database; }
  // True when the style changed.
  bool SetCaptionStyle(const TextStyle& style);
  void SetAlignment(int16_t alignment) { mAlignment = alignment; }
  void SetColor(uint32_t color) { mColor = color; }
  uint32_t Color() const { return mColor; }

  // Rows.
  void OpenCursor();
  int32_t CountRows();
  void UpdateNavigability();
  void ResetPosition();
  void MoveToRow(int32_t n);
  void MoveFirst();
  void MovePrevious();
  void MoveNext();
  void MoveLast();
  void DeleteCurrent();
  void NewRecord();
  // The current row written back and the cursor closed; the rows uncounted.
  void DropCursor();
  bool RecordLocked();
  // Whether the shown row is still there to write or delete: the rows are
  // counted again, as others may have deleted some since they were counted.
  // Without it the database's error tells why (the action's word in it).
  bool HasCurrentRow(const char* action);
  void LoadFieldNames();
  // Loaded on first use.
  const std::vector<TULOstring>& FieldNames();
  void ShowRecord(int32_t n);
  // The cursor's current row is written back, or made editable, unless ReadOnly.
  void UpdateCurrent();
  void EditCurrent();

  // The record set while it is open: one the application closed (itself or
  // with its database) has no rows to show, move through or write.
  DatabaseCursorObject* Cursor() const { return mCursor && mCursor->handle ? mCursor : nullptr; }
  DatabaseObject* Database() const { return mDatabase; }
  DataControlObject* Owner() const { return mOwner; }
  int32_t CurrentRow() const { return mCurrentRow; }
  bool CanGoBack() const { return mCanGoBack; }
  bool CanGoForward() const { return mCanGoForward; }
  DataControlButton PressedButton() const { return mPressed; }
  DataControlButton HoveredButton() const { return mHovered; }
  GtkStateType ButtonState(DataControlButton button) const;
  // False once the pane is closing or has lost its owner: the caller stops.
  bool Live() const { return !mClosing && mOwner; }

 private:
  static gboolean Exposed(GtkWidget* widget, GdkEventExpose* event, gpointer data);
  bool Usable(DataControlButton button) const;
  DataControlButton UsableButtonAt(int32_t x, int32_t y) const;
  void InvalidateButton(DataControlButton button);
  void DrawButton(Graphics* graphics, DataControlButton button);
  void DrawCaption(Graphics* graphics);
  bool IsReadOnly() const { return mOwner && mOwner->readOnly; }
  void CloseCursor();
  // Opens the cursor again and moves it forward up to that many rows; the
  // rows it reached.
  int32_t ReopenAndStep(int32_t moves);
  // Rows deleted under the control end the result before the row counted,
  // and a move that places the cursor anew may place it past the rows left:
  // a cursor past its end counts the rows again and lands on the last.
  void LandIfPastEnd();
  // The engine's word when it has an EOF entry, else the flag of the moves.
  bool PastEnd() const;
  DataControlSave SaveRecord();
  bool FireMove(DataControlButton button);
  void RunMove(DataControlButton button);
  void SetSides(bool back, bool forward);
  void ReleaseFieldNames();

  DataControlDelegate* mDataDelegate;  // not owned
  int32_t mRowCount = 0;               // 0: not counted
  DataControlButton mPressed = kNoButton;
  DataControlButton mHovered = kNoButton;
  uint8_t mCanGoBack = 0;
  uint8_t mCanGoForward = 0;
  DataControlObject* mOwner = nullptr;  // not held; cleared when it goes
  TULOstring mCaption = nullptr;
  TULOstring mTableName = nullptr;
  TULOstring mQuery = nullptr;
  DatabaseObject* mDatabase = nullptr;  // not held: the owner holds it
  TextStyle mStyle{};
  std::vector<TULOstring> mFieldNames;  // each held
  uint8_t mFieldNamesLoaded = 0;
  DatabaseCursorObject* mCursor = nullptr;  // held
  int32_t mCurrentRow = 0;
  int16_t mAlignment = 0;
  uint32_t mColor = 0;
};

inline DataControl* DataControlPaneOf(RuntimeObjectHeader* control) {
  return static_cast<DataControl*>(AsControlObject(control)->pane);
}

// Hands the object's text style to its pane, which redraws when it changed.
void DataControlCopyStyleToPane(DataControlObject* dataControl);

}  // namespace kq
