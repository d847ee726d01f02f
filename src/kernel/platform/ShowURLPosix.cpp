/*
 * Hands a URL to the first way of opening it that is found: the environment's browser, the GNOME
 * library's function, then a list of known commands. The GNOME function gets the plain UTF-8 text;
 * encoding and the guard against a leading "-" apply only when a browser program is started. The
 * environment and the GNOME function are looked up once per process, the installed commands on
 * each call that gets that far. EscapeCharacters is independent of all this.
 */
#include "kernel/platform/ShowURLPosix.h"

#include <dlfcn.h>
#include <glib.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "kernel/platform/ShellCommandPosix.h"
#include "kernel/platform/SharedLibraryPosix.h"

namespace kq {

namespace {

using GnomeURLShow = gboolean (*)(const char* url, GError** error);

const char* const kKnownBrowsers[] = {"gnome-open", "kde-open", "firefox", "galeon", "konqueror", "mozilla", "opera"};

// Only an absolute path is trusted.
const std::string& BrowserFromEnvironment() {
  // Read on the first call only; a later change of the variable has no effect.
  static const std::string browser = [] {
    const char* value = std::getenv("BROWSER");
    return std::string(value && value[0] == '/' ? value : "");
  }();
  return browser;
}

GnomeURLShow GnomeURLDisplay() {
  static const GnomeURLShow show = [] {
    void* library = LoadSharedLibrary("libgnome-2.so");
    return library ? reinterpret_cast<GnomeURLShow>(dlsym(library, "gnome_url_show")) : nullptr;
  }();
  return show;
}

std::string InstalledBrowser() {
  for (const char* name : kKnownBrowsers) {
    const char* argv[] = {"which", name, nullptr};
    std::string path = RunProgram("which", argv);
    // RunProgram returns error output too, so a message from "which" must not pass for a path. The
    // path still carries its line end, which ShowURL cuts off.
    if (!path.empty() && path[0] == '/') return path;
  }
  return std::string();
}

bool MayStandInURL(unsigned char byte) {
  // "%" passes, so an existing "%20" is not encoded twice. The range test comes first because
  // strchr would also match a zero byte.
  return byte > 0x20 && byte < 0x7F && !std::strchr("\"<>\\^`{|}", byte);
}

// Keeps the URL's structure (":", "/", "?", "%" ...) and encodes only what no URL may hold.
std::string EncodedForURL(const std::string& url) {
  static const char kHexDigits[] = "0123456789ABCDEF";
  std::string encoded;
  // Unsigned, so that the shift and the index stay within 0 to 15: byte 0xE9 gives "%E9".
  for (unsigned char byte : url) {
    if (MayStandInURL(byte)) {
      encoded += static_cast<char>(byte);
    } else {
      encoded += '%';
      encoded += kHexDigits[byte >> 4];
      encoded += kHexDigits[byte & 0xF];
    }
  }
  return encoded;
}

// Browsers take "--" or options in different ways, some run commands given
// as options: a leading "-" is percent-encoded, which means the same in a URL.
std::string NotAnOption(const std::string& url) {
  return !url.empty() && url[0] == '-' ? "%2D" + url.substr(1) : url;
}

std::string UTF8Text(TULOstring s) {
  TULOstring utf8 = StringToUTF8(s);
  std::string text(StringRecordCString(utf8), StringLength(utf8));
  StringRelease(utf8);
  return text;
}

}  // namespace

void ShowURL(TULOstring url, bool encode) {
  std::string text = UTF8Text(url);
  std::string browser = BrowserFromEnvironment();
  if (browser.empty()) {
    GnomeURLShow show = GnomeURLDisplay();
    if (show && show(text.c_str(), nullptr)) return;
    browser = InstalledBrowser();
    if (browser.empty()) return;
  }
  // Without a line end, find gives npos and the whole path is kept.
  browser = browser.substr(0, browser.find('\n'));
  if (encode) text = EncodedForURL(text);
  text = NotAnOption(text);
  const char* argv[] = {browser.c_str(), text.c_str(), nullptr};
  StartProgramNoWait(browser.c_str(), argv);
}

void GlobalShowURL(StringRecord* url) {
  try {
    ShowURL(url, true);
  } catch (...) {
  }
}

TULOstring EscapeCharacters(TULOstring s, const char* characters) {
  TULOstring utf8 = StringToUTF8(s);
  std::string escaped;
  const char* text = StringRecordCString(utf8);
  for (uint32_t i = 0, length = StringLength(utf8); i < length; ++i) {
    // Searching by length keeps a zero byte in the text from matching the terminator of
    // characters. With a quote in characters, a"b becomes a\"b; a backslash is itself escaped only
    // if listed.
    if (std::memchr(characters, text[i], std::strlen(characters))) escaped += '\\';
    escaped += text[i];
  }
  TULOstring result = StringFromBytes(escaped.data(), static_cast<uint32_t>(escaped.size()), StringEncoding(utf8));
  StringRelease(utf8);
  return result;
}

}  // namespace kq
