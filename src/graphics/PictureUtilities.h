// Small picture services: a page provider that has no pages on this system,
// and the process-wide vector group.
#pragma once

#include <cstdint>

#include "graphics/Drawable.h"
#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

// Stands for the images of a movie file: it keeps the path and the count it
// was given, and hands out no page here.
class QT4DrawablePageProvider : public DrawablePageProvider {
 public:
  QT4DrawablePageProvider(TULOstring path, int32_t count);
  ~QT4DrawablePageProvider() override;
  int32_t PageCount() override;
  Drawable* Page(int32_t index) override;

 private:
  TULOstring mPath;  // one reference
  int32_t mCount;
};

// The process-wide group, made on first use.
RuntimeObjectHeader* SharedGroup2D();

// Exported.
void ResetSharedGroup2D();

}  // namespace kq
