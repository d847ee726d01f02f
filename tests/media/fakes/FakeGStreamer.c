/* The GStreamer core calls the run-time binds, over GObject. Elements are made
   for a few factory names (any other name makes none, as GStreamer does for a
   factory it does not have) and carry the real "uri", "volume", "audio-sink"
   and "video-sink" properties; a playbin has a bus with the detailed
   "message" signal. What a test needs to watch goes to a call log, and the
   end of the stream and the video sink's request for a window come when the
   test asks for them (FakeGStreamerControl.h). */
#include <glib-object.h>
#include <pthread.h>
#include <stdint.h>
#include <string.h>

#include "FakeGStreamerControl.h"

/* Stands in for a media library inside a test process, with GObject instances in place of real
   pipelines. The factory call makes an element and remembers the newest playbin, which the
   position setter and the two stream events act on. Property writes, state changes and seeks add
   lines to one process-wide log until a test takes it. An end of stream travels as a "message"
   emission on that playbin's bus, while a window request goes to the bus's sync handler on a
   second thread. Both need a playbin first, and then a signal watch or a handler on its bus. */
enum { kStateNull = 1, kMessageEndOfStream = 1, kMessageElement = 0x8000, kStateChangeSuccess = 1 };

/* The head of a GStreamer 0.10 message, as the run-time reads it. */
typedef struct {
  void* typeInstance;
  int32_t referenceCount;
  uint32_t flags;
  void* reserved;
  void* lock;
  void* condition;
  /* The order and width of the fields fix this offset: 24 with 4-byte pointers, 40 with 8-byte
     ones. A field unused here still has to stay. */
  int32_t type;
  uint64_t timestamp;
  void* source;
  void* structure;
} FakeMessage;

typedef struct {
  const char* name;
} FakeStructure;

typedef int32_t (*SyncHandler)(void* bus, void* message, void* data);

/* ---- the call log ---- */

static GString* gLog;

/* GCC takes no attribute between the parameters and the body of a definition, so the format check
   needs this separate declaration. */
static void LogLine(const char* format, ...) G_GNUC_PRINTF(1, 2);
static void LogLine(const char* format, ...) {
  if (!gLog) gLog = g_string_new("");
  va_list arguments;
  va_start(arguments, format);
  g_string_append_vprintf(gLog, format, arguments);
  va_end(arguments);
  g_string_append_c(gLog, '\n');
}

char* fake_gst_take_log(void) {
  /* The caller gets a copy, so emptying the log leaves it alone, and an unused log still gives a
     string to free. */
  char* log = g_strdup(gLog ? gLog->str : "");
  if (gLog) g_string_truncate(gLog, 0);
  return log;
}

/* ---- the bus ---- */

typedef struct {
  GObject parent;
  int watches;
  SyncHandler syncHandler;
  void* syncData;
} FakeBus;
typedef struct {
  GObjectClass parent;
} FakeBusClass;

G_DEFINE_TYPE(FakeBus, fake_bus, G_TYPE_OBJECT)

static guint gMessageSignal;

static void fake_bus_init(FakeBus* bus) { (void)bus; }

static void fake_bus_class_init(FakeBusClass* c) {
  /* The signal is detailed so that handlers can connect to "message::eos". Its argument is a bare
     pointer: emission neither copies nor references the message. */
  gMessageSignal = g_signal_new("message", G_TYPE_FROM_CLASS(c), G_SIGNAL_RUN_LAST | G_SIGNAL_DETAILED, 0, NULL, NULL,
                                NULL, G_TYPE_NONE, 1, G_TYPE_POINTER);
}

/* ---- elements ---- */

typedef struct {
  GObject parent;
  char* name;
  char* uri;
  double volume;
  GObject* audioSink;
  GObject* videoSink;
  /* Owned. The factory gives a bus to a playbin alone; other elements have NULL here until
     gst_element_set_bus. */
  FakeBus* bus;
  int32_t state;
  int64_t position;
} FakeElement;
typedef struct {
  GObjectClass parent;
} FakeElementClass;

G_DEFINE_TYPE(FakeElement, fake_element, G_TYPE_OBJECT)

enum { kPropertyUri = 1, kPropertyVolume, kPropertyAudioSink, kPropertyVideoSink };

/* Holds no reference, so it does not keep the playbin alive; fake_element_finalize clears it. */
static FakeElement* gLastPipeline;

static const char* NameOf(const GObject* object) { return object ? ((const FakeElement*)object)->name : "nil"; }

/* Setting the sink already held works: the GValue has its own reference, so the unref cannot free
   it. A value without an object leaves the slot NULL. */
static void ReplaceObject(GObject** slot, const GValue* value) {
  if (*slot) g_object_unref(*slot);
  *slot = g_value_dup_object(value);
}

