/*
 * Builds small message catalogues in memory, installs them beside an application path in a
 * temporary folder and looks strings up through the system module. Lookups happen in a child
 * process that sets LANG and the program arguments first, then reports success by its exit code.
 * The cases cover the choice of folder, both byte orders, lookups without a match and damaged
 * files.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "kernel/application/StartupArguments.h"
#include "lang/SystemModule.h"
#include "support/OwnedString.h"
#include "support/TempFolder.h"

namespace kq::test {
namespace {

using Messages = std::vector<std::pair<std::string, std::string>>;

// Shifts rather than copies memory, so the host's byte order plays no part: 0x950412de becomes DE
// 12 04 95 in little-endian order and 95 04 12 DE in big-endian.
void Put32(std::string* out, uint32_t value, bool bigEndian) {
  for (int i = 0; i < 4; ++i) {
    const int shift = bigEndian ? 24 - 8 * i : 8 * i;
    out->push_back(static_cast<char>((value >> shift) & 0xFF));
  }
}

// A message catalogue in the given byte order, without a hash table.
std::string Catalogue(const Messages& messages, bool bigEndian) {
  const auto count = static_cast<uint32_t>(messages.size());
  // The header is seven 32-bit words, hence 28 bytes, and each table entry is a length and an
  // offset, 8 bytes. With two messages the source table starts at 28, the translation table at 44
  // and the texts at 60.
  const uint32_t sources = 28;
  const uint32_t translations = sources + 8 * count;
  uint32_t textOffset = translations + 8 * count;
  std::string header, tables, texts;
  for (uint32_t value : {0x950412deu, 0u, count, sources, translations, 0u, 0u}) Put32(&header, value, bigEndian);
  // Sources go first, then translations, so the two tables end up one after the other while
  // textOffset runs on through both.
  for (bool translated : {false, true}) {
    for (const auto& [source, translation] : messages) {
      const std::string& text = translated ? translation : source;
      Put32(&tables, static_cast<uint32_t>(text.size()), bigEndian);
      Put32(&tables, textOffset, bigEndian);
      // The terminating zero is left out of the recorded length but counted in the offset: "Hello"
      // at 60 has length 5, so the next text starts at 66.
      texts += text + '\0';
      textOffset += static_cast<uint32_t>(text.size()) + 1;
    }
  }
  return header + tables + texts;
}

// An application file in a folder with "Resources/<locale>/LC_MESSAGES/localizable.mo".
struct Installed {
  // Must stay declared before application, whose initializer reads folder.path.
  TempFolder folder;
  std::string application = folder.path + "/MyApp.exe";

  void AddCatalogue(const std::string& resources, const std::string& locale, const std::string& bytes) {
    std::string path = folder.path + "/" + resources;
    // mkdir makes one level at a time, so the path grows part by part; the empty first part makes
    // the resources folder itself.
    for (const std::string& part : {std::string(), "/" + locale, std::string("/LC_MESSAGES")}) {
      path += part;
      mkdir(path.c_str(), 0700);
    }
    std::ofstream(path + "/localizable.mo", std::ios::binary) << bytes;
  }
};

std::string Localized(const char* name, const char* defaultValue) {
  OwnedString key(MakeString(name));
  OwnedString fallback(MakeString(defaultValue));
  OwnedString result(SystemGetLocalizedString(nullptr, key.s, fallback.s));
  return BytesOf(result.s);
}

// Ends the process with 0 when every lookup gave what was expected.
[[noreturn]] void ExitWithLookups(Installed& installed, const char* language, const Messages& expected) {
  if (language) {
    setenv("LANG", language, 1);
  } else {
    unsetenv("LANG");
  }
  static char* arguments[] = {&installed.application[0], nullptr};
  RuntimeSetArguments(1, arguments);
  bool all = true;
  for (const auto& [name, value] : expected) {
    all = all && Localized(name.c_str(), "fallback") == value;
    // A second lookup with another default tells a real translation from an echoed default: where
    // "fallback" is expected, this one has to give "other".
    all = all && Localized(name.c_str(), "other") == (value == "fallback" ? "other" : value);
  }
  std::_Exit(all ? 0 : 1);
}

// The catalogue is read once per process, so each case runs in a child.
void ExpectLookupsInChild(Installed& installed, const char* language, const Messages& expected) {
  EXPECT_EXIT(ExitWithLookups(installed, language, expected), testing::ExitedWithCode(0), "");
}

const Messages kGerman = {{"Hello", "Hallo"}, {"Quit", "Beenden"}};

// LANG names de_DE.UTF-8 but only de.UTF-8 exists, so the territory is dropped. The key "quit"
// finds "Quit", which shows that case is ignored.
TEST(LocalizedStrings, TerritoryFallsBackToTheLanguageFolder) {
  Installed installed;
  installed.AddCatalogue("Resources", "de.UTF-8", Catalogue(kGerman, false));
  ExpectLookupsInChild(installed, "de_DE.UTF-8", {{"Hello", "Hallo"}, {"quit", "Beenden"}, {"Bye", "fallback"}});
}

// Also covers a resources folder named after the application without ".exe", and a LANG without a
// character set that still finds the UTF-8 folder.
TEST(LocalizedStrings, BothByteOrdersReadAlike) {
  for (bool bigEndian : {false, true}) {
    Installed installed;
    installed.AddCatalogue("MyApp Resources", "fr_FR.UTF-8", Catalogue({{"Hello", "Bonjour"}}, bigEndian));
    ExpectLookupsInChild(installed, "fr_FR", {{"Hello", "Bonjour"}});
  }
}

TEST(LocalizedStrings, WithoutLangOrCatalogueEveryLookupGivesTheDefault) {
  Installed installed;
  installed.AddCatalogue("Resources", "de.UTF-8", Catalogue(kGerman, false));
  ExpectLookupsInChild(installed, nullptr, {{"Hello", "fallback"}});
  ExpectLookupsInChild(installed, "it_IT.UTF-8", {{"Hello", "fallback"}});
}

TEST(LocalizedStrings, DamagedCataloguesAreIgnored) {
  std::string cut = Catalogue(kGerman, true);
  // Forty bytes hold the header and one and a half entries of the source table, with no
  // translation table or texts.
  cut.resize(40);
  std::string wrongMagic = Catalogue(kGerman, false);
  wrongMagic[0] = 'X';
  // The last one is only two bytes long, shorter than the magic number itself.
  for (const std::string& bytes : {cut, wrongMagic, std::string("\x95\x04")}) {
    Installed installed;
    installed.AddCatalogue("Resources", "de.UTF-8", bytes);
    ExpectLookupsInChild(installed, "de.UTF-8", {{"Hello", "fallback"}});
  }
}

}  // namespace
}  // namespace kq::test
