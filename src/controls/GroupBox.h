// The group box: an etched GtkFrame with a caption in its top edge, drawn
// around other controls (which stay panes of the window). It has no router:
// the pane fires the control's mouse events itself.
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphics/TextStyle.h"
#include "kernel/objects/ClassDefinition.h"
#include "ui/ControlObject.h"
#include "ui/Pane.h"

namespace kq {

struct GroupBoxObject {
  ControlObject control;
  TULOstring textFont;
  float textSize;
  uint8_t bold;
  uint8_t italic;
  uint8_t underline;
  uint8_t textUnit;
  TULOstring caption;
};
static_assert(sizeof(GroupBoxObject) == 140 && offsetof(GroupBoxObject, textFont) == 124 &&
                  offsetof(GroupBoxObject, textSize) == 128 && offsetof(GroupBoxObject, bold) == 132 &&
                  offsetof(GroupBoxObject, textUnit) == 135 && offsetof(GroupBoxObject, caption) == 136,
              "GroupBox instance");

inline GroupBoxObject* AsGroupBox(RuntimeObjectHeader* object) { return reinterpret_cast<GroupBoxObject*>(object); }

class GroupBox : public SubPane {
 public:
  using SubPane::SubPane;
  // The caption as GTK holds it (a new string), or nil.
  virtual TULOstring GetCaption() = 0;
  virtual void SetCaption(TULOstring caption) = 0;
  virtual void SetTextStyle(const TextStyle& style) = 0;
};

GroupBox* GroupBoxNew(RuntimeObjectHeader* owner, SubPane* parent, int32_t panelIndex, const Rect& bounds,
                      TULOstring caption, const TextStyle& style);

ObjectDefinition* GroupBoxClassDefinition();
// MouseDown, MouseDrag, MouseUp.
const ObjectHook* GroupBoxEventHook(int32_t index);

// Exported.
void GroupBoxCreatePane(RuntimeObjectHeader* control);
void groupBoxDestructor(RuntimeObjectHeader* control);
TULOstring groupCaptionGetter(RuntimeObjectHeader* control, int32_t param);
void groupCaptionSetter(RuntimeObjectHeader* control, int32_t param, TULOstring caption);
TULOstring groupTextFontGetter(RuntimeObjectHeader* control, int32_t param);
void groupTextFontSetter(RuntimeObjectHeader* control, int32_t param, TULOstring font);
float groupTextSizeGetter(RuntimeObjectHeader* control, int32_t param);
void groupTextSizeSetter(RuntimeObjectHeader* control, int32_t param, float size);
bool groupBoldGetter(RuntimeObjectHeader* control, int32_t param);
void groupBoldSetter(RuntimeObjectHeader* control, int32_t param, bool bold);
bool groupItalicGetter(RuntimeObjectHeader* control, int32_t param);
void groupItalicSetter(RuntimeObjectHeader* control, int32_t param, bool italic);
bool groupUnderlineGetter(RuntimeObjectHeader* control, int32_t param);
void groupUnderlineSetter(RuntimeObjectHeader* control, int32_t param, bool underline);
uint8_t GroupTextUnitGetter(RuntimeObjectHeader* control, int32_t param);
void GroupTextUnitSetter(RuntimeObjectHeader* control, int32_t param, uint8_t unit);

}  // namespace kq
