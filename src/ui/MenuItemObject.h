// The MenuItem object that compiled code sees: the header, five named slots
// of the class's declared fields that the run-time never reads, and the
// item's menu model.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/objects/RuntimeObject.h"

namespace kq {

class Menu;

struct MenuItemObject {
  RuntimeObjectHeader header;
  int32_t declaredFields[5];  // __kqf_mImp, __kqf_mName, __kqf_mTag, __kqf_mIndex, __kqf_mChildren
  Menu* mImp;
};
static_assert(sizeof(MenuItemObject) == 48 && offsetof(MenuItemObject, declaredFields) == 24 &&
                  offsetof(MenuItemObject, mImp) == 44,
              "MenuItem object");

inline MenuItemObject* AsMenuItem(RuntimeObjectHeader* object) { return reinterpret_cast<MenuItemObject*>(object); }

// The item's model; nil for a nil object.
inline Menu* MenuOf(RuntimeObjectHeader* item) { return item ? AsMenuItem(item)->mImp : nullptr; }

// The object with one more reference, for handing it out.
inline RuntimeObjectHeader* Retained(RuntimeObjectHeader* object) {
  RuntimeLockObject(object);
  return object;
}

}  // namespace kq
