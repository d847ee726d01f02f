#include "ui/SystemModuleInstall.h"

#include "graphics/Picture.h"
#include "kernel/loader/CodeAddress.h"
#include "lang/SystemModuleMembers.h"
#include "ui/MouseCursorStock.h"
#include "ui/SystemModuleWindowMetrics.h"

namespace kq {
namespace {

#define KQ_CODE(function) {#function, CodeAddress(&function)}

const SystemModuleCode kWindowsCode[] = {
    KQ_CODE(GetCursorsClass),
    KQ_CODE(SystemGetWindowMetrics),
    KQ_CODE(SystemDrawWindow),
};

#undef KQ_CODE

// _DrawWindow's frame, and the backdrop it is drawn over, are pictures.
const SystemModuleClass kWindowsClasses[] = {
    {"Cursors", &CursorsClassDefinition},
    {"_DrawWindow", &PictureClassDefinition},
};

}  // namespace

void InstallWindowsIntoSystemModule() {
  SystemModuleInstallCode(kWindowsCode, sizeof kWindowsCode / sizeof kWindowsCode[0]);
  SystemModuleInstallClasses(kWindowsClasses, sizeof kWindowsClasses / sizeof kWindowsClasses[0]);
}

}  // namespace kq
