/* What a plug-in library is written with: the records through which it
   describes what it adds, the resolver its entry is given and the names it
   resolves. A plug-in is an i386 shared library (gcc -m32 -shared -fPIC) whose
   entry, TULOPluginMain, the run-time calls once as it starts the application:

     void TULOPluginMain(KQPluginResolver resolve);

   Everything is registered from inside that call, on the main thread. The
   records are the plug-in's own and must live as long as the process (static
   data): the run-time reads them and writes back the words marked so. Each
   record's tables must lie in the library itself. */
#ifndef KQPLUGIN_H
#define KQPLUGIN_H

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The layout of the records below: the version word of each class, module and
   control record, and the version the entry hands to RegisterPluginVersion
   before it registers anything. */
#define KQ_PLUGIN_VERSION 9

/* The resolver gives the run-time function of that name (compared without
   regard to case), or nil. */
typedef void* (*KQPluginResolver)(const char* name);

/* A getter, setter or method word of -1: the type's default accessor for a
   property; no implementation for a method. */
#define KQ_PLUGIN_DEFAULT_ACCESSOR ((void*)-1)
#define KQ_PLUGIN_NO_IMPLEMENTATION ((void*)-1)

/* A property: with the default accessors, an instance field of the type at
   the byte offset `parameter` within the plug-in's instance data. Types are
   the language's names ("Integer", "String", "Boolean", "Double", ...). */
typedef struct KQPluginProperty {
  uint32_t unused0;
  const char* name;
  const char* type;
  uint32_t flags; /* KQ_PLUGIN_PROPERTY_... */
  void* getter;   /* (instance, parameter) -> value, or the default */
  void* setter;   /* (instance, parameter, value), or the default; 0: read-only */
  uint32_t parameter;
  uint32_t unused7[3];
} KQPluginProperty;

#define KQ_PLUGIN_PROPERTY_REDRAWS 0x2 /* a control's default setter redraws it */

/* A method. A class's method takes the instance first, then the declared
   parameters. The declaration is the language's, for example
   "Function Scaled(factor As Integer) As Integer"; the application finds the
   method as the class's or module's name, ".", and the declaration. */
typedef struct KQPluginMethod {
  void* function; /* or KQ_PLUGIN_NO_IMPLEMENTATION */
  void* setter;   /* 0 */
  const char* declaration;
  uint32_t unused3;
} KQPluginMethod;

/* An event the class raises, declared as "Name(parameters)". */
typedef struct KQPluginEvent {
  const char* declaration;
  void* hook; /* written by the run-time */
} KQPluginEvent;

/* A handler the class supplies for an event of one of its super classes. */
typedef struct KQPluginEventInstance {
  const char* name;
  void* handler; /* (instance, the event's parameters) */
} KQPluginEventInstance;

typedef struct KQPluginClass {
  uint32_t version; /* KQ_PLUGIN_VERSION */
  const char* name;
  const char* superName; /* 0: none */
  uint32_t dataSize;     /* the plug-in's instance data, in bytes */
  uint32_t dataOffset;   /* written by the run-time: where that data lies in an instance */
  void (*constructor)(void* instance);
  void (*destructor)(void* instance);
  KQPluginProperty* properties;
  uint32_t propertyCount;
  KQPluginMethod* methods;
  uint32_t methodCount;
  KQPluginEvent* events;
  uint32_t eventCount;
  KQPluginEventInstance* eventInstances;
  uint32_t eventInstanceCount;
  const char* interfaces; /* names separated by ",", or 0 */
  uint32_t unused16[5];
  KQPluginProperty* sharedProperties;
  uint32_t sharedPropertyCount;
  KQPluginMethod* sharedMethods;
  uint32_t sharedMethodCount;
} KQPluginClass;

/* A module: methods and properties called without an instance. */
typedef struct KQPluginModule {
  uint32_t version; /* KQ_PLUGIN_VERSION */
  const char* name;
  KQPluginMethod* methods;
  uint32_t methodCount;
  uint32_t unused4[2];
  KQPluginProperty* properties;
  uint32_t propertyCount;
} KQPluginModule;

