// Declarations of everything database/exports.def names.
#pragma once

#include "database/DataControl.h"
#include "database/DatabaseClass.h"
#include "database/DatabaseCursor.h"
#include "database/DatabaseCursorField.h"
#include "database/DatabaseEngine.h"
#include "database/DatabaseQuery.h"
#include "database/DatabaseRecord.h"
#include "database/PluginDatabaseAccessors.h"
#include "database/SQLChangeText.h"
#include "database/ScrollableCursor.h"
