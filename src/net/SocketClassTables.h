// Table-entry shorthands of the socket class definitions. Include only from a
// class-definition source file.
#pragma once

#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/FieldAccessors.h"

// Expands to two initializers, so one use fills two neighbouring fields: socketPoll gives its code
// address, then its name as a string.
#define KQ_SOCKET_FUNCTION(function) CodeAddress(&function), #function
#define KQ_SOCKET_PROPERTY(name, type, getter, setter, field) \
  { 0, name, type, KQ_SOCKET_FUNCTION(getter), KQ_SOCKET_FUNCTION(setter), field, 0 }
// Two nils take the place of the setter's address and name, so the fields after them keep their
// positions.
#define KQ_SOCKET_READ_ONLY(name, type, getter) \
  { 0, name, type, KQ_SOCKET_FUNCTION(getter), nullptr, nullptr, 0, 0 }
#define KQ_SOCKET_PARAMETER(name, type) \
  { name, type, 0, 0, 0, 0, {} }
#define KQ_SOCKET_OPTIONAL(name, type) \
  { name, type, 0, 1, 0, 0, {} }
// Pass the parameter array itself, since CountOf takes its length; without parameters use
// KQ_SOCKET_METHOD0.
#define KQ_SOCKET_METHOD(name, type, parameters, function) \
  { name, type, parameters, CountOf(parameters), {KQ_SOCKET_FUNCTION(function), {}}, {}, 0, 0, 0 }
#define KQ_SOCKET_METHOD0(name, type, function) \
  { name, type, nullptr, 0, {KQ_SOCKET_FUNCTION(function), {}}, {}, 0, 0, 0 }