/* A control's callbacks, each given the control first; a nil entry leaves the
   notification to the run-time. */
typedef struct KQPluginControlBehaviour {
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
} KQPluginControlBehaviour;

#define KQ_PLUGIN_CONTROL_ALWAYS_FOCUSABLE 0x1
#define KQ_PLUGIN_CONTROL_DERIVES_FROM_CONTROL 0x4 /* else from RectControl */
#define KQ_PLUGIN_CONTROL_SETS_CURSOR 0x20

typedef struct KQPluginControl {
  uint32_t version; /* KQ_PLUGIN_VERSION */
  const char* name;
  uint32_t dataSize;
  uint32_t flags; /* KQ_PLUGIN_CONTROL_... */
  uint32_t unused4[2];
  uint32_t defaultWidth;
  uint32_t defaultHeight;
  KQPluginProperty* properties;
  uint32_t propertyCount;
  KQPluginMethod* methods;
  uint32_t methodCount;
  KQPluginEvent* events;
  uint32_t eventCount;
  KQPluginControlBehaviour* behaviour;
  uint32_t dataOffset; /* written by the run-time */
  KQPluginEventInstance* eventInstances;
  uint32_t eventInstanceCount;
  const char* interfaces;
  uint32_t unused19[4];
} KQPluginControl;

/* Names for the resolver, each with the type of the function it gives. */
#define KQ_PLUGIN_REGISTER_VERSION "RegisterPluginVersion"
typedef void (*KQPluginRegisterVersionFunction)(uint32_t version);
#define KQ_PLUGIN_REGISTER_CLASS "PluginRegisterClass"
typedef void (*KQPluginRegisterClassFunction)(KQPluginClass* record);
#define KQ_PLUGIN_REGISTER_MODULE "PluginRegisterModule"
typedef void (*KQPluginRegisterModuleFunction)(KQPluginModule* record);
#define KQ_PLUGIN_REGISTER_CONTROL "PluginRegisterControl"
typedef void (*KQPluginRegisterControlFunction)(KQPluginControl* record);
/* Global methods: a KQPluginMethod each. */
#define KQ_PLUGIN_REGISTER_METHOD "PluginRegisterMethod"
typedef void (*KQPluginRegisterMethodFunction)(KQPluginMethod* record);
/* Work run on the main thread every period (in ticks of 1/60 s; 0: once in
   each pass of the main loop, which sleeps while nothing else is due). The
   result is the task's id for unregistering it. */
#define KQ_PLUGIN_REGISTER_BACKGROUND_TASK "PluginRegisterBackgroundTask"
typedef int32_t (*KQPluginRegisterBackgroundTaskFunction)(void (*task)(void* data), int32_t periodTicks, void* data);
#define KQ_PLUGIN_UNREGISTER_BACKGROUND_TASK "PluginUnregisterBackgroundTask"
typedef void (*KQPluginUnregisterBackgroundTaskFunction)(int32_t id);
/* Lets the run-time serve its events and tasks from a long computation on the main thread. */
#define KQ_PLUGIN_YIELD "TULOYieldToKQ"
typedef void (*KQPluginYieldFunction)(void);
/* References to the run-time's objects and strings that the plug-in keeps. */
#define KQ_PLUGIN_LOCK_OBJECT "TULOLockObject"
#define KQ_PLUGIN_UNLOCK_OBJECT "TULOUnlockObject"
#define KQ_PLUGIN_UNLOCK_STRING "TULOUnlockString"
typedef void (*KQPluginReferenceFunction)(void* objectOrString);
#define KQ_PLUGIN_LOCK_STRING "TULOLockString"
typedef void* (*KQPluginLockStringFunction)(void* string); /* gives the string back */

#ifdef __cplusplus
}
#endif

#endif /* KQPLUGIN_H */
