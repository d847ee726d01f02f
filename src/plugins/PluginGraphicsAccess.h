// How plug-ins draw with a Graphics object themselves: its origin, its GDK
// drawable and GC, and its text style as one record.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

// The plug-in's record of a text style.
struct PluginGraphicsStyle {
  uint32_t unused;
  TULOstring font;  // held by the record
  int32_t size;
  uint32_t foreColor;  // 0xRRGGBB
  uint8_t bold;
  uint8_t italic;
  uint8_t underline;
  uint8_t textUnit;
};
static_assert(sizeof(PluginGraphicsStyle) == 20 && offsetof(PluginGraphicsStyle, font) == 4 &&
                  offsetof(PluginGraphicsStyle, size) == 8 && offsetof(PluginGraphicsStyle, foreColor) == 12 &&
                  offsetof(PluginGraphicsStyle, bold) == 16 && offsetof(PluginGraphicsStyle, textUnit) == 19,
              "graphics style record");

// Exported. Each does nothing (or answers 0 or nil) for nil arguments or a
// Graphics without a drawing context.
void TULOGetGraphicsOrigin(RuntimeObjectHeader* graphics, int32_t* x, int32_t* y);
void TULOSetGraphicsOrigin(RuntimeObjectHeader* graphics, int32_t x, int32_t y);
// The GC with the fore colour applied, and the drawable it draws on.
void* TULOGraphicsDC(RuntimeObjectHeader* graphics);
void* TULOGraphicsGdkDrawable(RuntimeObjectHeader* graphics);
void TULOGetGraphicsFontStyle(RuntimeObjectHeader* graphics, PluginGraphicsStyle* style);
void TULOSetGraphicsStyle(RuntimeObjectHeader* graphics, const PluginGraphicsStyle* style);

}  // namespace kq
