// Start-up of the GTK side: the system font from the "gtk-font-name" setting,
// the key snooper and the theme colours; and placing pane widgets in their
// window.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <dlfcn.h>

#include "kernel/exceptions/ExceptionFrameBridge.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/platform/SharedLibraryPosix.h"
#include "ui/GTKHelpers.h"
#include "ui/GTKHelpersKeys.h"
#include "ui/GtkSymbolLookupHiding.h"
#include "ui/Window.h"

namespace kq {

namespace {

constexpr int32_t kFallbackFontSize = 10;

TULOstring gSystemFontName = nullptr;
int32_t gDefaultFontSize = kFallbackFontSize;

void SetSystemFontName(const char* name, size_t length) {
  if (length == 0) {
    name = "Sans";
    length = 4;
  }
  StringAssignBytes(&gSystemFontName, name, static_cast<uint32_t>(length));
}

}  // namespace

void ParseSystemFontSetting(const char* setting) {
  const char* text = setting ? setting : "";
  const char* nameEnd = std::strchr(text, ' ');
  const size_t nameLength = nameEnd ? static_cast<size_t>(nameEnd - text) : std::strlen(text);
  SetSystemFontName(text, nameLength);
  const int32_t size = nameEnd ? std::atoi(nameEnd + 1) : 0;
  gDefaultFontSize = size ? size : kFallbackFontSize;
}

TULOstring SystemFontName() {
  if (!gSystemFontName) SetSystemFontName("", 0);
  return gSystemFontName;
}

int32_t DefaultFontSize() { return gDefaultFontSize; }

void GTKHelperInitialize() {
  GtkSettings* settings = gtk_settings_get_default();
  gchar* fontName = nullptr;
  if (settings) g_object_get(settings, "gtk-font-name", &fontName, nullptr);
  ParseSystemFontSetting(fontName);
  g_free(fontName);
  gtk_key_snooper_install(BridgedCallback<&KeySnooper>, nullptr);
  if (settings) CaptureThemeColors(gtk_rc_get_style_by_paths(settings, "GtkWidget", "GtkWidget", GTK_TYPE_WIDGET));
}

namespace {

// Names that GtkSymbolLookup answers nil for, as an older GTK+ would.
std::vector<std::string>& HiddenSymbols() {
  static std::vector<std::string> hidden;
  return hidden;
}

bool IsHidden(const char* symbol) {
  const std::vector<std::string>& hidden = HiddenSymbols();
  return std::find(hidden.begin(), hidden.end(), symbol) != hidden.end();
}

uint32_t gHiddenSymbolsGeneration = 0;

}  // namespace

void GtkSymbolLookupHide(const char* symbol) {
  HiddenSymbols().emplace_back(symbol);
  ++gHiddenSymbolsGeneration;
}

void GtkSymbolLookupReveal(const char* symbol) {
  std::vector<std::string>& hidden = HiddenSymbols();
  auto found = std::find(hidden.begin(), hidden.end(), symbol);
  if (found == hidden.end()) return;
  hidden.erase(found);
  ++gHiddenSymbolsGeneration;
}

uint32_t GtkSymbolLookupGeneration() { return gHiddenSymbolsGeneration; }

void* GtkSymbolLookup(int32_t library, const char* symbol) {
  if (IsHidden(symbol)) return nullptr;
  static void* handles[2] = {nullptr, nullptr};
  static const char* const kNames[2] = {"libgtk-x11-2.0.so", "libgdk-x11-2.0.so"};
  if (library != 0 && library != 1) return nullptr;
  if (!handles[library]) handles[library] = LoadSharedLibrary(kNames[library]);
  return handles[library] ? dlsym(handles[library], symbol) : nullptr;
}

namespace {

void SizeToPane(SubPane* pane) {
  gtk_widget_set_size_request(pane->mWidget, pane->mWidth < 0 ? 0 : pane->mWidth,
                              pane->mHeight < 0 ? 0 : pane->mHeight);
}

}  // namespace

void PanePutInWindow(SubPane* pane, bool show) {
  Window* window = PaneGetWindow(pane);
  if (!window) {
    ReportFailure("../Common/Linux/GTKHelpers", 640, "window", "No window?  Blasphemy!");
    return;
  }
  gtk_fixed_put(window->GetContentFixed(), pane->mWidget, pane->mBounds.left, pane->mBounds.top);
  SizeToPane(pane);
  if (show) gtk_widget_show(pane->mWidget);
}

// Only a widget that sits in its window's GtkFixed moves; the window's own
// content does not.
void PaneMoveInWindow(SubPane* pane) {
  Window* window = PaneGetWindow(pane);
  if (!window || !pane->mWidget || gtk_widget_get_parent(pane->mWidget) != GTK_WIDGET(window->GetContentFixed())) {
    return;
  }
  gtk_fixed_move(window->GetContentFixed(), pane->mWidget, pane->mBounds.left, pane->mBounds.top);
  SizeToPane(pane);
}

}  // namespace kq
