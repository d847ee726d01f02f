/* A text editor's Open and Save: a window with a styled TextArea opens each
   file that KQ_FILES names (blank-separated, in the folder KQ_FOLDER), prints,
   per file, "NAME opened N" and the area's text as UTF-8 in hex, and saves the
   area to a file of the same name in the folder KQ_SAVED, then closes. */
#include "appsupport.h"

KQ_STRING_CONSTANT(title, KQ_ENCODING_ASCII, "Open test");
KQ_STRING_CONSTANT(areaName, KQ_ENCODING_ASCII, "Document");
KQ_STRING_CONSTANT(keptText, KQ_ENCODING_ASCII, "kept");

static KQClass* gDocument;
static KQObject* gArea;

static void WindowCreateControls(KQObject* window);
static void WindowOpen(KQObject* window);

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  gDocument = NewTextAreaClass(NewRectControlClass());
  const MainWindowDesign design = {KQ_STRING(title), 300, 200, (void*)WindowCreateControls, (void*)WindowOpen, 0};
  RunMainWindowApplication(&design);
}

static void WindowCreateControls(KQObject* window) {
  KQObject* area = NewControl(window, gDocument, KQ_STRING(areaName), 10, 10, 280, 180);
  editMultiLineSetter(area, 0, 1);
  boolSetter(area, KQ_EDIT_STYLED_FIELD, 1);
  gArea = area;
  Add(window, KQ_STRING(areaName), area);
}

static void OpenOne(KQObject* folder, KQObject* savedFolder, const char* name) {
  KQString* s = StringFromCString(name);
  KQObject* file = FolderChild(folder, s);
  KQObject* saved = FolderChild(savedFolder, s);
  editTextSetter(gArea, 0, KQ_STRING(keptText));
  int opened = TextAreaOpenFile(gArea, file);
  KQString* text = editTextGetter(gArea, 0);
  const unsigned char* bytes = text ? (const unsigned char*)StringToCString(text) : 0;
  LibcPrintf("%s opened %d:", name, opened);
  for (int32_t i = 0; text && i < StringLen(text); ++i) LibcPrintf(" %02x", bytes[i]);
  LibcPrintf("\n");
  if (!TextAreaSaveFile(gArea, saved, 0)) LibcPrintf("%s not saved\n", name);
  LibcFflush(0);
  RuntimeUnlockString(text);
  RuntimeUnlockObject(saved);
  RuntimeUnlockObject(file);
  RuntimeUnlockString(s);
}

static void WindowOpen(KQObject* window) {
  (void)window;
  KQString* path = StringFromCString(LibcGetenv("KQ_FOLDER"));
  KQObject* folder = RuntimeGetFolderItem(path, 0);
  KQString* savedPath = StringFromCString(LibcGetenv("KQ_SAVED"));
  KQObject* savedFolder = RuntimeGetFolderItem(savedPath, 0);
  const char* names = LibcGetenv("KQ_FILES");
  char name[128];
  for (int at = 0; names[at];) {
    int length = 0;
    while (names[at] == ' ') ++at;
    while (names[at] && names[at] != ' ' && length < 127) name[length++] = names[at++];
    name[length] = 0;
    if (length) OpenOne(folder, savedFolder, name);
  }
  RuntimeUnlockObject(savedFolder);
  RuntimeUnlockString(savedPath);
  RuntimeUnlockObject(folder);
  RuntimeUnlockString(path);
  CloseMainWindow();
}

/* Called by AppCatch with the exception it caught. */
void AppCaught(KQObject* exception) {
  LibcPrintf("caught %s\n", StringToCString(RuntimeClassOf(exception)->name));
  LibcFflush(0);
  RuntimeUnlockObject(exception);
}