static void fake_element_set_property(GObject* object, guint id, const GValue* value, GParamSpec* param) {
  FakeElement* self = (FakeElement*)object;
  switch (id) {
    case kPropertyUri:
      g_free(self->uri);
      self->uri = g_value_dup_string(value);
      LogLine("%s uri=%s", self->name, self->uri);
      break;
    case kPropertyVolume:
      self->volume = g_value_get_double(value);
      LogLine("%s volume=%g", self->name, self->volume);
      break;
    case kPropertyAudioSink:
      ReplaceObject(&self->audioSink, value);
      LogLine("%s audio-sink=%s", self->name, NameOf(self->audioSink));
      break;
    case kPropertyVideoSink:
      ReplaceObject(&self->videoSink, value);
      LogLine("%s video-sink=%s", self->name, NameOf(self->videoSink));
      break;
    default:
      G_OBJECT_WARN_INVALID_PROPERTY_ID(object, id, param);
  }
}

static void fake_element_get_property(GObject* object, guint id, GValue* value, GParamSpec* param) {
  FakeElement* self = (FakeElement*)object;
  switch (id) {
    case kPropertyUri:
      g_value_set_string(value, self->uri);
      break;
    case kPropertyVolume:
      g_value_set_double(value, self->volume);
      break;
    case kPropertyAudioSink:
      g_value_set_object(value, self->audioSink);
      break;
    case kPropertyVideoSink:
      g_value_set_object(value, self->videoSink);
      break;
    default:
      G_OBJECT_WARN_INVALID_PROPERTY_ID(object, id, param);
  }
}

/* The log line comes before the name is freed, and the parent's finalize comes last because the
   instance ends with it. */
static void fake_element_finalize(GObject* object) {
  FakeElement* self = (FakeElement*)object;
  LogLine("free %s", self->name);
  if (gLastPipeline == self) gLastPipeline = NULL;
  if (self->bus) g_object_unref(self->bus);
  if (self->audioSink) g_object_unref(self->audioSink);
  if (self->videoSink) g_object_unref(self->videoSink);
  g_free(self->uri);
  g_free(self->name);
  G_OBJECT_CLASS(fake_element_parent_class)->finalize(object);
}

static void fake_element_init(FakeElement* self) {
  /* GObject does not apply the default of a property that is not a construct property, so this has
     to match the 1.0 given to the param spec. */
  self->volume = 1.0;
  self->state = kStateNull;
}

static void fake_element_class_init(FakeElementClass* c) {
  GObjectClass* objects = G_OBJECT_CLASS(c);
  /* The accessors go in first, because GObject refuses a readable or writable property on a class
     without them. */
  objects->set_property = fake_element_set_property;
  objects->get_property = fake_element_get_property;
  objects->finalize = fake_element_finalize;
  g_object_class_install_property(objects, kPropertyUri, g_param_spec_string("uri", "", "", NULL, G_PARAM_READWRITE));
  /* GObject turns away a write outside 0 to 10 with a warning before the setter runs, so such a
     write leaves no log line. */
  g_object_class_install_property(objects, kPropertyVolume,
                                  g_param_spec_double("volume", "", "", 0.0, 10.0, 1.0, G_PARAM_READWRITE));
  g_object_class_install_property(objects, kPropertyAudioSink,
                                  g_param_spec_object("audio-sink", "", "", G_TYPE_OBJECT, G_PARAM_READWRITE));
  g_object_class_install_property(objects, kPropertyVideoSink,
                                  g_param_spec_object("video-sink", "", "", G_TYPE_OBJECT, G_PARAM_READWRITE));
}

static const char* StateName(int32_t state) {
  /* Indexed by the state number: 1 gives "NULL", as kStateNull does, and 4 gives "PLAYING"; 5 or
     -1 gives "?". */
  static const char* const names[] = {"VOID", "NULL", "READY", "PAUSED", "PLAYING"};
  return state >= 0 && state <= 4 ? names[state] : "?";
}

/* ---- the calls the run-time binds ---- */

void gst_init(int* argc, char*** argv) {
  (void)argc;
  (void)argv;
}

void* gst_element_factory_make(const char* factory, const char* name) {
  /* "playbin" has to stay first, since index 0 decides which element gets a bus and becomes
     gLastPipeline. */
  static const char* const known[] = {"playbin", "alsasink", "ximagesink", "fakesink"};
  for (size_t i = 0; i < sizeof known / sizeof known[0]; ++i) {
    if (strcmp(factory, known[i]) != 0) continue;
    FakeElement* element = g_object_new(fake_element_get_type(), NULL);
    /* No property is set during construction, so the setters, which log the name, do not run
       before it is there. */
    element->name = g_strdup(name);
    if (i == 0) {
      element->bus = g_object_new(fake_bus_get_type(), NULL);
      gLastPipeline = element;
    }
    LogLine("make %s %s", factory, name);
    return element;
  }
  return NULL;
}

int32_t gst_element_set_state(FakeElement* element, int32_t state) {
  element->state = state;
  LogLine("%s %s", element->name, StateName(state));
  return kStateChangeSuccess;
}

/* A state change takes effect at once, so nothing is ever pending and the timeout has no use.
   Either output may be NULL. */
