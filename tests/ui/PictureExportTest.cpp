/*
 * Checks how a picture is exported through a save dialog and how the chosen file name decides the
 * format. The plain tests call the name lookup and the nil case directly, with no display. The
 * dialog tests first install a handler that plays the user, then call exportPicture, which puts up
 * the dialog that the handler answers. What counts in the end is the first bytes of the file on
 * disk.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <memory>
#include <string>

#include "files/FolderItemImpUnix.h"
#include "graphics/Picture.h"
#include "kernel/loader/RelocEntry.h"
#include "support/RaisedExceptions.h"
#include "support/TempFolder.h"
#include "ui/FileDialogUser.h"
#include "ui/PictureExport.h"

namespace kq {
namespace {

using test::FileDialogUser;
using test::RecordRaises;
using test::TempFolder;

TEST(PictureExportTest, TheNamesExtensionChoosesTheFormat) {
  struct Case {
    const char* name;
    int32_t format;
  };
  // Upper and lower case are equal, and only the last extension counts, so "shot.bmp.txt" is not a
  // bitmap. Names with another extension or none get 150, the format that ".png" has, and so does
  // ".gif". A name that is nothing but ".bmp" still counts as having that extension.
  const Case cases[] = {
      {"shot.png", 150},  {"shot.JPG", 151},   {"shot.jpeg", 151}, {"Untitled Image.bmp", 350},
      {"shot.tif", 403},  {"shot.TIFF", 403},  {"shot.gif", 150},  {"shot", 150},
      {"shot.bmp.txt", 150}, {".bmp", 350},
  };
  for (const Case& c : cases) EXPECT_EQ(c.format, PictureExportFormatForName(c.name)) << c.name;
}

TEST(PictureExportTest, ANilPictureRaises) {
  // The recorder has to exist before the call that raises.
  RecordRaises raises;
  EXPECT_FALSE(exportPicture(nullptr));
  const auto raised = RecordRaises::Take();
  ASSERT_EQ(1u, raised.size());
  EXPECT_EQ("NilObjectException", raised[0].className);
}

TEST(PictureExportTest, IsInTheExportTable) { EXPECT_NE(RelocEntryFindFirst("exportPicture"), nullptr); }

class PictureExportDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
    // A small picture of 4 by 3 pixels and 32 bits, held by the fixture and unlocked in TearDown.
    mPicture = newPicture(4, 3, 32);
    ASSERT_NE(nullptr, mPicture);
  }
  void TearDown() override { RuntimeUnlockObject(mPicture); }

  // Types the name in the dialog's folder and saves, once the dialog shows what it suggests.
  void SaveAs(const std::string& name) {
    mUser.OnFileDialog([this, name](GtkWidget* dialog) {
      GtkFileChooser* chooser = FileDialogUser::Chooser(dialog);
      EXPECT_STREQ("Export Image As:", gtk_window_get_title(GTK_WINDOW(dialog)));
      gtk_file_chooser_set_current_folder(chooser, mFolder.path.c_str());
      // The answer is a new string that must be freed, and it may be null. The chooser loads a
      // folder in its own time, so the suggested name may not be there at first; the handler then
      // answers false and leaves the dialog open.
      gchar* chosen = gtk_file_chooser_get_filename(chooser);
      const bool suggested = chosen && std::string(chosen) == mFolder.path + "/Untitled Image.bmp";
      g_free(chosen);
      if (!suggested) return false;
      // Takes a bare name; the folder set above supplies the rest of the path.
      gtk_file_chooser_set_current_name(chooser, name.c_str());
      return FileDialogUser::Respond(dialog, GTK_RESPONSE_OK);
    });
  }

  TempFolder mFolder;
  FileDialogUser mUser;
  RuntimeObjectHeader* mPicture = nullptr;
};

TEST_F(PictureExportDialogTest, CancelSavesNothing) {
  // The handler must be in place before exportPicture is called, because that call answers only
  // once the dialog is done.
  mUser.OnFileDialog([](GtkWidget* dialog) { return FileDialogUser::Respond(dialog, GTK_RESPONSE_CANCEL); });
  EXPECT_FALSE(exportPicture(mPicture));
  EXPECT_TRUE(mUser.Finished());
}

// The file holds what the name says: a BMP under ".bmp", a PNG under any
// name without a picture extension.
TEST_F(PictureExportDialogTest, TheChosenFileHoldsTheFormatItsNameSays) {
  // Tries a direct save first, so that a build that cannot write pictures skips the test and does
  // not fail it.
  std::unique_ptr<FolderItemImp> probe(FolderItemImpFromPath(mFolder.path + "/probe.png"));
  if (!probe->SaveAsPicture(mPicture, 150)) GTEST_SKIP() << "folder items do not save pictures in this build";
  struct Case {
    const char* name;
    std::string magic;
  };
  // These are the bytes that BMP, JPEG and PNG files start with. "shot.data" has no picture
  // extension and so must come out as a PNG.
  const Case cases[] = {{"Untitled Image.bmp", "BM"}, {"shot.jpg", "\xFF\xD8"}, {"shot.data", "\x89PNG"}};
  for (const Case& c : cases) {
    SaveAs(c.name);
    EXPECT_TRUE(exportPicture(mPicture)) << c.name;
    EXPECT_EQ(c.magic, test::FileText(mFolder.path + "/" + c.name).substr(0, c.magic.size())) << c.name;
  }
}

}  // namespace
}  // namespace kq
