// MenuBar._InstallClone: a further member of a menu-item array joins its
// siblings, in the first menu (breadth-first from the bar) that holds one.
#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/containers/SimpleVector.h"
#include "ui/MenuItemClass.h"
#include "ui/MenuItemObject.h"
#include "ui/MenuTree.h"

namespace kq {
namespace {

const char kSourcePath[] = "Common/runtimemenu";

// Looks at one menu's children. True when the clone was installed there.
bool InstallAmongChildren(Menu* menu, RuntimeObjectHeader* installThis, SimpleVector<Menu*>& queue) {
  Menu* clone = MenuOf(installThis);
  bool sawSibling = false;
  int32_t next = 0;
  for (int32_t i = 0; i < menu->Count(); ++i) {
    Menu* child = MenuOf(menu->ChildObjectAt(i));
    if (MenuNamesMatch(child->mName, clone->mName)) {
      sawSibling = true;
      if (child->mIndex >= next) next = child->mIndex + 1;
    } else if (sawSibling) {
      clone->SetIndex(next);
      menu->Insert(installThis, i);
      return true;
    }
    if (child->Count()) queue.Append(child);
  }
  if (!sawSibling) return false;
  clone->SetIndex(next);
  menu->Append(installThis);
  return true;
}

}  // namespace

void MenuBarInstallClone(RuntimeObjectHeader* menuBar, RuntimeObjectHeader* installThis) {
  if (!menuBar) ReportFailure(kSourcePath, __LINE__, "menuBar");
  if (!installThis) ReportFailure(kSourcePath, __LINE__, "installThis");
  if (!menuBar || !installThis) return;
  Menu* bar = MenuOfReceiver(menuBar, __LINE__, "menu->mImp");
  if (!bar || !MenuOfReceiver(installThis, __LINE__, "menu->mImp")) return;
  SimpleVector<Menu*> queue(0, 16);
  queue.Append(bar);
  for (uint32_t next = 0; next < queue.Count(); ++next) {
    if (InstallAmongChildren(queue[next], installThis, queue)) return;
  }
}

}  // namespace kq
