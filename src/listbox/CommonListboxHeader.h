// One entry of a list's header bar: a bevel button and the owner's answer to
// what the button reports. The chain holds the left filler, one entry per
// column and the right filler; the first entry also tracks divider drags.
#pragma once

#include <cstdint>

#include "controls/BevelButton.h"  // floor: the list's header is made of bevel buttons

namespace kq {

class CommonListbox;

class CommonListboxHeader final : public BevelButtonDelegate {
 public:
  CommonListboxHeader(CommonListbox* list, bool filler) : mList(list), mFiller(filler) {}

  void PointerMoved(BevelButton* button, int32_t x, int32_t y) override;
  void Action(BevelButton* button) override;
  void PointerOver(BevelButton* button, int32_t x, int32_t y) override;

  // The entry's column (its place after the left filler); -1 for the left filler.
  int32_t Column() const;

  CommonListboxHeader* mDragTarget = nullptr;  // on the first entry only
  BevelButton* mButton = nullptr;
  CommonListboxHeader* mNext = nullptr;
  CommonListbox* mList;
  uint8_t mFiller;
};

}  // namespace kq
