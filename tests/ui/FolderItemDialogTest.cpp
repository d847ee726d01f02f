/*
 * Drives the file and folder dialogs through a live GTK display, with queued callbacks playing the
 * user. Most tests follow one path: build a dialog object, set its fields, queue the user's steps,
 * then make the modal call, which runs those steps before it returns. The steps must be queued
 * first, since the test has no turn while the dialog is open. A step that returns false is tried
 * again later, which lets it wait until GTK has loaded a folder or taken up a name. Results are
 * compared as absolute paths, and reference counts show who still holds the chosen item.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <sys/stat.h>

#include <cstddef>
#include <string>
#include <vector>

#include "files/FileTypes.h"
#include "files/FolderItem.h"
#include "files/FolderItemExports.h"
#include "kernel/loader/RelocEntry.h"
#include "kernel/objects/FieldAccessors.h"
#include "support/AssertRecorder.h"
#include "support/OwnedString.h"
#include "support/RaisedExceptions.h"
#include "support/TempFolder.h"
#include "ui/FileDialogUser.h"
#include "ui/FolderItemDialog.h"
#include "graphics/GtkSymbolLookupHiding.h"

namespace kq {
namespace {

using test::BytesOf;
using test::FileDialogUser;
using test::MakeString;
using test::OwnedString;
using test::RecordRaises;
using test::TempFolder;

// The generic property setters and getters take a field as its byte offset in the object, so these
// values are valid only for objects laid out as FolderItemDialogObject.
constexpr uint32_t kFilterField = offsetof(FolderItemDialogObject, filter);
constexpr uint32_t kSuggestedNameField = offsetof(FolderItemDialogObject, suggestedFileName);
constexpr uint32_t kInitialDirectoryField = offsetof(FolderItemDialogObject, initialDirectory);

// The path string is held until the bytes have been copied into the std::string, so the result no
// longer depends on the item or on the runtime string.
std::string PathOf(RuntimeObjectHeader* item) {
  OwnedString path(fileAbsolutePathGetter(item, 0));
  return BytesOf(path.s);
}

// Holds one dialog per test together with its scripted user and its folder on disk. Helpers that
// take no dialog work on mDialog, so NewDialog or DialogInFolder has to come first.
class FolderItemDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    // A skip leaves SetUp at once and the test body does not run, but googletest still calls
    // TearDown. It then finds no types registered by this fixture and a null mDialog.
    if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
    Register("Text", ".txt;text");
    // The lists are uneven on purpose of coverage: one extension lacks its dot, others have spaces
    // around them, and both commas and semicolons separate them. The tests below expect "text" to
    // admit a.text and " .html " to give the ending ".html".
    Register("HTML", " .html , .htm;.xhtml");
  }
  void TearDown() override {
    // Registered types belong to the process and not to the fixture, so without this they would
    // still be there for the tests that follow.
    for (const char* name : {"Text", "HTML"}) {
      OwnedString type(MakeString(name));
      RuntimeDeregisterFileType(type.s);
    }
    RuntimeUnlockObject(mDialog);
  }
  // The one code string serves as both code arguments; the tests tell the types apart by name and
  // extensions.
  static void Register(const char* name, const char* extensions) {
    OwnedString typeName(MakeString(name));
    OwnedString code(MakeString("TEXT"));
    OwnedString list(MakeString(extensions));
    RuntimeRegisterFileType(typeName.s, code.s, code.s, list.s);
  }
  RuntimeObjectHeader* NewDialog(ObjectDefinition* definition) {
    // TearDown releases whatever mDialog points to at the end. A second call in the same test
    // would overwrite the first pointer and lose its reference.
    mDialog = ObjectDefinitionNewInstance(definition);
    return mDialog;
  }
  // A dialog of the class that opens in the test's folder.
  RuntimeObjectHeader* DialogInFolder(ObjectDefinition* definition, const char* filter) {
    RuntimeObjectHeader* dialog = NewDialog(definition);
    RuntimeObjectHeader* folder = NewFolderItemForPath(mFolder.path.c_str());
    objSetter(dialog, kInitialDirectoryField, folder);
    // Gives back the reference from creating the folder item. From here the dialog's own reference
    // keeps the folder alive, so this must come after the setter.
    RuntimeUnlockObject(folder);
    OwnedString text(MakeString(filter));
    stringSetter(dialog, kFilterField, text.s);
    return dialog;
  }
  void Suggest(const char* name) {
    OwnedString text(MakeString(name));
    stringSetter(mDialog, kSuggestedNameField, text.s);
  }
  // The path ShowModal gives, "" for nil; its references are checked and given back.
  std::string ShowModal() {
    RuntimeObjectHeader* result = FolderItemDialogShowModal(mDialog);
    EXPECT_TRUE(mUser.Finished()) << "the dialog ended before the user was through";
    // Nil returns before the checks below, which read the item. An empty string cannot be mistaken
    // for a choice, because a chosen item has an absolute path.
    if (!result) return "";
    EXPECT_EQ(result, AsFolderItemDialog(mDialog)->result);
    EXPECT_EQ(2, result->refCount) << "one for the caller, one kept as Result";
    // The path is copied out before the caller's reference is given back; the dialog's Result
    // still holds the item afterwards.
    const std::string path = PathOf(result);
    RuntimeUnlockObject(result);
    return path;
  }
  // In a save dialog: the folder and the typed name, once GTK has them.
  static bool NameIs(GtkWidget* dialog, const std::string& path) {
    // GTK returns a newly allocated string, or null while nothing is chosen yet. Null counts as
    // "not there yet", and g_free accepts it.
    gchar* chosen = gtk_file_chooser_get_filename(FileDialogUser::Chooser(dialog));
    const bool same = chosen && path == chosen;
    g_free(chosen);
    return same;
  }
  // Gives null when no filter has the name. The list nodes belong to the caller and are freed
  // here, but the filters stay with the chooser, so the returned pointer is borrowed and ends with
  // the dialog.
  static GtkFileFilter* FilterNamed(GtkWidget* dialog, const char* name) {
    GtkFileFilter* found = nullptr;
    GSList* filters = gtk_file_chooser_list_filters(FileDialogUser::Chooser(dialog));
    for (GSList* link = filters; link; link = link->next) {
      if (std::string(gtk_file_filter_get_name(GTK_FILE_FILTER(link->data))) == name) {
        found = GTK_FILE_FILTER(link->data);
      }
    }
    g_slist_free(filters);
    return found;
  }

  // TearDown runs before these members are destroyed, so the dialog is released while its folder
  // and its scripted user still exist.
  TempFolder mFolder;
  FileDialogUser mUser;
  RuntimeObjectHeader* mDialog = nullptr;
};

// Asks GTK itself whether the filter accepts a name, without needing such a file on disk.
bool Admits(GtkFileFilter* filter, const char* name) {
  GtkFileFilterInfo info{};
  // GTK skips a filter rule whose needed fields are not flagged here, so a missing flag would make
  // a matching name look refused.
  info.contains = GtkFileFilterFlags(GTK_FILE_FILTER_DISPLAY_NAME | GTK_FILE_FILTER_FILENAME);
  info.display_name = name;
  info.filename = name;
  return gtk_file_filter_filter(filter, &info);
}

TEST_F(FolderItemDialogTest, EachNamedTypeIsAFilterOfItsExtensions) {
  DialogInFolder(OpenDialogClassDefinition(), "Text;Missing;HTML");
  std::vector<std::string> names;
  // The step runs inside ShowModal, while names is still in scope, so capturing it by reference
  // works; the names are compared after the dialog has closed.
  mUser.OnFileDialog([&names](GtkWidget* dialog) {
    GSList* filters = gtk_file_chooser_list_filters(FileDialogUser::Chooser(dialog));
    for (GSList* link = filters; link; link = link->next) {
      auto* filter = GTK_FILE_FILTER(link->data);
      names.emplace_back(gtk_file_filter_get_name(filter));
      // Both names are collected, but only the Text filter has its patterns tried.
      if (names.back() != "Text") continue;
      EXPECT_TRUE(Admits(filter, "a.txt"));
      EXPECT_TRUE(Admits(filter, "a.text"));
      EXPECT_FALSE(Admits(filter, "a.doc"));
      EXPECT_FALSE(Admits(filter, "a.TXT")) << "patterns keep their letter case";
    }
    g_slist_free(filters);
    return FileDialogUser::Respond(dialog, GTK_RESPONSE_CANCEL);
  });
  EXPECT_EQ("", ShowModal());
  EXPECT_EQ(names, (std::vector<std::string>{"Text", "HTML"})) << "the unregistered name is skipped";
  EXPECT_TRUE(AsFolderItemDialog(mDialog)->filterTypes->empty()) << "the list lasts one run";
}

TEST_F(FolderItemDialogTest, PickingAFilterGivesTheNameItsExtension) {
  DialogInFolder(SaveAsDialogClassDefinition(), "Text;HTML");
  Suggest("report.txt");
  const std::string folder = mFolder.path + "/";
  struct Case {
    const char* typed;
    const char* renamed;
  };
  const Case cases[] = {{"report.txt", "report.html"}, {"report", "report.html"}, {".profile", ".profile.html"}};
  mUser.OnFileDialog([&](GtkWidget* dialog) {
    // The folder and the suggested name arrive some time after the dialog opens. Changing filters
    // earlier would test a name that GTK may still replace.
    if (!NameIs(dialog, folder + "report.txt")) return false;
    GtkFileChooser* chooser = FileDialogUser::Chooser(dialog);
    for (const Case& c : cases) {
      // Going back to Text first makes the later switch to HTML a real change in every pass. The
      // name is typed after this switch, so Text cannot alter it: "report.txt" swaps its ending,
      // "report" gains one, and ".profile" becomes ".profile.html" because its leading dot starts
      // no extension.
      gtk_file_chooser_set_filter(chooser, FilterNamed(dialog, "Text"));
      gtk_file_chooser_set_current_name(chooser, c.typed);
      gtk_file_chooser_set_filter(chooser, FilterNamed(dialog, "HTML"));
      EXPECT_TRUE(NameIs(dialog, folder + c.renamed)) << c.typed;
    }
    // The last case left ".profile.html", so this change must yield ".profile.txt". The step ends
    // without a response and leaves the dialog open for the next step, which confirms that name.
    gtk_file_chooser_set_filter(chooser, FilterNamed(dialog, "Text"));
    return true;
  });
  mUser.OnFileDialog([&](GtkWidget* dialog) {
    return NameIs(dialog, folder + ".profile.txt") && FileDialogUser::Respond(dialog, GTK_RESPONSE_OK);
  });
  EXPECT_EQ(folder + ".profile.txt", ShowModal());
}

TEST_F(FolderItemDialogTest, AnExistingNameIsOverwrittenOnlyWhenTheUserSaysYes) {
  DialogInFolder(SaveAsDialogClassDefinition(), "");
  // The percent sign and the line break would show up in the question or the result if the name
  // were used as a format string or had its characters altered.
  const std::string existing = mFolder.Write("100% done\n.txt", "keep");
  Suggest("100% done\n.txt");
  int questions = 0;
  // Builds a question step for a given response. Both steps share the counter and the path by
  // reference, while the response is copied because the parameter is gone when the step runs.
  auto answer = [&questions, &existing](gint response) {
    return [&questions, &existing, response](GtkWidget* question) {
      ++questions;
      EXPECT_EQ("'" + existing + "' already exists.\nOverwrite it?", FileDialogUser::TextOf(question));
      return FileDialogUser::Respond(question, response);
    };
  };
  auto save = [&existing](GtkWidget* dialog) {
    return NameIs(dialog, existing) && FileDialogUser::Respond(dialog, GTK_RESPONSE_OK);
  };
  // The queue follows the expected order: OK, then No, which leads back to the file dialog, then
  // OK again and Yes. If No ended the run, the last two steps would be left over and ShowModal
  // would report it.
  mUser.OnFileDialog(save);
  mUser.OnQuestion(answer(GTK_RESPONSE_NO));
  mUser.OnFileDialog(save);
  mUser.OnQuestion(answer(GTK_RESPONSE_YES));
  EXPECT_EQ(existing, ShowModal());
  EXPECT_EQ(2, questions);
  EXPECT_EQ("keep", test::FileText(existing)) << "the dialog only chooses";
}

TEST_F(FolderItemDialogTest, CancelGivesNilAndClearsTheFormerResult) {
  DialogInFolder(SaveAsDialogClassDefinition(), "");
  Suggest("new.txt");
  const std::string chosen = mFolder.path + "/new.txt";
  mUser.OnFileDialog([&chosen](GtkWidget* dialog) {
    return NameIs(dialog, chosen) && FileDialogUser::Respond(dialog, GTK_RESPONSE_OK);
  });
  // This first run leaves an item in Result, so the later null check proves that the cancelled run
  // cleared it.
  EXPECT_EQ(chosen, ShowModal());
  mUser.OnFileDialog([](GtkWidget* dialog) { return FileDialogUser::Respond(dialog, GTK_RESPONSE_CANCEL); });
  EXPECT_EQ("", ShowModal());
  EXPECT_EQ(nullptr, AsFolderItemDialog(mDialog)->result);
}

// Names are bytes to the file system: one that is no UTF-8 comes back as it is.
TEST_F(FolderItemDialogTest, TheOpenDialogGivesTheChosenFile) {
  DialogInFolder(OpenDialogClassDefinition(), "");
  std::vector<std::string> files;
  // \xE9 is a lone byte that is not valid UTF-8. The hex escape ends at the space; a hex digit
  // right after it would be read as part of the escape.
  for (const char* name : {"notes.txt", "caf\xE9 50%.txt"}) files.push_back(mFolder.Write(name, "x"));
  for (const std::string& file : files) {
    mUser.OnFileDialog([&file](GtkWidget* dialog) {
      // The first visit normally finds another choice, so it picks the file and returns false. A
      // later visit sees the pick in place and confirms it.
      if (NameIs(dialog, file)) return FileDialogUser::Respond(dialog, GTK_RESPONSE_OK);
      FileDialogUser::Pick(dialog, file);
      return false;
    });
    EXPECT_EQ(file, ShowModal()) << file;
  }
}

TEST_F(FolderItemDialogTest, TheFolderDialogGivesTheChosenFolder) {
  DialogInFolder(SelectFolderDialogClassDefinition(), "");
  const std::string folder = mFolder.path + "/inner";
  // An assertion stops the test here, because picking a folder that does not exist could leave the
  // step below waiting for a match.
  ASSERT_EQ(0, mkdir(folder.c_str(), 0700));
  mUser.OnFileDialog([&folder](GtkWidget* dialog) {
    // GTK names the folder without a closing slash, so the comparison uses the bare path; the
    // slash expected below is added on the way to the folder item's path.
    if (NameIs(dialog, folder)) return FileDialogUser::Respond(dialog, GTK_RESPONSE_OK);
    FileDialogUser::Pick(dialog, folder);
    return false;
  });
  EXPECT_EQ(folder + "/", ShowModal()) << "a folder's path ends with a slash";
}

TEST_F(FolderItemDialogTest, ASecondRunRebuildsTheFilters) {
  DialogInFolder(OpenDialogClassDefinition(), "Text");
  std::vector<std::string> seen;
  auto look = [&seen](GtkWidget* dialog) {
    GSList* filters = gtk_file_chooser_list_filters(FileDialogUser::Chooser(dialog));
    std::string names;
    // Joining the names shows order and leftovers at once: a second run that kept the first
    // filters would give "TextHTMLText" instead of "HTMLText".
    for (GSList* link = filters; link; link = link->next) names += gtk_file_filter_get_name(GTK_FILE_FILTER(link->data));
    g_slist_free(filters);
    seen.push_back(names);
    return FileDialogUser::Respond(dialog, GTK_RESPONSE_CANCEL);
  };
  mUser.OnFileDialog(look);
  ShowModal();
  OwnedString html(MakeString("HTML;Text"));
  stringSetter(mDialog, kFilterField, html.s);
  mUser.OnFileDialog(look);
  ShowModal();
  EXPECT_EQ(seen, (std::vector<std::string>{"Text", "HTMLText"}));
}

TEST_F(FolderItemDialogTest, ThePlainDialogClassIsAbstract) {
  NewDialog(FolderItemDialogClassDefinition());
  RecordRaises raises;
  // Calls the function directly, since no user step is queued and the raise is the outcome under
  // test. The recorder has to exist before the call to catch it.
  EXPECT_EQ(nullptr, FolderItemDialogShowModal(mDialog));
  const auto raised = RecordRaises::Take();
  ASSERT_EQ(1u, raised.size());
  EXPECT_EQ("UnsupportedFormatException", raised[0].className);
  EXPECT_EQ("It looks like you're trying to use the abstract FolderItemDialog class instead of a concrete class",
            raised[0].message);
}

TEST_F(FolderItemDialogTest, ShowModalWithinRunsAsShowModal) {
  DialogInFolder(SaveAsDialogClassDefinition(), "");
  Suggest("within.txt");
  const std::string chosen = mFolder.path + "/within.txt";
  mUser.OnFileDialog([&chosen](GtkWidget* dialog) {
    // The null parent passed below must leave the dialog without a transient parent.
    EXPECT_EQ(nullptr, gtk_window_get_transient_for(GTK_WINDOW(dialog)));
    return NameIs(dialog, chosen) && FileDialogUser::Respond(dialog, GTK_RESPONSE_OK);
  });
  RuntimeObjectHeader* result = FolderItemDialogShowWithin(mDialog, nullptr);
  ASSERT_NE(nullptr, result);
  EXPECT_EQ(chosen, PathOf(result));
  RuntimeUnlockObject(result);
}

TEST_F(FolderItemDialogTest, TheKindsStartAsThePropertiesSay) {
  struct Case {
    ObjectDefinition* definition;
    int32_t kind;
  };
  const Case cases[] = {{FolderItemDialogClassDefinition(), kFolderItemDialogAbstract},
                        {OpenDialogClassDefinition(), kFolderItemDialogOpen},
                        {SaveAsDialogClassDefinition(), kFolderItemDialogSave},
                        {SelectFolderDialogClassDefinition(), kFolderItemDialogSelectFolder}};
  for (const Case& c : cases) {
    // These dialogs are local and released in each pass, because mDialog can hold only one for
    // TearDown.
    RuntimeObjectHeader* dialog = ObjectDefinitionNewInstance(c.definition);
    EXPECT_EQ(c.kind, AsFolderItemDialog(dialog)->kind);
    EXPECT_EQ(-1, intGetter(dialog, offsetof(FolderItemDialogObject, top)));
    EXPECT_EQ(-1, intGetter(dialog, offsetof(FolderItemDialogObject, left)));
    RuntimeUnlockObject(dialog);
  }
}

// Without the chooser functions the older file selection asks; a name that
// ends in "/" is a folder, which an open dialog does not give.
TEST_F(FolderItemDialogTest, WithoutTheChooserTheFileSelectionAsks) {
  // The name must be hidden before the dialog looks up its functions, and it stays hidden until
  // the end of the test.
  ScopedGtkSymbolHiding hidden{"gtk_file_chooser_dialog_new"};
  NewDialog(OpenDialogClassDefinition());
  const std::string file = mFolder.Write("plain.txt", "x");
  auto choose = [](const std::string& path) {
    // The path is captured by value: the second call passes a temporary that is gone before
    // ShowModal runs the step.
    return [path](GtkWidget* dialog) {
      EXPECT_TRUE(GTK_IS_FILE_SELECTION(dialog));
      gtk_file_selection_set_filename(GTK_FILE_SELECTION(dialog), path.c_str());
      return FileDialogUser::Respond(dialog, GTK_RESPONSE_OK);
    };
  };
  mUser.OnFileDialog(choose(file));
  EXPECT_EQ(file, ShowModal());
  // The user answers OK here too, so the empty result comes from the path being a folder and not
  // from a cancel.
  mUser.OnFileDialog(choose(mFolder.path + "/"));
  EXPECT_EQ("", ShowModal());
}

TEST_F(FolderItemDialogTest, TheGlobalFunctionsGiveTheirDialogsResult) {
  std::vector<std::string> filters;
  const std::string chosen = mFolder.path + "/saved.txt";
  mUser.OnFileDialog([&](GtkWidget* dialog) {
    // The global function takes a filter and a name but no folder, so the step sets the folder
    // itself and then waits until the full path matches.
    gtk_file_chooser_set_current_folder(FileDialogUser::Chooser(dialog), mFolder.path.c_str());
    if (!NameIs(dialog, chosen)) return false;
    GSList* list = gtk_file_chooser_list_filters(FileDialogUser::Chooser(dialog));
    for (GSList* link = list; link; link = link->next) filters.emplace_back(gtk_file_filter_get_name(GTK_FILE_FILTER(link->data)));
    g_slist_free(list);
    return FileDialogUser::Respond(dialog, GTK_RESPONSE_OK);
  });
  OwnedString filter(MakeString("HTML"));
  OwnedString name(MakeString("saved.txt"));
  RuntimeObjectHeader* result = RuntimeGetSaveFolderItem(filter.s, name.s);
  ASSERT_NE(nullptr, result);
  EXPECT_EQ(chosen, PathOf(result));
  EXPECT_EQ(1, result->refCount) << "the dialog is gone; the caller holds the only reference";
  EXPECT_EQ(filters, std::vector<std::string>{"HTML"});
  RuntimeUnlockObject(result);
  mUser.OnFileDialog([](GtkWidget* dialog) { return FileDialogUser::Respond(dialog, GTK_RESPONSE_CANCEL); });
  EXPECT_EQ(nullptr, RuntimeSelectFolder());
  mUser.OnFileDialog([](GtkWidget* dialog) { return FileDialogUser::Respond(dialog, GTK_RESPONSE_CANCEL); });
  EXPECT_EQ(nullptr, RuntimeGetOpenFolderItem(filter.s));
  // These calls bypass the fixture's ShowModal, so the check that every queued step was used is
  // made once for all three runs.
  EXPECT_TRUE(mUser.Finished());
}

// Without the filter functions the dialog still asks, with no filters, and says why.
TEST_F(FolderItemDialogTest, WithoutTheFilterFunctionsTheDialogHasNoFilters) {
  ScopedGtkSymbolHiding hidden{"gtk_file_filter_new"};
  DialogInFolder(OpenDialogClassDefinition(), "Text");
  // Starts at 1 so that the later 0 can only come from the step having run and counted an empty
  // list.
  guint filters = 1;
  mUser.OnFileDialog([&filters](GtkWidget* dialog) {
    GSList* list = gtk_file_chooser_list_filters(FileDialogUser::Chooser(dialog));
    filters = g_slist_length(list);
    g_slist_free(list);
    return FileDialogUser::Respond(dialog, GTK_RESPONSE_CANCEL);
  });
  EXPECT_EQ("", ShowModal());
  EXPECT_EQ(0u, filters);
  // Exactly one report is expected, and the assertion also guards the index below. The compared
  // text is the failed condition itself, so renaming a function pointer in it changes this string.
  ASSERT_EQ(1u, test::Asserts().reports.size());
  EXPECT_EQ(
      "gtk_file_chooser_add_filter_dyn and gtk_file_filter_new_dyn and gtk_file_filter_set_name_dyn and "
      "gtk_file_filter_add_pattern_dyn",
      test::Asserts().reports[0].condition);
}

// Looks the functions up by the text of their names, so it needs no display and no fixture; a
// missing or misspelt table entry shows up as null.
TEST(FolderItemDialogExportsTest, EveryDialogFunctionIsInTheExportTable) {
  for (const char* name : {"FolderItemDialogInitializer", "OpenDialogInitializer", "SaveAsDialogInitializer",
                           "SelectFolderDialogInitializer", "FolderItemDialogFinalizer", "FolderItemDialogShowModal",
                           "FolderItemDialogShowWithin", "RuntimeGetOpenFolderItem", "RuntimeGetSaveFolderItem",
                           "RuntimeSelectFolder"}) {
    EXPECT_NE(RelocEntryFindFirst(name), nullptr) << name;
  }
}

}  // namespace
}  // namespace kq
