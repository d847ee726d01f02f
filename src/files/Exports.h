// Declarations of everything files/exports.def names.
#pragma once

#include "files/BinaryStream.h"
#include "files/FileTypes.h"
#include "files/FolderItem.h"
#include "files/FolderItemExports.h"
#include "files/Permissions.h"
#include "files/TemporaryItems.h"
#include "files/TextInputStream.h"
#include "files/TextOutputStream.h"
#include "files/VirtualVolume.h"
#include "files/WellKnownFolders.h"
