#include "app/Subsystems.h"

#include "database/KernelServicesInstall.h"
#include "files/KernelServicesInstall.h"
#include "graphics/KernelServicesInstall.h"
#include "media/KernelServicesInstall.h"
#include "net/KernelServicesInstall.h"
#include "plugins/KernelServicesInstall.h"
#include "ui/KernelServicesInstall.h"
#include "unsupported/DockItemInstall.h"

namespace kq {

void InstallSubsystemsIntoKernel() {
  InstallFolderItemsIntoKernel();
  InstallUserInterfaceIntoKernel();
  InstallCommunicationIntoKernel();
  InstallPluginClassesIntoKernel();
  InstallPicturesIntoKernel();
  InstallMediaIntoKernel();
  InstallDatabasesIntoKernel();
  InstallDockItemIntoWindows();
}

}  // namespace kq
