// Table-entry shorthands of the three stream class definitions. Include only
// from a class-definition source file, after the kernel's table headers.
#pragma once

#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"

#define KQ_STREAM_ACCESSOR(function) CodeAddress(&function), #function
#define KQ_STREAM_PARAMETER(name, type) \
  {                                     \
    name, type, 0, 0, 0, 0, {}          \
  }
#define KQ_STREAM_OPTIONAL(name, type) \
  {                                    \
    name, type, 0, 1, 0, 0, {}         \
  }
#define KQ_STREAM_METHOD(name, type, parameters, function) \
  { name, type, parameters, CountOf(parameters), {KQ_STREAM_ACCESSOR(function), {}}, {}, 0, 0, 0 }
#define KQ_STREAM_METHOD0(name, type, function) \
  { name, type, nullptr, 0, {KQ_STREAM_ACCESSOR(function), {}}, {}, 0, 0, 0 }
