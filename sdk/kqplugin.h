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

/* The services below are all the plug-in host offers by name; a plug-in may
   also resolve any function of the run-time that compiled code links against
   (sdk/kqrt.h declares them), of which the ones a plug-in most often needs
   follow at the end. Types: an object, a class, a Graphics or a Picture is a
   void*; a string is a KQPluginString (the run-time's string record, the
   KQString* of kqrt.h); text encodings are KQ_PLUGIN_ENCODING_... codes.

   Ownership: a string or object given to a plug-in function (its arguments,
   a setter's value) is the caller's: the plug-in locks it (TULOLockString,
   TULOLockObject) to keep it beyond the call. A string or object a plug-in
   function returns (a method's result, a getter's value) becomes the
   caller's: return a new reference, or lock one you keep and return it. A
   service marked "new reference" hands the plug-in one it must unlock when
   done; the others lend what they give. Every service that takes an object or
   string accepts nil and then does nothing (or answers 0, false or nil). */
typedef void KQPluginString;
#define KQ_PLUGIN_ENCODING_ASCII 0x600u
#define KQ_PLUGIN_ENCODING_UTF8 0x08000100u
#define KQ_PLUGIN_ENCODING_UTF16 0x100u
#define KQ_PLUGIN_ENCODING_LATIN1 0x201u
#define KQ_PLUGIN_ENCODING_MAC_ROMAN 0x0u

/* A rectangle in pixels, as the run-time keeps a control's bounds. */
typedef struct KQPluginRect {
  int16_t top;
  int16_t left;
  int16_t bottom;
  int16_t right;
} KQPluginRect;

/* --- Registration (from TULOPluginMain only) ------------------------------ */
/* An interface: its methods' declarations ("Sub Ring(times As Integer)"),
   the function words unused. */
typedef struct KQPluginInterface {
  uint32_t version; /* KQ_PLUGIN_VERSION */
  const char* name;
  KQPluginMethod* methods;
  uint32_t methodCount;
} KQPluginInterface;
#define KQ_PLUGIN_REGISTER_INTERFACE "PluginRegisterInterface"
typedef void (*KQPluginRegisterInterfaceFunction)(KQPluginInterface* record);
/* Members added to a class of the run-time's own ("Window", "Graphics"...). */
typedef struct KQPluginClassExtension {
  uint32_t version;      /* KQ_PLUGIN_VERSION */
  const char* className; /* the class extended */
  uint32_t unused2[5];
  KQPluginProperty* properties;
  uint32_t propertyCount;
  KQPluginMethod* methods;
  uint32_t methodCount;
  KQPluginEvent* events;
  uint32_t eventCount;
} KQPluginClassExtension;
#define KQ_PLUGIN_REGISTER_CLASS_EXTENSION "PluginRegisterClassExtension"
typedef void (*KQPluginRegisterClassExtensionFunction)(KQPluginClassExtension* record);
/* A table of functions the plug-in offers other code, ended by a nil
   function word; kept, not copied. */
typedef struct KQPluginExport {
  uint32_t unused0;
  void* function;
  uint32_t unused2;
} KQPluginExport;
#define KQ_PLUGIN_REGISTER_EXPORTS "RegisterPluginExports"
typedef void (*KQPluginRegisterExportsFunction)(KQPluginExport* table);
/* A database source: open(first, second) makes its Database object (a new
   reference) or nil. Later registrations of a name come first. */
#define KQ_PLUGIN_REGISTER_DATA_SOURCE "RegisterDataSource"
typedef void (*KQPluginRegisterDataSourceFunction)(const char* name, void* (*open)(const void* first, uint32_t second));
/* Accepted and ignored, as on this platform they have nothing to do. */
#define KQ_PLUGIN_REGISTER_DATA_SOURCE_INTERFACE "RegisterDataSourceInterface"
#define KQ_PLUGIN_DESIGN_ADD_DATA_SOURCE "DesignAddDataSource"
typedef void (*KQPluginRecordIgnoredFunction)(void* record);
#define KQ_PLUGIN_WIN32_INSTALL_PLUGINS "Win32InstallPlugins"
typedef void (*KQPluginWin32InstallPluginsFunction)(uint32_t flags);
/* Marks the plug-in as one that uses sockets; nothing outside its entry. */
#define KQ_PLUGIN_MARK_SOCKET_USAGE "PluginMarkSocketUsage"
typedef void (*KQPluginMarkSocketUsageFunction)(void);

