// xine's automatic video output tries VDPAU and VA-API before the X11 outputs.
// Without a graphics card, under the emulator and under load, that probe at
// times ends the process inside libva. Tests that open a video output give
// xine a plugin folder without the hardware outputs, so "auto" settles on
// shared-memory X11 as it would on a machine without those drivers.
#pragma once

#include <dirent.h>
#include <dlfcn.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <unistd.h>

#include "media/XineLibrary.h"
#include "support/TempFolder.h"

namespace kq::test {

inline bool IsHardwareVideoPlugin(const std::string& name) {
  for (const char* mark : {"vaapi", "vdpau", "va_display", "xvmc", "xxmc", "opengl", "_gl_", "dxr3"}) {
    if (name.find(mark) != std::string::npos) return true;
  }
  return false;
}

// Links every entry of each version folder of libxine's plugins, but the
// hardware video outputs, into one folder that XINE_PLUGIN_PATH names (read
// with readdir64: a 32-bit readdir fails where inode numbers are large). Call
// after XineLoadLibrary and before the first engine starts.
inline void KeepXineToSoftwareVideo() {
  static std::unique_ptr<TempFolder> folder;
  if (folder) return;
  Dl_info library{};
  if (!gXine.newEngine || !dladdr(reinterpret_cast<void*>(gXine.newEngine), &library) || !library.dli_fname) return;
  std::string plugins = library.dli_fname;
  plugins = plugins.substr(0, plugins.rfind('/') + 1) + "xine/plugins";
  DIR* versions = opendir(plugins.c_str());
  if (!versions) return;
  folder = std::make_unique<TempFolder>();
  while (dirent64* version = readdir64(versions)) {
    if (version->d_name[0] == '.') continue;
    const std::string from = plugins + "/" + version->d_name;
    DIR* entries = opendir(from.c_str());
    if (!entries) continue;
    while (dirent64* entry = readdir64(entries)) {
      if (entry->d_name[0] == '.' || IsHardwareVideoPlugin(entry->d_name)) continue;
      symlink((from + "/" + entry->d_name).c_str(), (folder->path + "/" + entry->d_name).c_str());
    }
    closedir(entries);
  }
  closedir(versions);
  setenv("XINE_PLUGIN_PATH", folder->path.c_str(), 1);
}

}  // namespace kq::test
