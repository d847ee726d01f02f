// The EmbeddedWindowControl stands for a ContainerControl in the window that
// holds it. Its class belongs to the standard controls, a floor above this
// one: they hand its builder in through EmbeddedWindowControlInstall; until
// they do, a container has no embedded control and cannot be shown.
#pragma once

#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"

namespace kq {

// Fields of the embedded control, whose Canvas part follows its RectControl
// part: the focus and drawing flags, and the template window (held).
constexpr uint32_t kEmbeddedAcceptFocusOffset = 132;
constexpr uint32_t kEmbeddedAcceptTabsOffset = 133;
constexpr uint32_t kEmbeddedUseFocusRingOffset = 134;
constexpr uint32_t kEmbeddedEraseBackgroundOffset = 135;
constexpr uint32_t kEmbeddedTemplateWindowOffset = 144;

// Nil restores the state without embedded controls.
void EmbeddedWindowControlInstall(ObjectDefinition* (*classDefinition)());

bool IsEmbeddedWindowControl(RuntimeObjectHeader* object);
// The ContainerControl the control stands for; nil for any other object.
RuntimeObjectHeader* EmbeddedTemplateWindow(RuntimeObjectHeader* control);
bool EmbeddedControlAcceptsFocus(RuntimeObjectHeader* control);
// A new embedded control standing for the container, which it holds; nil
// while no class is installed.
RuntimeObjectHeader* NewEmbeddedWindowControl(RuntimeObjectHeader* container);

}  // namespace kq