/* --- Objects and classes --------------------------------------------------- */
/* The class of that name (any case): the application's, the run-time's or a
   plug-in's; nil for none, and for a plug-in class while the libraries load. */
#define KQ_PLUGIN_CLASS_OF_NAME "pluginObjectType"
typedef void* (*KQPluginClassOfNameFunction)(const char* name);
/* A new instance of the class of that name, constructed (new reference); nil
   for none. This is how a plug-in makes an instance of its own classes, its
   own exception classes among them. */
#define KQ_PLUGIN_NEW_INSTANCE "PluginNewInstance"
typedef void* (*KQPluginNewInstanceFunction)(const char* name);
/* A new instance of the object's class (new reference). */
#define KQ_PLUGIN_NEW_OF_SAME_CLASS "PluginNewOfSameClass"
typedef void* (*KQPluginNewOfSameClassFunction)(void* object);
/* The application's handler of one of the object's events, or nil when it has
   none. event is the event record's hook word (KQPluginEvent.hook), which
   the run-time writes at registration. Call the handler with the object
   first, then the event's parameters; it returns what the event declares (a
   Function event's Boolean as a byte: true when the handler took the event). */
#define KQ_PLUGIN_GET_EVENT_INSTANCE "GetEventInstance"
#define KQ_PLUGIN_GET_EVENT_INSTANCE_PPC "GetEventInstancePPC"
typedef void* (*KQPluginGetEventInstanceFunction)(void* object, void* event);
/* The function by which the object's class implements the interface's
   routine; nil when it does not. */
#define KQ_PLUGIN_GET_INTERFACE_ROUTINE "GetInterfaceRoutine"
typedef void* (*KQPluginGetInterfaceRoutineFunction)(void* object, const char* interfaceName, const char* routineName);
/* The function of the object's method (nearest class first; "Super." for the
   super's) or of the language's global method that the declaration
   describes ("Function Scaled(factor As Integer) As Integer"); nil for none.
   The first argument of TULOLoadGlobalMethod is ignored. */
#define KQ_PLUGIN_LOAD_OBJECT_METHOD "TULOLoadObjectMethod"
#define KQ_PLUGIN_LOAD_GLOBAL_METHOD "TULOLoadGlobalMethod"
typedef void* (*KQPluginLoadMethodFunction)(void* objectOrIgnored, const char* declaration);
/* A member compiled code looks up by key ("Class.declaration"); nil for none. */
#define KQ_PLUGIN_LOOKUP_ENTRYPOINT "RuntimeLookupPluginEntrypoint"
typedef void* (*KQPluginLookupEntrypointFunction)(KQPluginString* key);
/* A new table of count words, never freed; nil for a count below 1. */
#define KQ_PLUGIN_ALLOCATE_ENTRYPOINTS_TABLE "RuntimeAllocatePluginEntrypointsTable"
typedef void** (*KQPluginAllocateEntrypointsTableFunction)(int32_t count);
/* A class's methods and properties by index (from 0). The declaration given
   back is a new reference; pass nil for what you do not want. */
#define KQ_PLUGIN_COUNT_CLASS_METHODS "TULOCountClassMethods"
#define KQ_PLUGIN_COUNT_CLASS_PROPERTIES "TULOCountClassProperties"
typedef int32_t (*KQPluginCountClassMembersFunction)(void* class_);
#define KQ_PLUGIN_GET_CLASS_METHOD "TULOGetClassMethod"
typedef bool (*KQPluginGetClassMethodFunction)(void* class_, int32_t index, void** function,
                                               KQPluginString** declaration);
#define KQ_PLUGIN_GET_CLASS_PROPERTY "TULOGetClassProperty"
typedef bool (*KQPluginGetClassPropertyFunction)(void* class_, int32_t index, void** getter, void** setter,
                                                 uint32_t* parameter, KQPluginString** declaration);

/* Any object's property by name (any case), through its accessors. False,
   and nothing written or set, when the object has no property of that name
   or of a type the value converts to. A String read gives a new reference; a
   String set does not take the caller's. Boolean is a byte. */
