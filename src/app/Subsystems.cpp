/*
 * Joins the subsystems to the kernel, the debugger and one another by running their install
 * functions in a fixed order. The calls take no arguments and no result is checked, so what each
 * one installs is kept outside this function. It belongs to start-up and should run once, because
 * the first call, which registers the global functions, is documented as a single call.
 */
#include "app/Subsystems.h"

#include "app/IntrinsicFunctionsTable.h"
#include "app/Startup.h"
#include "database/KernelServicesInstall.h"
#include "files/KernelServicesInstall.h"
#include "graphics/KernelServicesInstall.h"
#include "media/KernelServicesInstall.h"
#include "net/KernelServicesInstall.h"
#include "net/LangInstall.h"
#include "plugins/KernelServicesInstall.h"
#include "ui/DialogParentInstall.h"
#include "ui/DrawingTargetInstall.h"
#include "ui/DrawingWindowInstall.h"
#include "ui/KernelServicesInstall.h"
#include "ui/OffscreenDrawableInstall.h"
#include "ui/PictureFilesGTK.h"
#include "ui/SystemModuleInstall.h"
#include "unsupported/DockItemInstall.h"
#include "unsupported/MovieControllerInstall.h"
#include "unsupported/SystemModuleInstall.h"

namespace kq {

void InstallSubsystemsIntoKernel() {
  InstallGlobalFunctionsIntoKernel();
  InstallFolderItemsIntoKernel();
  InstallUserInterfaceIntoKernel();
  InstallCommunicationIntoKernel();
  InstallPluginClassesIntoKernel();
  InstallPicturesIntoKernel();
  InstallPictureFilesIntoFolderItems();
  InstallWindowsIntoPrintDialogs();
  InstallPanesIntoDrawing();
  InstallWindowsIntoDrawing();
  InstallPanesIntoOffscreenDrawing();
  InstallMediaIntoKernel();
  InstallDatabasesIntoKernel();
  InstallDockItemIntoWindows();
  InstallMovieControllerIntoMedia();
  InstallNetworkIntoLang();
  InstallWindowsIntoSystemModule();
  InstallInertMembersIntoSystemModule();
  // Defined in Startup.cpp, this hands the debugger the addresses of RuntimeInit and RuntimeExit.
  InstallApplicationLifeIntoDebugger();
}

}  // namespace kq
