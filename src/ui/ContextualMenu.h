// ContextualMenu: a control without a pane that pops up a list of text rows
// and hands the chosen row's text to its Action event.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/strings/StringRecord.h"
#include "ui/ControlObject.h"

namespace kq {

class ContextualMenuGTK;

struct ContextualMenuObject {
  ControlObject control;
  uint8_t useMacCMM;                   // also UseCMM; kept, not used here
  ContextualMenuGTK* implementation;  // made on first need
};
static_assert(sizeof(ContextualMenuObject) == 132 && offsetof(ContextualMenuObject, useMacCMM) == 124 &&
                  offsetof(ContextualMenuObject, implementation) == 128,
              "ContextualMenu instance");

ObjectDefinition* ContextualMenuClassDefinition();

// Exported.
void contextualMenuAddRow(RuntimeObjectHeader* control, TULOstring text);
void contextualMenuAddSeparator(RuntimeObjectHeader* control);
void contextualMenuResetContent(RuntimeObjectHeader* control);
void contextualMenuOpen(RuntimeObjectHeader* control);
void RuntimeContextualMenuDestructor(RuntimeObjectHeader* control);

}  // namespace kq