#define KQ_PLUGIN_GET_PROP_INT "TULOGetPropValueInt"
#define KQ_PLUGIN_GET_PROP_INT8 "TULOGetPropValueInt8"
#define KQ_PLUGIN_GET_PROP_UINT8 "TULOGetPropValueUInt8"
#define KQ_PLUGIN_GET_PROP_BOOL "TULOGetPropValueBool"
#define KQ_PLUGIN_GET_PROP_INT16 "TULOGetPropValueInt16"
#define KQ_PLUGIN_GET_PROP_UINT16 "TULOGetPropValueUInt16"
#define KQ_PLUGIN_GET_PROP_UINT32 "TULOGetPropValueUInt32"
#define KQ_PLUGIN_GET_PROP_INT64 "TULOGetPropValueInt64"
#define KQ_PLUGIN_GET_PROP_UINT64 "TULOGetPropValueUInt64"
#define KQ_PLUGIN_GET_PROP_SINGLE "TULOGetPropValueSingle"
#define KQ_PLUGIN_GET_PROP_DOUBLE "TULOGetPropValueDouble"
#define KQ_PLUGIN_GET_PROP_STRING "TULOGetPropValueString"
#define KQ_PLUGIN_GET_PROP_CSTRING "TULOGetPropValueCString"
#define KQ_PLUGIN_GET_PROP_WSTRING "TULOGetPropValueWString"
#define KQ_PLUGIN_GET_PROP_PSTRING "TULOGetPropValuePString"
#define KQ_PLUGIN_GET_PROP_CFSTRINGREF "TULOGetPropValueCFStringRef"
#define KQ_PLUGIN_GET_PROP_PTR "TULOGetPropValuePtr"
#define KQ_PLUGIN_GET_PROP_OSTYPE "TULOGetPropValueOSType"
#define KQ_PLUGIN_GET_PROP_OBJECT "TULOGetPropValueObject"
/* out points at a value of the property's width: int32_t, int8_t, uint8_t,
   ..., float, double, KQPluginString*, a text pointer, void*. */
typedef bool (*KQPluginGetPropFunction)(void* object, const char* name, void* out);
#define KQ_PLUGIN_SET_PROP_INT "TULOSetPropValueInt"
#define KQ_PLUGIN_SET_PROP_INT8 "TULOSetPropValueInt8"
#define KQ_PLUGIN_SET_PROP_UINT8 "TULOSetPropValueUInt8"
#define KQ_PLUGIN_SET_PROP_BOOLEAN "TULOSetPropValueBoolean"
#define KQ_PLUGIN_SET_PROP_INT16 "TULOSetPropValueInt16"
#define KQ_PLUGIN_SET_PROP_UINT16 "TULOSetPropValueUInt16"
#define KQ_PLUGIN_SET_PROP_UINT32 "TULOSetPropValueUInt32"
typedef bool (*KQPluginSetPropIntFunction)(void* object, const char* name, int32_t value); /* each width above */
#define KQ_PLUGIN_SET_PROP_INT64 "TULOSetPropValueInt64"
#define KQ_PLUGIN_SET_PROP_UINT64 "TULOSetPropValueUInt64"
typedef bool (*KQPluginSetPropInt64Function)(void* object, const char* name, int64_t value);
#define KQ_PLUGIN_SET_PROP_SINGLE "TULOSetPropValueSingle"
typedef bool (*KQPluginSetPropSingleFunction)(void* object, const char* name, float value);
#define KQ_PLUGIN_SET_PROP_DOUBLE "TULOSetPropValueDouble"
typedef bool (*KQPluginSetPropDoubleFunction)(void* object, const char* name, double value);
#define KQ_PLUGIN_SET_PROP_STRING "TULOSetPropValueString"
#define KQ_PLUGIN_SET_PROP_CSTRING "TULOSetPropValueCString"
#define KQ_PLUGIN_SET_PROP_WSTRING "TULOSetPropValueWString"
#define KQ_PLUGIN_SET_PROP_PTR "TULOSetPropValuePtr"
#define KQ_PLUGIN_SET_PROP_CFSTRINGREF "TULOSetPropValueCFStringRef"
#define KQ_PLUGIN_SET_PROP_OBJECT "TULOSetPropValueObject"
typedef bool (*KQPluginSetPropPointerFunction)(void* object, const char* name, void* value);

/* --- Strings --------------------------------------------------------------- */
/* A new string (new reference) of length bytes, in ISO Latin 1 (the default
   encoding), or in the encoding given: build UTF-8 text with the second. */
