// Declarations of everything plugins/exports.def names.
#pragma once

#include "plugins/PluginClassExtensions.h"
#include "plugins/PluginClassRegistry.h"
#include "plugins/PluginControlAccessors.h"
#include "plugins/PluginDataSources.h"
#include "plugins/PluginGlobalMethods.h"
#include "plugins/PluginModules.h"
#include "plugins/PluginRecord.h"
#include "plugins/PluginTasks.h"
