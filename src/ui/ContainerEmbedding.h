// Embedding a ContainerControl into a host window or control.
#pragma once

#include <cstdint>

#include "kernel/objects/RuntimeObject.h"
#include "ui/EmbeddedWindowControlSeam.h"

namespace kq {

// Places the container at (left, top) of the host (a window or another
// container) and makes the panes of its controls; width and height -1 keep
// its designed size. A nested embedding leaves the opening to the embedding
// that contains it.
void EmbedWithinImpl(RuntimeObjectHeader* container, RuntimeObjectHeader* host, int32_t left, int32_t top,
                     int32_t width, int32_t height, bool nested);

// True while the container has an embedded control without a pane.
bool ContainerAwaitsEmbedding(RuntimeObjectHeader* container);

// The embedded control's state and place applied again after the container opened.
void ContainerControlFinishOpen(RuntimeObjectHeader* container);

// The container lets go of its embedded control, which lets go of the
// container when it dies: the two no longer keep each other.
void ContainerForgetEmbedding(RuntimeObjectHeader* container);

// Every entry of the container's map gives its reference back and leaves
// the map; a control still held elsewhere forgets the container, which may
// die before it.
void ContainerReleaseControls(RuntimeObjectHeader* container);

}  // namespace kq
