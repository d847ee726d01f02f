// Whether the user may drag rows out of the list or reorder them: kept in the
// instance, which the pane takes at creation, and handed to the pane after.
#include "listbox/ListboxAccess.h"
#include "listbox/ListboxAccessors.h"

namespace kq {

void listEnableDragSetter(RuntimeObjectHeader* list, int32_t, bool enable) {
  AsListbox(list)->enableDrag = enable;
  if (RuntimeListbox* pane = ListboxPaneOf(list)) pane->mEnableDrag = enable;
}

void ListEnableDragReorderSetter(RuntimeObjectHeader* list, int32_t, bool enable) {
  AsListbox(list)->enableDragReorder = enable;
  if (RuntimeListbox* pane = ListboxPaneOf(list)) pane->mEnableDragReorder = enable;
}

}  // namespace kq