#define KQ_PLUGIN_BUILD_STRING "TULOBuildString"
typedef KQPluginString* (*KQPluginBuildStringFunction)(const void* bytes, uint32_t length);
#define KQ_PLUGIN_BUILD_STRING_WITH_ENCODING "TULOBuildStringWithEncoding"
typedef KQPluginString* (*KQPluginBuildStringWithEncodingFunction)(const void* bytes, uint32_t length,
                                                                   uint32_t encoding);
/* The text converted (new reference). */
#define KQ_PLUGIN_CONVERT_STRING "TULOConvertString"
typedef KQPluginString* (*KQPluginConvertStringFunction)(KQPluginString* string, uint32_t encoding);
/* The string's bytes, NUL-terminated (C) or with a length byte first (P);
   lent, valid while the string lives; an empty text for nil. */
#define KQ_PLUGIN_STRING_C_TEXT "StringGetCString"
typedef const char* (*KQPluginStringCTextFunction)(KQPluginString* string);
#define KQ_PLUGIN_STRING_P_TEXT "StringGetPString"
typedef const uint8_t* (*KQPluginStringPTextFunction)(KQPluginString* string);
/* A string's encoding (ASCII for nil); setting relabels without converting. */
#define KQ_PLUGIN_GET_STRING_ENCODING "TULOGetStringEncoding"
typedef uint32_t (*KQPluginGetStringEncodingFunction)(KQPluginString* string);
#define KQ_PLUGIN_SET_STRING_ENCODING "TULOSetStringEncoding"
typedef void (*KQPluginSetStringEncodingFunction)(KQPluginString* string, uint32_t encoding);
/* Replaces *string (releasing it) by a new one with the "&" markers of a
   caption processed. */
#define KQ_PLUGIN_STRIP_AMPERSANDS "TULOStripAmpersands"
typedef void (*KQPluginStripAmpersandsFunction)(KQPluginString** string);
/* The encoding a font name stands for. */
#define KQ_PLUGIN_FONT_ENCODING "TULOGetFontEncoding"
typedef uint32_t (*KQPluginFontEncodingFunction)(const char* fontName);
/* The text itself, with one more reference: constants are not supported. */
#define KQ_PLUGIN_INTERPRET_CONSTANT "PluginInterpretConstantValue"
typedef KQPluginString* (*KQPluginInterpretConstantFunction)(KQPluginString* text);

/* --- The application and its environment ----------------------------------- */
#define KQ_PLUGIN_VERSION_OF_RUNTIME "TULOGetKQVersion"
typedef double (*KQPluginVersionOfRuntimeFunction)(void);
/* True: a plug-in always runs in a built application. */
#define KQ_PLUGIN_IN_RUNTIME "TULOinRuntime"
/* Whether the application was started for the debugger. */
#define KQ_PLUGIN_IN_DEBUG_MODE "TULOInDebugMode"
typedef bool (*KQPluginQueryFunction)(void);
/* The application's folder as a FolderItem (new reference). */
#define KQ_PLUGIN_PROJECT_FOLDER "TULOGetProjectFolder"
typedef void* (*KQPluginProjectFolderFunction)(void);
/* The process's arguments, nil-ended, argument 0 the executable; lent. */
#define KQ_PLUGIN_COMMAND_LINE "TULOGetCommandLineForUnix"
typedef char** (*KQPluginCommandLineFunction)(void);

/* --- Controls (the control given first is the plug-in control's instance) -- */
/* The control's bounds within its window (left/top, right/bottom). */
#define KQ_PLUGIN_GET_CONTROL_BOUNDS "PluginGetControlBounds"
#define KQ_PLUGIN_GET_CONTROL_BOUNDS_OLD "GetControlBounds"
typedef void (*KQPluginGetControlBoundsFunction)(void* control, KQPluginRect* bounds);
/* The control's name (new reference). */
#define KQ_PLUGIN_GET_CONTROL_NAME "TULOGetControlName"
typedef KQPluginString* (*KQPluginGetControlNameFunction)(void* control);
#define KQ_PLUGIN_GET_CONTROL_VISIBLE "GetControlVisible"
#define KQ_PLUGIN_GET_CONTROL_ENABLED "TULOGetControlEnabled"
/* Whether the enclosing panel page shows the control. */
#define KQ_PLUGIN_GET_TAB_PANEL_VISIBLE "GetTabPanelVisible"
/* Whether the control has the keyboard focus. */
#define KQ_PLUGIN_GET_CONTROL_FOCUS "TULOGetControlFocus"
typedef bool (*KQPluginControlQueryFunction)(void* control);
#define KQ_PLUGIN_SET_CONTROL_VISIBLE "SetControlVisible"
/* true gives the control the focus; false takes it only from the control. */
#define KQ_PLUGIN_SET_CONTROL_FOCUS "TULOSetControlFocus"
typedef void (*KQPluginControlSetFunction)(void* control, bool on);
/* A new Graphics drawing into the control, outside its draw callback (new
   reference); nil while the control has no place on screen. */
