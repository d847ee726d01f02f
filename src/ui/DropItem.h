// A drop from another program as a DragItem: the GTK target it came as (its
// info number) decides how its bytes are read.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ui/DragItem.h"

namespace kq {

// The info numbers of the drop targets that panes offer.
constexpr uint32_t kDropUriList = 0;    // "text/uri-list"
constexpr uint32_t kDropPlainText = 1;  // "text/plain"
constexpr uint32_t kDropString = 2;     // "STRING"

// A new item (one reference, the caller's): a URI list gives one item per
// local file, each with its FolderItem, or the text when it names none;
// "text/plain" is UTF-8 when valid, else Latin-1; "STRING" is Latin-1. Nil
// for another info number.
DragItem* DragItemFromDrop(uint32_t info, const char* data, size_t length);

// The drop action of a GDK action: copy 1, move 2, link 3, anything else 0.
int32_t DropActionOf(uint32_t gdkAction);

}  // namespace kq
