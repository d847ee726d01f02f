#include "ui/SystemModuleInstall.h"

#include "graphics/Picture.h"
#include "lang/SystemModuleMembers.h"
#include "ui/MouseCursorStock.h"
#include "ui/SystemModuleWindowMetrics.h"

namespace kq {
namespace {

const SystemModuleCode kWindowsCode[] = {
    KQ_SYSTEM_MODULE_CODE(GetCursorsClass),
    KQ_SYSTEM_MODULE_CODE(SystemGetWindowMetrics),
    KQ_SYSTEM_MODULE_CODE(SystemDrawWindow),
};

// _DrawWindow's frame, and the backdrop it is drawn over, are pictures.
const SystemModuleClass kWindowsClasses[] = {
    {"Cursors", &CursorsClassDefinition},
    {"_DrawWindow", &PictureClassDefinition},
};

}  // namespace

void InstallWindowsIntoSystemModule() {
  SystemModuleInstall(kWindowsCode, kWindowsClasses);
}

}  // namespace kq
