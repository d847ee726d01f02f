// Declarations of everything net/exports.def names.
#pragma once

#include "net/Serial.h"
#include "net/SerialPortClass.h"
