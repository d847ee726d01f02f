/*
 * Creates and recognises embedded controls without knowing their class at build time: the
 * installed function supplies the definition, and fields are reached by byte offset. Until it is
 * installed, no object counts as embedded and none can be made.
 */
#include "ui/EmbeddedWindowControlSeam.h"

#include "kernel/objects/MemberLookup.h"
#include "kernel/objects/RuntimeClass.h"

namespace kq {
namespace {

ObjectDefinition* (*gClassDefinition)() = nullptr;

RuntimeObjectHeader** TemplateField(RuntimeObjectHeader* control) {
  return reinterpret_cast<RuntimeObjectHeader**>(reinterpret_cast<uint8_t*>(control) + kEmbeddedTemplateWindowOffset);
}

}  // namespace

void EmbeddedWindowControlInstall(ObjectDefinition* (*classDefinition)()) { gClassDefinition = classDefinition; }

bool IsEmbeddedWindowControl(RuntimeObjectHeader* object) {
  return object && gClassDefinition && ObjectIsAClassNamed(object, gClassDefinition());
}

RuntimeObjectHeader* EmbeddedTemplateWindow(RuntimeObjectHeader* control) {
  return IsEmbeddedWindowControl(control) ? *TemplateField(control) : nullptr;
}

bool EmbeddedControlAcceptsFocus(RuntimeObjectHeader* control) {
  // Checks neither null nor class, unlike EmbeddedTemplateWindow, so the caller must pass an
  // embedded control.
  return reinterpret_cast<const uint8_t*>(control)[kEmbeddedAcceptFocusOffset] != 0;
}

RuntimeObjectHeader* NewEmbeddedWindowControl(RuntimeObjectHeader* container) {
  if (!gClassDefinition) return nullptr;
  RuntimeObjectHeader* control = RuntimeNewObject(ObjectDefinitionConvert(gClassDefinition()));
  if (!control) return nullptr;
  // The control's field counts as a reference, so the container is locked before it is stored
  // there.
  RuntimeLockObject(container);
  *TemplateField(control) = container;
  return control;
}

}  // namespace kq
