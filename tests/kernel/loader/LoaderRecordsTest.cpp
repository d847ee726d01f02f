#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kernel/LoaderPayloadImage.h"
#include "kernel/loader/LoaderRecords.h"
#include "kernel/resources/ResourceManager.h"
#include "support/AssertRecorder.h"

namespace kq {
namespace {

using namespace test;

// The entries a call added to the process's resource manager.
class NewResources {
 public:
  NewResources() : mFirst(ResourceManagerCount()) {}
  int32_t Count() const { return ResourceManagerCount() - mFirst; }
  ResourceEntry At(int32_t index) const { return ResourceManagerEntryAt(mFirst + index); }

 private:
  int32_t mFirst;
};

template <typename Record>
std::vector<Record> Planned(const Bytes& block, bool (*plan)(ByteView, std::vector<Record>*, std::string*)) {
  std::vector<Record> records;
  std::string error;
  EXPECT_TRUE(plan(ViewOf(block), &records, &error)) << error;
  return records;
}

TEST(LoaderRecords, ResourcesReachTheManagerWithTheirFileOffsets) {
  // The manager keeps the entries, which point into the block, for the life
  // of the process, as into a loaded payload: the block outlives the test,
  // or a later search by name reads freed memory.
  static const Bytes block = [] {
    Bytes bytes = ResourceRecordBytes(FourCharCode("TEXT"), 300, "hello");
    PutBytes(bytes, ResourceRecordBytes(3, 0, "pict", "Logo"));
    return bytes;
  }();
  NewResources added;
  RegisterResources(Planned(block, &PlanResources), block.data(), 1000);
  ASSERT_EQ(2, added.Count());
  const ResourceEntry typed = added.At(0);
  EXPECT_EQ(FourCharCode("TEXT"), typed.type);
  EXPECT_EQ(300u, typed.id);
  EXPECT_EQ(block.data() + 14, typed.data);
  EXPECT_EQ(5u, typed.size);
  EXPECT_EQ(1000u + 14, typed.fileOffset);
  const ResourceEntry named = added.At(1);
  EXPECT_EQ(3u, named.type);
  EXPECT_STREQ("Logo", named.name);
  EXPECT_EQ(4u, named.size);
  EXPECT_EQ(1000u + 19 + 14, named.fileOffset);
  EXPECT_EQ(0, std::memcmp("pict", named.data, 4));
}

TEST(LoaderRecords, EmptyResourcesBlockRegistersNothing) {
  NewResources added;
  RegisterResources(Planned(Bytes{}, &PlanResources), nullptr, 0);
  EXPECT_EQ(0, added.Count());
}

TEST(LoaderRecords, IconsBecomeTheDefaultIconsInReverseOrder) {
  gtk_init_check(nullptr, nullptr);
  Bytes block = IconOption(1, 1, 0x11);
  PutBytes(block, IconOption(3, 2, 0x22));
  ApplyOptions(Planned(block, &PlanOptions), block.data());
  GList* icons = gtk_window_get_default_icon_list();
  ASSERT_EQ(2u, g_list_length(icons));
  auto* first = GDK_PIXBUF(icons->data);
  auto* second = GDK_PIXBUF(icons->next->data);
  EXPECT_EQ(3, gdk_pixbuf_get_width(first));
  EXPECT_EQ(2, gdk_pixbuf_get_height(first));
  EXPECT_TRUE(gdk_pixbuf_get_has_alpha(first));
  EXPECT_EQ(0x22, gdk_pixbuf_get_pixels(first)[gdk_pixbuf_get_rowstride(first) + 11]);
  EXPECT_EQ(1, gdk_pixbuf_get_width(second));
  EXPECT_EQ(0x11, gdk_pixbuf_get_pixels(second)[3]);
  g_list_free(icons);
}

// What the options gave the process's resource manager, and the reports.
std::string VersionOptionFindings() {
  Bytes block{9};  // unknown kinds are reported and skipped
  PutBytes(block, VersionOption({1, 2, 3, 4, 5, 6}, {"1.2.3", "Demo", "pkg"}));
  NewResources added;
  ApplyOptions(Planned(block, &PlanOptions), block.data());
  std::string findings = std::to_string(Asserts().reports.size()) + " report(s)";
  for (const auto& report : Asserts().reports) findings += " [" + report.condition + "]";
  findings += ", " + std::to_string(added.Count()) + " entry(ies)";
  if (added.Count() != 1) return findings;
  const ResourceEntry version = added.At(0);
  const auto* data = static_cast<const uint8_t*>(version.data);
  return findings + ": " + (version.type == kResourceTypeVersion ? "vers" : "other") + " " +
         std::to_string(version.id) + " at " + std::to_string(data - block.data()) + ", " +
         std::to_string(version.size) + " bytes, file offset " + std::to_string(version.fileOffset);
}

// A process has one version record, and the application reads it once: the
// record is added in a child process, so that it stays out of later suites.
TEST(LoaderRecords, VersionRecordIsTheTypedResourceVersZero) {
  EXPECT_EXIT(
      {
        std::fprintf(stderr, "%s\n", VersionOptionFindings().c_str());
        std::exit(0);
      },
      testing::ExitedWithCode(0), "\n1 report\\(s\\) \\[0\\], 1 entry\\(ies\\): vers 0 at 2, 39 bytes, file offset 0\n");
}

}  // namespace
}  // namespace kq
