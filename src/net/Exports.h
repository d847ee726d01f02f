// Declarations of everything net/exports.def names.
#pragma once

#include "net/SocketClasses.h"
#include "net/IPCSocketClass.h"
#include "net/Serial.h"
#include "net/SerialPortClass.h"
#include "net/SystemModuleNetwork.h"
