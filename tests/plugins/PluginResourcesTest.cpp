#include "plugins/PluginResources.h"

#include <gtest/gtest.h>

#include <string>

namespace kq {
namespace {

ResourceEntry Entry(uint32_t type, const std::string& bytes) {
  return {type, {128}, bytes.data(), static_cast<uint32_t>(bytes.size()), 0};
}

PluginResource Read(uint32_t type, const std::string& bytes) {
  return PluginResourceOf(Entry(type, bytes), "/opt/app/");
}

TEST(PluginResources, PathsNameLibrariesOutsideTheApplication) {
  const std::string absolute("/usr/lib/kq/plugin.so\0junk", 26);
  EXPECT_EQ(Read(kResourceTypePluginPath, absolute).kind, PluginResource::kExternal);
  EXPECT_EQ(Read(kResourceTypePluginPath, absolute).path, "/usr/lib/kq/plugin.so");
  EXPECT_EQ(Read(kResourceTypePluginPath, std::string("lib/plugin.so\0", 14)).path, "/opt/app/lib/plugin.so");
  EXPECT_EQ(Read(kResourceTypePluginPath, "unterminated").path, "/opt/app/unterminated");
}

TEST(PluginResources, CarriedLibrariesFollowTheirName) {
  const std::string bytes = std::string("\x09") + "plugin.so" + "\x7f" "ELF";
  const PluginResource resource = Read(kResourceTypePluginLibrary, bytes);
  EXPECT_EQ(resource.kind, PluginResource::kEmbedded);
  EXPECT_EQ(resource.name, "plugin.so");
  EXPECT_EQ(resource.path, "/opt/app/plugin.so");
  EXPECT_EQ(resource.bytes, reinterpret_cast<const uint8_t*>(bytes.data()) + 10);
  EXPECT_EQ(resource.size, 4u);

  const std::string longName = std::string(1, char(200)) + std::string(200, 'n');
  EXPECT_EQ(Read(kResourceTypePluginLibrary, longName).name.size(), 200u);
  EXPECT_EQ(Read(kResourceTypePluginLibrary, longName).size, 0u);
}

TEST(PluginResources, ShortLibraryResourcesAreDamagedAndOthersIgnored) {
  EXPECT_EQ(Read(kResourceTypePluginLibrary, "").kind, PluginResource::kDamaged);
  EXPECT_EQ(Read(kResourceTypePluginLibrary, "\x09plugin").kind, PluginResource::kDamaged);
  EXPECT_EQ(Read(kResourceTypeText, "\x09plugin.so").kind, PluginResource::kNotAPlugin);
  EXPECT_EQ(Read(kResourceKindText, "KQPl").kind, PluginResource::kNotAPlugin);
  ResourceEntry absent = Entry(kResourceTypePluginLibrary, "x");
  absent.data = nullptr;
  EXPECT_EQ(PluginResourceOf(absent, "/opt/app/").kind, PluginResource::kNotAPlugin);
}

}  // namespace
}  // namespace kq
