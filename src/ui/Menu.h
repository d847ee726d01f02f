// The platform-neutral model of one menu item, menu title or menu bar: its
// properties and its ordered child items. Every MenuItem object keeps one in
// its mImp field; a platform class derives from it to mirror the model into
// native menus and calls these base operations for the model's part.
#pragma once

#include <cstdint>

#include "kernel/objects/RuntimeObject.h"
#include "kernel/containers/SimpleVector.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

// The Index of an item that is not a member of a menu-item array.
constexpr int32_t kMenuNoIndex = INT32_MIN;

class Menu {
 public:
  Menu(const Menu&) = delete;
  Menu& operator=(const Menu&) = delete;

  // Releases every child, the Tag, the strings and the icons.
  virtual ~Menu();

  virtual void Enable();
  virtual void Disable();
  virtual void SetText(TULOstring text);
  virtual void SetName(TULOstring name);
  virtual void SetIndex(int32_t index);
  virtual void SetTag(RuntimeObjectHeader* tag);
  virtual void SetChecked(bool checked);
  virtual void SetVisible(bool visible);
  virtual void SetCommandKey(TULOstring key);
  virtual void SetBold(bool bold);
  virtual void SetItalic(bool italic);
  virtual void SetUnderline(bool underline);
  virtual void SetAutoEnable(bool autoEnable);
  virtual void SetDisabledIcon(RuntimeObjectHeader* picture);
  virtual void SetEnabledIcon(RuntimeObjectHeader* picture);
  // The item must be a MenuItem object with its model; the list keeps a reference.
  virtual void Append(RuntimeObjectHeader* item);
  // 0 <= index <= count (callers check); index = count appends.
  virtual void Insert(RuntimeObjectHeader* item, int32_t index);
  // Removes every entry that is this item object.
  virtual void Remove(RuntimeObjectHeader* item);
  // Raises OutOfBoundsException for an index outside the list.
  virtual void RemoveAt(int32_t index);

  int32_t Count() const { return static_cast<int32_t>(mChildren.Count()); }
  // No reference added; 0 <= i < Count().
  RuntimeObjectHeader* ChildObjectAt(int32_t i) const { return mChildren[static_cast<uint32_t>(i)]; }
  uint32_t ChildCapacity() const { return mChildren.mBufItems; }

  SimpleVector<RuntimeObjectHeader*> mChildren;
  int32_t mIndex = kMenuNoIndex;
  TULOstring mText = nullptr;
  TULOstring mName = nullptr;
  TULOstring mCommandKey = nullptr;
  RuntimeObjectHeader* mTag = nullptr;
  uint8_t mEnabled = 1;
  uint8_t mChecked = 0;
  uint8_t mVisible = 1;
  uint8_t mBold = 0;
  uint8_t mItalic = 0;
  uint8_t mUnderline = 0;
  uint8_t mAutoEnable = 1;
  RuntimeObjectHeader* mDisabledIcon = nullptr;
  RuntimeObjectHeader* mEnabledIcon = nullptr;

 protected:
  Menu() = default;
  // A child that is not a MenuItem object with its model is reported; false then.
  bool CheckKid(RuntimeObjectHeader* item, int line);

 private:
  void ShrinkChildStorage();
};

}  // namespace kq