#define KQ_PLUGIN_GET_CONTROL_GRAPHICS "TULOGetControlGraphics"
typedef void* (*KQPluginGetControlGraphicsFunction)(void* control);
/* Asks for the control, or a rectangle of it in its own coordinates, to be
   redrawn: its draw callback runs again soon, from the main loop. */
#define KQ_PLUGIN_INVALIDATE_CONTROL "TULOInvalidateControl"
typedef void (*KQPluginInvalidateControlFunction)(void* control);
#define KQ_PLUGIN_INVALIDATE_CONTROL_RECT "TULOInvalidateControlRect"
typedef void (*KQPluginInvalidateControlRectFunction)(void* control, int32_t left, int32_t top, int32_t right,
                                                      int32_t bottom);
/* The control's GtkWidget, or nil while it has none; lent. */
#define KQ_PLUGIN_GET_CONTROL_HANDLE "TULOGetControlHandle"
/* The window (lent) showing the control, and the control it lies in (lent; nil
   directly on the window). */
#define KQ_PLUGIN_GET_CONTROL_WINDOW "getControlWindow"
#define KQ_PLUGIN_GET_CONTROL_PARENT "TULOGetControlParent"
typedef void* (*KQPluginControlObjectFunction)(void* control);
/* A window's GtkWindow; nil while it is not open; lent. */
#define KQ_PLUGIN_GET_WINDOW_HANDLE "TULOGetWindowHandle"
typedef void* (*KQPluginGetWindowHandleFunction)(void* window);
/* Setters for properties that redraw the control (KQ_PLUGIN_PROPERTY_REDRAWS
   gives them to default accessors): they store the value at the instance's
   offset parameter as the default setter does, then ask for a redraw. */
#define KQ_PLUGIN_INT_INVALIDATE_SETTER "intInvalidateSetter"
#define KQ_PLUGIN_BOOL_INVALIDATE_SETTER "boolInvalidateSetter"
typedef void (*KQPluginIntInvalidateSetterFunction)(void* instance, uint32_t parameter, int32_t value);
#define KQ_PLUGIN_STRING_INVALIDATE_SETTER "stringInvalidateSetter"
#define KQ_PLUGIN_OBJECT_INVALIDATE_SETTER "objInvalidateSetter"
typedef void (*KQPluginPointerInvalidateSetterFunction)(void* instance, uint32_t parameter, void* value);
/* What a new control starts with: 0 (the system size), "Untitled" and
   "System" (new references). */
#define KQ_PLUGIN_DEFAULT_CONTROL_FONT_SIZE "PluginDefaultControlFontSize"
typedef int32_t (*KQPluginDefaultControlFontSizeFunction)(void);
#define KQ_PLUGIN_DEFAULT_CONTROL_CAPTION "PluginDefaultControlCaption"
#define KQ_PLUGIN_DEFAULT_CONTROL_FONT "PluginDefaultControlFont"
typedef KQPluginString* (*KQPluginDefaultControlTextFunction)(void);
/* What compiled code's declaration of a plug-in control's class calls; a
   plug-in has no need of them. */
#define KQ_PLUGIN_CUSTOM_CONTROL_CONSTRUCTOR "CustomControlConstructor"
#define KQ_PLUGIN_CUSTOM_CONTROL_DESTRUCTOR "CustomControlDestructor"
#define KQ_PLUGIN_CUSTOM_CONTROL_CREATE_PANE "CustomControlCreatePane"
typedef void (*KQPluginCustomControlFunction)(void* control);
/* Accepted and ignored on this platform. */
#define KQ_PLUGIN_SET_ACCELERATOR "TULOSetAccelerator"
typedef void (*KQPluginSetAcceleratorFunction)(void* control, uint32_t key);
/* False on this platform. */
#define KQ_PLUGIN_IS_HIVIEW_WINDOW "TULOIsHIViewWindow"
typedef bool (*KQPluginIsHIViewWindowFunction)(void* window);

