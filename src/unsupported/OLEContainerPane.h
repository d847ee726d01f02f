// The pane of an OLEContainer control: a place in the window where the hosted
// object would draw. No object is ever created in it, so it draws nothing of
// its own.
#pragma once

#include <cstdint>

#include "ui/Pane.h"
#include "unsupported/OLEContainerDelegate.h"

namespace kq {

class OLEContainer : public SubPane {
 public:
  // Takes the delegate.
  OLEContainer(OLEContainerDelegate* delegate, RuntimeObjectHeader* control, SubPane* parent, int32_t panelIndex,
               const Rect& bounds);
  ~OLEContainer() override;

  void GotFocus() override;
  void LostFocus() override;
  void SetBounds(const Rect& rect, bool redraw) override;
  void DrawInto(Graphics* graphics) override;

  // Empties the text and lets the content object go.
  void ClearContent();
  // The content object with a reference added: nil, as none is ever made.
  RuntimeObjectHeader* Content();
  const TULOstring& Text() const { return mText; }
  OLEContainerDelegate* Delegate() const { return mOLEDelegate; }

 private:
  OLEContainerDelegate* mOLEDelegate;
  RuntimeObjectHeader* mControl;  // not held
  RuntimeObjectHeader* mContent = nullptr;
  TULOstring mText = nullptr;
  bool mObjectCreated = false;
};

}  // namespace kq
