/* The file dialogs as a user meets them: an Open dialog to choose a file and
   a Save dialog to name a new one. The application prints both paths and
   writes the chosen text into the new file. */
#include "appsupport.h"

static void WriteTo(KQObject* file, const char* text);

/* The loader calls the first function of the code: Main comes first. */
void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  KQString* name = StringFromCString("Text");
  KQString* code = StringFromCString("TEXT");
  KQString* extensions = StringFromCString(".txt");
  RuntimeRegisterFileType(name, code, code, extensions);
  LibcPrintf("asking for a file to open\n");
  LibcFflush(0);
  KQObject* opened = RuntimeGetOpenFolderItem(name);
  KQString* openedPath = opened ? fileAbsolutePathGetter(opened, 0) : 0;
  LibcPrintf("opened %s\n", opened ? StringToCString(openedPath) : "nothing");
  LibcFflush(0);
  KQString* suggested = StringFromCString("untitled.txt");
  KQObject* saved = RuntimeGetSaveFolderItem(name, suggested);
  KQString* savedPath = saved ? fileAbsolutePathGetter(saved, 0) : 0;
  LibcPrintf("saving as %s\n", saved ? StringToCString(savedPath) : "nothing");
  LibcFflush(0);
  if (saved) WriteTo(saved, "written after the dialogs");
  RuntimeUnlockString(savedPath);
  RuntimeUnlockObject(saved);
  RuntimeUnlockString(suggested);
  RuntimeUnlockString(openedPath);
  RuntimeUnlockObject(opened);
  RuntimeUnlockString(extensions);
  RuntimeUnlockString(code);
  RuntimeUnlockString(name);
  LibcPrintf("exit %d\n", RuntimeExit());
}

static void WriteTo(KQObject* file, const char* text) {
  KQObject* stream = FolderItemCreateTextFile(file);
  KQString* line = StringFromCString(text);
  TextOutputStreamWriteLine(stream, line);
  TextOutputStreamClose(stream);
  RuntimeUnlockString(line);
  RuntimeUnlockObject(stream);
}