/* --- Graphics and pictures ------------------------------------------------- */
/* A Graphics' origin: where its drawing's 0, 0 lies. */
#define KQ_PLUGIN_GET_GRAPHICS_ORIGIN "TULOGetGraphicsOrigin"
typedef void (*KQPluginGetGraphicsOriginFunction)(void* graphics, int32_t* x, int32_t* y);
#define KQ_PLUGIN_SET_GRAPHICS_ORIGIN "TULOSetGraphicsOrigin"
typedef void (*KQPluginSetGraphicsOriginFunction)(void* graphics, int32_t x, int32_t y);
/* The GdkGC with the fore colour applied, and the GdkDrawable it draws on;
   lent, valid during the draw. */
#define KQ_PLUGIN_GRAPHICS_DC "TULOGraphicsDC"
#define KQ_PLUGIN_GRAPHICS_GDK_DRAWABLE "TULOGraphicsGdkDrawable"
typedef void* (*KQPluginGraphicsHandleFunction)(void* graphics);
/* A Graphics' text style and colour. Reading fills font with a new reference. */
typedef struct KQPluginGraphicsStyle {
  uint32_t unused0;
  KQPluginString* font;
  int32_t size;
  uint32_t foreColor; /* 0xRRGGBB */
  uint8_t bold;
  uint8_t italic;
  uint8_t underline;
  uint8_t textUnit;
} KQPluginGraphicsStyle;
#define KQ_PLUGIN_GET_GRAPHICS_STYLE "TULOGetGraphicsFontStyle"
#define KQ_PLUGIN_SET_GRAPHICS_STYLE "TULOSetGraphicsStyle"
typedef void (*KQPluginGraphicsStyleFunction)(void* graphics, KQPluginGraphicsStyle* style);
/* A Picture's pixels, locked while described. */
typedef struct KQPluginPictureDescription {
  int32_t kind;  /* KQ_PLUGIN_PICTURE_PIXMAP, or 0: none */
  void* handle;  /* the GdkPixmap */
  int32_t width;
  int32_t height;
  int32_t depth;
  uint8_t transparent;
} KQPluginPictureDescription;
#define KQ_PLUGIN_PICTURE_PIXMAP 6
#define KQ_PLUGIN_LOCK_PICTURE_DESCRIPTION "lockPictureDescription"
typedef void (*KQPluginLockPictureDescriptionFunction)(void* picture, KQPluginPictureDescription* description);
/* As lockPictureDescription for the kind wanted; false, nothing locked, for
   another kind or a picture without pixels. */
#define KQ_PLUGIN_LOCK_PICTURE_DESCRIPTION_OF_KIND "TULOLockPictureDescription"
typedef bool (*KQPluginLockPictureDescriptionOfKindFunction)(void* picture, KQPluginPictureDescription* description,
                                                             int32_t kind);
#define KQ_PLUGIN_UNLOCK_PICTURE_DESCRIPTION "unlockPictureDescription"
/* Nothing to clear: pictures keep no cache apart from their pixels. */
#define KQ_PLUGIN_PICTURE_CLEAR_CACHE "TULOPictureClearCache"
typedef void (*KQPluginPictureFunction)(void* picture);
/* The picture's mask (new reference), made on first use when create is true. */
#define KQ_PLUGIN_GET_PICTURE_MASK "TULOGetPictureMask"
typedef void* (*KQPluginGetPictureMaskFunction)(void* picture, bool create);
/* Draws the picture scaled into destination, in the Graphics' coordinates. */
#define KQ_PLUGIN_DRAW_PICTURE_PRIMITIVE "TULODrawPicturePrimitive"
typedef void (*KQPluginDrawPicturePrimitiveFunction)(void* graphics, void* picture, const KQPluginRect* destination,
                                                     bool transparent);
/* A new Picture (new reference) of width x height pixels copied from bytes,
   rows rowBytes apart, format 0 for 32-bit xRGB, 1 for 24-bit RGB; nil when
   the sizes or format are out of range. */
