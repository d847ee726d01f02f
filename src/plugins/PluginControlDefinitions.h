// The records through which a plug-in adds a visible control kind: the
// current layout, the first layout that older plug-ins still hand over, and
// the plug-in's table of drawing and event callbacks. Fixed binary layouts
// shared with separately built code.
#pragma once

#include <cstddef>
#include <cstdint>

#include "plugins/PluginDefinitions.h"

namespace kq {

struct PluginControlBehaviour;

constexpr uint32_t kPluginControlDerivesFromControl = 0x4;  // else RectControl
constexpr uint32_t kPluginControlAlwaysFocusable = 0x1;
constexpr uint32_t kPluginControlSetsCursor = 0x20;

struct PluginControlDefinition {
  uint32_t version;
  const char* name;
  uint32_t dataSize;
  uint32_t flags;
  uint32_t unused4[2];
  uint32_t defaultWidth;
  uint32_t defaultHeight;
  PluginPropertyDefinition* properties;
  uint32_t propertyCount;
  uint8_t* methods;  // entries of PluginMethodEntrySize bytes
  uint32_t methodCount;
  PluginEventDefinition* events;
  uint32_t eventCount;
  PluginControlBehaviour* behaviour;
  uint32_t dataOffset;                            // written by the host
  PluginEventInstanceDefinition* eventInstances;  // read from version 4
  uint32_t eventInstanceCount;
  const char* interfaces;  // read from version 4
  uint32_t unused19[4];
};
static_assert(sizeof(PluginControlDefinition) == 92 && offsetof(PluginControlDefinition, defaultWidth) == 24 &&
                  offsetof(PluginControlDefinition, properties) == 32 &&
                  offsetof(PluginControlDefinition, methods) == 40 && offsetof(PluginControlDefinition, events) == 48 &&
                  offsetof(PluginControlDefinition, behaviour) == 56 &&
                  offsetof(PluginControlDefinition, dataOffset) == 60 &&
                  offsetof(PluginControlDefinition, eventInstances) == 64 &&
                  offsetof(PluginControlDefinition, interfaces) == 72,
              "plug-in control record");

struct PluginLegacyPropertyDefinition {
  uint32_t unused0;
  const char* name;
  const char* typeName;
  uint32_t flags;
  uint32_t parameter;
};
static_assert(sizeof(PluginLegacyPropertyDefinition) == 20, "first-layout property entry");

// The function is named by its index in the plug-in's exports table.
struct PluginLegacyMethodEntry {
  uint32_t exportIndex;
  const char* declaration;
};
static_assert(sizeof(PluginLegacyMethodEntry) == 8, "first-layout method entry");

struct PluginLegacyControlDefinition {
  uint32_t version;
  const char* name;
  uint32_t dataSize;
  uint32_t flags;
  uint32_t unused4[2];
  PluginLegacyPropertyDefinition* properties;
  uint32_t propertyCount;
  PluginLegacyMethodEntry* methods;
  uint32_t methodCount;
  PluginEventDefinition* events;
  uint32_t eventCount;
  PluginControlBehaviour* behaviour;
  uint32_t dataOffset;  // written by the host
};
static_assert(sizeof(PluginLegacyControlDefinition) == 56 &&
                  offsetof(PluginLegacyControlDefinition, properties) == 24 &&
                  offsetof(PluginLegacyControlDefinition, behaviour) == 48,
              "first-layout control record");

// Every entry receives the control instance first; a nil entry leaves the
// notification to the run-time.
struct PluginControlBehaviour {
  void (*constructor)(void* control);
  void (*destructor)(void* control);
  void (*draw)(void* control, void* graphics);
  bool (*mouseDown)(void* control, int32_t x, int32_t y, int32_t modifiers);
  void (*mouseDrag)(void* control, int32_t x, int32_t y);
  void (*mouseUp)(void* control, int32_t x, int32_t y);
  void (*gotFocus)(void* control);
  void (*lostFocus)(void* control);
  bool (*keyDown)(void* control, int32_t character, int32_t keyCode, int32_t modifiers);
  void (*open)(void* control);
  void (*close)(void* control);
  void (*idle)(void* control);
  void (*drawInto)(void* control, void* graphics);
  void (*specialBackground)(void* control);
  void* unused14[2];
  void (*mouseEnter)(void* control);
  void (*mouseExit)(void* control);
  void (*mouseMove)(void* control, int32_t x, int32_t y);
  void (*stateChanged)(void* control, int32_t change);
  void (*stateBroadcast)(void* control, int32_t zero);
  void* (*nativeHandle)(void* control);
  bool (*mouseWheel)(void* control, int32_t x, int32_t y, int32_t delta);
  void (*enableMenuItems)(void* control);
  bool (*menuItemAction)(void* control, void* item);
  bool (*acceptsFocus)(void* control);
  bool (*keyUp)(void* control, int32_t character, int32_t keyCode, int32_t modifiers);
};
static_assert(sizeof(PluginControlBehaviour) == 27 * 4 && offsetof(PluginControlBehaviour, draw) == 2 * 4 &&
                  offsetof(PluginControlBehaviour, keyDown) == 8 * 4 &&
                  offsetof(PluginControlBehaviour, idle) == 11 * 4 &&
                  offsetof(PluginControlBehaviour, mouseEnter) == 16 * 4 &&
                  offsetof(PluginControlBehaviour, nativeHandle) == 21 * 4 &&
                  offsetof(PluginControlBehaviour, keyUp) == 26 * 4,
              "plug-in control callbacks");

// The version from which a record's event instances and interfaces are read.
constexpr uint32_t kPluginControlEventInstancesVersion = 4;
// The version from which word 25 (acceptsFocus) exists.
constexpr uint32_t kPluginControlFocusQueryVersion = 8;

}  // namespace kq
