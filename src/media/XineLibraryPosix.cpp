#include "media/XineLibrary.h"

#include <climits>
#include <cstdlib>
#include <string>

#include "kernel/platform/SharedLibraryPosix.h"
#include "media/LibraryEntryPointsPosix.h"

namespace kq {

XineFunctions gXine = {};

namespace {

// GLib and GDK thread support stay off: turned on here, a nested main loop run
// from an event handler (DoEvents, a modal dialog) would wait for a GDK lock
// that the main loop never holds.
bool BindXine() {
  void* library = LoadSharedLibrary("libxine");
  if (!library) return false;
  bool all = true;
  all &= BindEntryPoint(library, "xine_close", gXine.close);
  all &= BindEntryPoint(library, "xine_dispose", gXine.dispose);
  all &= BindEntryPoint(library, "xine_config_load", gXine.configLoad);
  all &= BindEntryPoint(library, "xine_event_create_listener_thread", gXine.eventCreateListenerThread);
  all &= BindEntryPoint(library, "xine_event_new_queue", gXine.eventNewQueue);
  all &= BindEntryPoint(library, "xine_event_dispose_queue", gXine.eventDisposeQueue);
  all &= BindEntryPoint(library, "xine_init", gXine.init);
  all &= BindEntryPoint(library, "xine_new", gXine.newEngine);
  all &= BindEntryPoint(library, "xine_open", gXine.open);
  all &= BindEntryPoint(library, "xine_play", gXine.play);
  all &= BindEntryPoint(library, "xine_stop", gXine.stop);
  all &= BindEntryPoint(library, "xine_open_audio_driver", gXine.openAudioDriver);
  // Only the movie player needs video, and it checks for the port itself.
  BindEntryPoint(library, "xine_open_video_driver", gXine.openVideoDriver);
  all &= BindEntryPoint(library, "xine_stream_new", gXine.streamNew);
  all &= BindEntryPoint(library, "xine_exit", gXine.exit);
  all &= BindEntryPoint(library, "xine_close_audio_driver", gXine.closeAudioDriver);
  all &= BindEntryPoint(library, "xine_close_video_driver", gXine.closeVideoDriver);
  all &= BindEntryPoint(library, "xine_get_error", gXine.getError);
  all &= BindEntryPoint(library, "xine_get_status", gXine.getStatus);
  all &= BindEntryPoint(library, "xine_event_get", gXine.eventGet);
  all &= BindEntryPoint(library, "xine_event_wait", gXine.eventWait);
  all &= BindEntryPoint(library, "xine_event_free", gXine.eventFree);
  all &= BindEntryPoint(library, "xine_get_pos_length", gXine.getPosLength);
  all &= BindEntryPoint(library, "xine_get_param", gXine.getParam);
  all &= BindEntryPoint(library, "xine_set_param", gXine.setParam);
  return all;
}

// An unset HOME, or a path too long for the system, leaves the configuration unread.
void LoadUserConfiguration(XineEngine* engine) {
  const char* home = std::getenv("HOME");
  if (!home) return;
  const std::string path = std::string(home) + "/.xine/config";
  if (path.size() >= PATH_MAX) return;
  gXine.configLoad(engine, path.c_str());
}

}  // namespace

bool XineLoadLibrary() {
  static const bool bound = BindXine();
  return bound;
}

XineEngine* XineNewConfiguredEngine() {
  XineEngine* engine = gXine.newEngine();
  if (!engine) return nullptr;
  LoadUserConfiguration(engine);
  gXine.init(engine);
  return engine;
}

}  // namespace kq