#define KQ_PLUGIN_BUILD_PICTURE_FROM_BUFFER "TULOBuildPictureFromBuffer"
typedef void* (*KQPluginBuildPictureFromBufferFunction)(int32_t width, int32_t height, int32_t format,
                                                        const uint8_t* bytes, int32_t rowBytes);
/* A new Picture (new reference) of a GdkPixmap (world) or of a description;
   own: the Picture takes over the pixmap. */
#define KQ_PLUGIN_BUILD_PICTURE_FROM_GWORLD "TULOBuildPictureFromGWorld"
#define KQ_PLUGIN_BUILD_PICTURE_FROM_DESCRIPTION "TULOBuildPictureFromPictureDescription"
typedef void* (*KQPluginBuildPictureFunction)(void* source, bool own);

/* --- Run-time functions plug-ins often need (declared in kqrt.h too) ------- */
/* Raises the exception (an object of RuntimeException or a subclass) to the
   application; returns to the plug-in, which returns at once: the handler
   around the application's call runs when the plug-in function returns. The
   exception stays the plug-in's: unlock it after the raise. */
#define KQ_PLUGIN_RAISE_EXCEPTION "RuntimeRaiseException"
typedef void (*KQPluginRaiseExceptionFunction)(void* exception);
/* The class of that name (a KQPluginString; lent) or nil. */
#define KQ_PLUGIN_LOOKUP_CLASS "RuntimeLookupClass"
typedef void* (*KQPluginLookupClassFunction)(KQPluginString* name);
/* A new array (new reference) of dimensions dimensions, each's upper bound
   following (-1: empty), of one element type (KQ_PLUGIN_ARRAY_...). */
#define KQ_PLUGIN_CREATE_ARRAY "CreateArray"
typedef void* (*KQPluginCreateArrayFunction)(int32_t dimensions, int32_t elementType, ...);
#define KQ_PLUGIN_ARRAY_INTEGER 0
#define KQ_PLUGIN_ARRAY_SINGLE 1
#define KQ_PLUGIN_ARRAY_DOUBLE 2
#define KQ_PLUGIN_ARRAY_STRING 3
#define KQ_PLUGIN_ARRAY_OBJECT 4
#define KQ_PLUGIN_ARRAY_BOOLEAN 16
/* An array as the run-time lays it out: a one-dimensional array's elements
   lie in elements[0 .. upperBounds[0]], each of its type's width (a String's
   and an Object's a reference the array holds). */
typedef struct KQPluginArray {
  uint32_t header[6];
  void* methods;
  void* elements; /* nil while empty */
  int32_t dimensions;
  int32_t unused9[2];
  int32_t upperBounds[1];
} KQPluginArray;
/* Drawing in a draw callback, in the control's own coordinates (0, 0 its
   top left). A colour is 0xRRGGBB; the parameter word of the accessors is 0. */
#define KQ_PLUGIN_GRAPHICS_FORE_COLOR_SETTER "graphicsForeColorSetter"
typedef void (*KQPluginGraphicsColorSetterFunction)(void* graphics, int32_t parameter, uint32_t color);
#define KQ_PLUGIN_GRAPHICS_FILL_RECT "RuntimeGraphicsFillRect"
#define KQ_PLUGIN_GRAPHICS_DRAW_RECT "RuntimeGraphicsDrawRect"
#define KQ_PLUGIN_GRAPHICS_FILL_OVAL "RuntimeGraphicsFillOval"
#define KQ_PLUGIN_GRAPHICS_DRAW_OVAL "RuntimeGraphicsDrawOval"
#define KQ_PLUGIN_GRAPHICS_CLEAR_RECT "RuntimeGraphicsClearRect"
typedef void (*KQPluginGraphicsRectFunction)(void* graphics, int32_t x, int32_t y, int32_t width, int32_t height);
#define KQ_PLUGIN_GRAPHICS_DRAW_LINE "RuntimeGraphicsDrawLine"
typedef void (*KQPluginGraphicsLineFunction)(void* graphics, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
/* Text at x, y (the baseline); wrapWidth 0: no wrapping. */
#define KQ_PLUGIN_GRAPHICS_DRAW_STRING "RuntimeGraphicsDrawString"
typedef void (*KQPluginGraphicsDrawStringFunction)(void* graphics, KQPluginString* text, int32_t x, int32_t y,
                                                   int32_t wrapWidth);

#ifdef __cplusplus
}
#endif

#endif /* KQPLUGIN_H */
