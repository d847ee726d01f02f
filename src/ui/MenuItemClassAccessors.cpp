// The MenuItem properties: each reads or changes the item's model.
#include "ui/Menu.h"
#include "ui/MenuItemClass.h"
#include "ui/MenuItemObject.h"

namespace kq {
namespace {

// Every accessor here reaches its model through this call. The line is the accessor's own
// __LINE__, handed down through the helpers, so that a report points at the property concerned and
// not at this function. A null result means the failure has already been raised or reported, and
// the caller only has to fall back to a neutral value.
Menu* ModelOf(RuntimeObjectHeader* item, int line) { return MenuOfReceiver(item, line, "obj->mImp"); }

bool FlagOf(RuntimeObjectHeader* item, uint8_t Menu::*flag, int line) {
  Menu* model = ModelOf(item, line);
  // The null test comes first and guards the member access. Without a model the answer is false,
  // even for mEnabled, mVisible and mAutoEnable, which start at 1 in a new model.
  return model && model->*flag;
}

// A new reference to the string.
TULOstring TextOf(RuntimeObjectHeader* item, TULOstring Menu::*text, int line) {
  Menu* model = ModelOf(item, line);
  // The caller has to release this reference. Because of it, the text stays valid when the
  // property is changed while the caller still uses the old value.
  return model ? StringShare(model->*text) : nullptr;
}

// The object with a reference.
RuntimeObjectHeader* ObjectOf(RuntimeObjectHeader* item, RuntimeObjectHeader* Menu::*object, int line) {
  Menu* model = ModelOf(item, line);
  // Menu's setters give up the old object when a new one is stored, so a caller without a
  // reference of its own could be left with a freed object.
  return model ? Retained(model->*object) : nullptr;
}

// Setting goes through the model's operation, so that the menus follow.
template <typename Value>
void Change(RuntimeObjectHeader* item, void (Menu::*operation)(Value), Value value, int line) {
  // A call through a pointer to a virtual member still picks the override, so a platform class's
  // version runs even though &Menu::SetText names the base. Value is deduced from both the
  // operation and the argument, and the two must agree exactly: an int32_t passed with
  // &Menu::SetBold does not compile.
  if (Menu* model = ModelOf(item, line)) (model->*operation)(value);
}

}  // namespace

TULOstring RuntimeMenuItemNameGetter(RuntimeObjectHeader* item, int32_t) { return TextOf(item, &Menu::mName, __LINE__); }

// Command dispatch looks up handlers by this name. It takes its own reference to the name before
// the first handler runs, so a handler that renames the item affects later commands, not the one
// in progress.
void RuntimeMenuItemNameSetter(RuntimeObjectHeader* item, int32_t, TULOstring name) {
  Change(item, &Menu::SetName, name, __LINE__);
}

int32_t RuntimeMenuItemIndexGetter(RuntimeObjectHeader* item, int32_t) {
  Menu* model = ModelOf(item, __LINE__);
  // An item outside any menu-item array reads as kMenuNoIndex, the model's initial value; 0 stands
  // in only when there is no model.
  return model ? model->mIndex : 0;
}

void RuntimeMenuItemIndexSetter(RuntimeObjectHeader* item, int32_t, int32_t index) {
  Change(item, &Menu::SetIndex, index, __LINE__);
}

RuntimeObjectHeader* RuntimeMenuItemTagGetter(RuntimeObjectHeader* item, int32_t) {
  return ObjectOf(item, &Menu::mTag, __LINE__);
}

void RuntimeMenuItemTagSetter(RuntimeObjectHeader* item, int32_t, RuntimeObjectHeader* tag) {
  Change(item, &Menu::SetTag, tag, __LINE__);
}

TULOstring RuntimeMenuItemTextGetter(RuntimeObjectHeader* item, int32_t) { return TextOf(item, &Menu::mText, __LINE__); }

void RuntimeMenuItemTextSetter(RuntimeObjectHeader* item, int32_t, TULOstring text) {
  Change(item, &Menu::SetText, text, __LINE__);
}

bool RuntimeMenuItemCheckedGetter(RuntimeObjectHeader* item, int32_t) {
  return FlagOf(item, &Menu::mChecked, __LINE__);
}

void RuntimeMenuItemCheckedSetter(RuntimeObjectHeader* item, int32_t, bool checked) {
  Change(item, &Menu::SetChecked, checked, __LINE__);
}

bool RuntimeMenuItemEnabledGetter(RuntimeObjectHeader* item, int32_t) {
  return FlagOf(item, &Menu::mEnabled, __LINE__);
}

// The model has two operations here instead of one taking a Boolean, so Change does not fit and
// the model is checked by hand. Both are virtual, like the other setters.
void RuntimeMenuItemEnabledSetter(RuntimeObjectHeader* item, int32_t, bool enabled) {
  Menu* model = ModelOf(item, __LINE__);
  if (!model) return;
  if (enabled) {
    model->Enable();
  } else {
    model->Disable();
  }
}

bool RuntimeMenuItemVisibleGetter(RuntimeObjectHeader* item, int32_t) {
  return FlagOf(item, &Menu::mVisible, __LINE__);
}

void RuntimeMenuItemVisibleSetter(RuntimeObjectHeader* item, int32_t, bool visible) {
  Change(item, &Menu::SetVisible, visible, __LINE__);
}

// Serves both CommandKey and KeyboardShortcut, as does the setter below, so a value set under one
// name is read back under the other.
TULOstring RuntimeMenuItemCommandKeyGetter(RuntimeObjectHeader* item, int32_t) {
  return TextOf(item, &Menu::mCommandKey, __LINE__);
}

void RuntimeMenuItemCommandKeySetter(RuntimeObjectHeader* item, int32_t, TULOstring key) {
  Change(item, &Menu::SetCommandKey, key, __LINE__);
}

bool RuntimeMenuItemBoldGetter(RuntimeObjectHeader* item, int32_t) { return FlagOf(item, &Menu::mBold, __LINE__); }

void RuntimeMenuItemBoldSetter(RuntimeObjectHeader* item, int32_t, bool bold) {
  Change(item, &Menu::SetBold, bold, __LINE__);
}

bool RuntimeMenuItemItalicsGetter(RuntimeObjectHeader* item, int32_t) {
  return FlagOf(item, &Menu::mItalic, __LINE__);
}

void RuntimeMenuItemItalicsSetter(RuntimeObjectHeader* item, int32_t, bool italic) {
  Change(item, &Menu::SetItalic, italic, __LINE__);
}

bool RuntimeMenuItemUnderlineGetter(RuntimeObjectHeader* item, int32_t) {
  return FlagOf(item, &Menu::mUnderline, __LINE__);
}

void RuntimeMenuItemUnderlineSetter(RuntimeObjectHeader* item, int32_t, bool underline) {
  Change(item, &Menu::SetUnderline, underline, __LINE__);
}

bool RuntimeMenuItemAutoEnableGetter(RuntimeObjectHeader* item, int32_t) {
  return FlagOf(item, &Menu::mAutoEnable, __LINE__);
}

void RuntimeMenuItemAutoEnableSetter(RuntimeObjectHeader* item, int32_t, bool autoEnable) {
  Change(item, &Menu::SetAutoEnable, autoEnable, __LINE__);
}

RuntimeObjectHeader* RuntimeMenuItemEnabledIconGetter(RuntimeObjectHeader* item, int32_t) {
  return ObjectOf(item, &Menu::mEnabledIcon, __LINE__);
}

// Enabled and disabled pictures have separate fields in the model; the base operation for one
// leaves the other as it was.
void RuntimeMenuItemEnabledIconSetter(RuntimeObjectHeader* item, int32_t, RuntimeObjectHeader* picture) {
  Change(item, &Menu::SetEnabledIcon, picture, __LINE__);
}

RuntimeObjectHeader* RuntimeMenuItemDisabledIconGetter(RuntimeObjectHeader* item, int32_t) {
  return ObjectOf(item, &Menu::mDisabledIcon, __LINE__);
}

void RuntimeMenuItemDisabledIconSetter(RuntimeObjectHeader* item, int32_t, RuntimeObjectHeader* picture) {
  Change(item, &Menu::SetDisabledIcon, picture, __LINE__);
}

}  // namespace kq
