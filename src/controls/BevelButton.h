// A button pane that paints itself with the theme's bevel box: the headings
// of the list box's header bar. It keeps a pressed-in value, a sort
// direction shown as an arrow, a caption with an alignment and an optional
// icon, and reports to its owner through BevelButtonDelegate. It never
// toggles its own value: the owner does, on Action.
#pragma once

#include <cstdint>

#include "graphics/TextStyle.h"
#include "ui/Pane.h"

namespace kq {

class BevelButton;
class DrawablePane;

// What a bevel button tells its owner; every default does nothing.
class BevelButtonDelegate {
 public:
  // (x, y): window coordinates.
  virtual void PointerMoved(BevelButton* button, int32_t x, int32_t y);
  // Released while pressed.
  virtual void Action(BevelButton* button);
  virtual void Pressed(BevelButton* button);
  virtual void MouseDrag(BevelButton* button, int32_t x, int32_t y);
  virtual void PointerOver(BevelButton* button, int32_t x, int32_t y);
  // True when the owner redrew the button itself.
  virtual bool RedrawRequest(BevelButton* button);

 protected:
  ~BevelButtonDelegate() = default;
};

// Caption alignments; any other code is left.
constexpr int32_t kBevelAlignCentre = 2;
constexpr int32_t kBevelAlignRight = 3;
constexpr int32_t kBevelAlignRightNoOffset = 4;

// State code that clicks the button from code.
constexpr int32_t kBevelButtonStateClick = 2000;

class BevelButton : public SubPane {
 public:
  BevelButton(BevelButtonDelegate* delegate, const TextStyle& style, SubPane* parent, int32_t panelIndex,
              const Rect& bounds, TULOstring caption, int32_t ownerWord);
  ~BevelButton() override;

  virtual void SetCaption(TULOstring caption);
  virtual int32_t GetValue();
  // Setting the value 1 again flips the sort direction.
  virtual void SetValue(int32_t value);
  virtual void SetAlignment(int32_t alignment, int32_t offset);
  virtual void SetTextStyle(const TextStyle& style);
  // The line-drawn look.
  virtual void DrawBevel(Graphics* graphics);
  virtual void DrawCaption(Graphics* graphics);
  // The theme's box and the caption; true also when nothing could be drawn.
  virtual bool DrawBackground(Graphics* graphics);
  // Held with one lock; nil for none.
  void SetIcon(DrawablePane* icon);

  void Draw(Graphics* graphics) override;
  void Paint(Graphics* graphics, bool draw) override;
  void RedrawNow() override;
  bool MouseDown(int32_t x, int32_t y, uint16_t modifiers) override;
  void MouseDrag(int32_t x, int32_t y) override;
  void MouseUp(int32_t x, int32_t y) override;
  void MouseMove(int32_t x, int32_t y) override;
  void MouseEnter() override;
  void MouseExit() override;
  void BroadcastState(int32_t code) override;
  void SetEnabled(bool enabled, bool redraw) override;
  void DrawInto(Graphics* graphics) override;

  TULOstring Caption() const { return mCaption; }
  int32_t SortDirection() const { return mSortDirection; }
  void SetSortDirection(int32_t direction);
  bool IsActive() const { return mButtonActive; }
  void SetActive(bool active) { mButtonActive = active; }
  bool IsPressed() const { return mPressed; }
  bool IsHovered() const { return mPrelight; }
  int32_t Alignment() const { return mAlignment; }
  int32_t AlignmentOffset() const { return mAlignmentOffset; }
  int32_t OwnerWord() const { return mOwnerWord; }

 private:
  bool Contains(int32_t x, int32_t y) const;
  void DrawSortArrow(Graphics* graphics, int32_t captionWidth);

  BevelButtonDelegate* mButtonDelegate;
  TULOstring mCaption = nullptr;
  int32_t mValue = 0;
  uint8_t mButtonActive = 1;
  uint8_t mPressed = 0;
  uint8_t mPrelight = 0;
  int32_t mOwnerWord;
  int32_t mAlignment = 0;
  int32_t mAlignmentOffset = 0;
  int32_t mSortDirection = 1;
  uint8_t mDrawingInto = 0;
  DrawablePane* mIcon = nullptr;
};

}  // namespace kq
