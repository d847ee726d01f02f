// The intrinsic class "Listbox": its definition, built once from static
// tables, the instance's constructor and destructor, and the CreatePane hook
// that makes the list's pane when the window creates its controls and hands
// it every property the instance kept until then.
#pragma once

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"

namespace kq {

ObjectDefinition* ListboxClassDefinition();

// Exported.
void listboxConstructor(RuntimeObjectHeader* list);
void listboxDestructor(RuntimeObjectHeader* list);
void ListboxCreatePane(RuntimeObjectHeader* list);

}  // namespace kq