int32_t gst_element_get_state(FakeElement* element, int32_t* state, int32_t* pending, uint64_t timeout) {
  (void)timeout;
  if (state) *state = element->state;
  if (pending) *pending = 0;
  return kStateChangeSuccess;
}

/* The caller receives a reference of its own and has to release it. */
FakeBus* gst_element_get_bus(FakeElement* element) { return element->bus ? g_object_ref(element->bus) : NULL; }

void gst_element_set_bus(FakeElement* element, FakeBus* bus) {
  if (element->bus) g_object_unref(element->bus);
  element->bus = bus ? g_object_ref(bus) : NULL;
}

/* There is one slot: a later call replaces the handler, and NULL makes fake_gst_prepare_window
   answer -1 again. */
void gst_bus_set_sync_handler(FakeBus* bus, SyncHandler handler, void* data) {
  bus->syncHandler = handler;
  bus->syncData = data;
}

void gst_bus_add_signal_watch(FakeBus* bus) {
  ++bus->watches;
  LogLine("add signal watch");
}

void gst_bus_remove_signal_watch(FakeBus* bus) {
  --bus->watches;
  LogLine("remove signal watch");
}

int32_t gst_element_query_duration(FakeElement* element, int32_t* format, int64_t* duration) {
  (void)element;
  (void)format;
  *duration = 0;
  /* Zero tells the caller that the query failed, so the duration is unknown. */
  return 0;
}

int32_t gst_element_query_position(FakeElement* element, int32_t* format, int64_t* position) {
  (void)format;
  *position = element->position;
  return 1;
}

/* A seek is only logged. The position stays where it was until the test moves it with
   fake_gst_set_position. */
int32_t gst_element_seek(FakeElement* element, double rate, int32_t format, int32_t flags, int32_t startType,
                         int64_t start, int32_t stopType, int64_t stop) {
  LogLine("%s seek %g %d %d %d %lld %d %lld", element->name, rate, format, flags, startType, (long long)start, stopType,
          (long long)stop);
  return 1;
}

void* gst_object_ref(void* object) { return g_object_ref(object); }
void gst_object_unref(void* object) { g_object_unref(object); }

/* Nothing is freed, because the messages live on the stack of the control functions below. A
   window request logs its type as 32768, which is 0x8000. */
void gst_mini_object_unref(FakeMessage* message) {
  LogLine("unref message %d", message->type);
  --message->referenceCount;
}

int32_t gst_structure_has_name(const FakeStructure* structure, const char* name) {
  return strcmp(structure->name, name) == 0;
}

#define UNUSED_CALL(name) \
  int name(void) { return 0; }
UNUSED_CALL(gst_bus_sync_signal_handler)
UNUSED_CALL(gst_bus_poll)
UNUSED_CALL(gst_bus_disable_sync_message_emission)
UNUSED_CALL(gst_bus_enable_sync_message_emission)
UNUSED_CALL(gst_bus_add_watch)
UNUSED_CALL(gst_bin_add)
UNUSED_CALL(gst_element_link)
UNUSED_CALL(gst_element_link_many)

/* ---- what the tests ask for ---- */

void fake_gst_set_position(int64_t nanoseconds) {
  if (gLastPipeline) gLastPipeline->position = nanoseconds;
}

int fake_gst_end_of_stream(void) {
  if (!gLastPipeline || gLastPipeline->bus->watches <= 0) return 0;
  /* This reference keeps the bus alive if a handler lets go of the playbin during the emission. */
  FakeBus* bus = g_object_ref(gLastPipeline->bus);
  FakeMessage message = {.referenceCount = 1, .type = kMessageEndOfStream};
  /* Emission is synchronous, so the message on this stack lasts long enough. Handlers of
     "message::eos" and of plain "message" run; those of another detail do not. */
  g_signal_emit(bus, gMessageSignal, g_quark_from_static_string("eos"), &message);
  g_object_unref(bus);
  return 1;
}

/* Carries the arguments in and the reply out through the single pointer a thread function takes. */
typedef struct {
  FakeBus* bus;
  FakeMessage* message;
  int32_t reply;
} SyncCall;

static void* CallSyncHandler(void* data) {
  SyncCall* call = data;
  call->reply = call->bus->syncHandler(call->bus, call->message, call->bus->syncData);
  return NULL;
}

int32_t fake_gst_prepare_window(void) {
  if (!gLastPipeline || !gLastPipeline->bus->syncHandler) return -1;
  static const FakeStructure request = {"prepare-xwindow-id"};
  FakeMessage message = {.referenceCount = 1, .type = kMessageElement, .structure = (void*)&request};
  SyncCall call = {gLastPipeline->bus, &message, -1};
  pthread_t streaming;
  if (pthread_create(&streaming, NULL, CallSyncHandler, &call) != 0) return -1;
  /* The join keeps the call and its message valid while the handler runs, and makes the reply
     ready to read. */
  pthread_join(streaming, NULL);
  return call.reply;
}
