// Lets the kernel hand FolderItems to the application; called once at start-up.
#pragma once

namespace kq {

void InstallFolderItemsIntoKernel();

}  // namespace kq
