/* A tree of folders and files kept inside one host file. With KQ_MODE=create
   the application makes the volume store.vv in the folder KQ_FOLDER names,
   fills it through folder items and text streams and lists it; with
   KQ_MODE=open it opens the volume again and lists it the same way. With
   KQ_MODE=copy it makes, inside the volume, the folders of KQ_FOLDER's own
   path, copies in.txt and moves out.txt from KQ_FOLDER on disk into the
   innermost one as copy.txt and moved.txt, and lists the volume: the paths
   of these two inside the volume, taken for disk paths, would name files in
   KQ_FOLDER. With KQ_MODE=long it makes, inside the volume, a file and a
   folder of each of two names, of 223 and of 224 bytes, and says what was
   made and why not. A volume that does not open, and a folder that cannot
   list, print their LastErrorCode. */
#include "appsupport.h"

char* LibcGetenv(const char* name) KQ_LIBRARY_FUNCTION("libc.so.6", "getenv");

static void Fill(KQObject* root);
static void List(KQObject* folder, int depth);
static void CopyIn(KQObject* root, KQObject* folder, const char* path);
static void MakeLongNames(KQObject* root);

/* The loader calls the first function of the code: Main comes first. */
void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  KQString* path = StringFromCString(LibcGetenv("KQ_FOLDER"));
  KQObject* folder = RuntimeGetFolderItem(path, 0);
  KQString* hostName = StringFromCString("store.vv");
  KQObject* host = FolderChild(folder, hostName);
  const char* mode = LibcGetenv("KQ_MODE");
  int creating = mode[0] == 'c' && mode[1] == 'r';
  KQObject* volume = creating ? FolderItemCreateVirtualVolume(host) : FolderItemOpenAsVirtualVolume(host);
  if (!volume) {
    LibcPrintf("no volume (%d), error %d\n", creating, FolderItemGetLastError(host, 0));
  } else {
    KQObject* root = VirtVolRootGetter(volume, 0);
    if (creating) Fill(root);
    if (mode[0] == 'c' && mode[1] == 'o') CopyIn(root, folder, LibcGetenv("KQ_FOLDER"));
    if (mode[0] == 'l') MakeLongNames(root);
    VirtVolFlush(volume);
    List(root, 0);
    RuntimeUnlockObject(root);
    RuntimeUnlockObject(volume);
  }
  RuntimeUnlockObject(host);
  RuntimeUnlockString(hostName);
  RuntimeUnlockObject(folder);
  RuntimeUnlockString(path);
  LibcPrintf("exit %d\n", RuntimeExit());
}

static KQObject* ChildNamed(KQObject* folder, const char* name) {
  KQString* s = StringFromCString(name);
  KQObject* child = FolderChild(folder, s);
  RuntimeUnlockString(s);
  return child;
}

static KQObject* NewFolder(KQObject* parent, const char* name) {
  KQObject* folder = ChildNamed(parent, name);
  FolderItemCreateAsFolder(folder);
  return folder;
}

static void WriteLine(KQObject* stream, const char* text) {
  KQString* s = StringFromCString(text);
  TextOutputStreamWriteLine(stream, s);
  RuntimeUnlockString(s);
}

/* The text file with count numbered lines after its first. */
static void NewTextFile(KQObject* folder, const char* name, const char* first, int count) {
  KQObject* file = ChildNamed(folder, name);
  KQObject* stream = FolderItemCreateTextFile(file);
  WriteLine(stream, first);
  char line[32] = "line 000 of a long file";
  for (int i = 1; i <= count; ++i) {
    line[5] = (char)('0' + i / 100);
    line[6] = (char)('0' + i / 10 % 10);
    line[7] = (char)('0' + i % 10);
    WriteLine(stream, line);
  }
  TextOutputStreamClose(stream);
  RuntimeUnlockObject(stream);
  RuntimeUnlockObject(file);
}

/* The long file spans several blocks of the volume. */
static void Fill(KQObject* root) {
  NewTextFile(root, "readme.txt", "Hello from inside the volume", 0);
  KQObject* docs = NewFolder(root, "docs");
  NewTextFile(docs, "long.txt", "A long file", 250);
  KQObject* deep = NewFolder(docs, "deep");
  NewTextFile(deep, "data.txt", "100% of the data", 1);
  RuntimeUnlockObject(deep);
  RuntimeUnlockObject(docs);
}

static void SayText(KQObject* file, int depth) {
  KQObject* stream = FolderItemOpenTextFile(file);
  KQString* text = TextInputStreamReadAll(stream, 0);
  const unsigned char* bytes = (const unsigned char*)StringToCString(text);
  unsigned sum = 0;
  int length = 0;
  for (; bytes && bytes[length]; ++length) sum = sum * 31 + bytes[length];
  LibcPrintf("%*s%d bytes, sum %u\n", 2 * depth, "", length, sum);
  RuntimeUnlockString(text);
  TextInputStreamClose(stream);
  RuntimeUnlockObject(stream);
}

static void CopyIn(KQObject* root, KQObject* folder, const char* path) {
  KQObject* inner = root;
  RuntimeLockObject(inner);
  char name[256];
  for (int at = 0; path[at];) {
    int length = 0;
    while (path[at] == '/') ++at;
    while (path[at] && path[at] != '/' && length < 255) name[length++] = path[at++];
    name[length] = 0;
    if (length == 0) break;
    KQObject* next = NewFolder(inner, name);
    RuntimeUnlockObject(inner);
    inner = next;
  }
  KQObject* in = ChildNamed(folder, "in.txt");
  KQObject* copied = ChildNamed(inner, "copy.txt");
  LibcPrintf("copied %d\n", FolderItemCopyFileTo(in, copied));
  KQObject* out = ChildNamed(folder, "out.txt");
  KQObject* moved = ChildNamed(inner, "moved.txt");
  int movedAway = FolderItemMoveFileTo(out, moved);
  LibcPrintf("moved %d, %d left on disk\n", movedAway, fileExistsGetter(out, 0));
  RuntimeUnlockObject(moved);
  RuntimeUnlockObject(out);
  RuntimeUnlockObject(copied);
  RuntimeUnlockObject(in);
  RuntimeUnlockObject(inner);
}

static void MakeLongNames(KQObject* root) {
  char name[226];
  for (int length = 223; length <= 224; ++length) {
    for (int i = 0; i < length; ++i) name[i] = (char)('a' + i % 26);
    name[length] = 0;
    for (int folder = 0; folder <= 1; ++folder) {
      name[0] = folder ? '1' : '0';
      KQObject* item = ChildNamed(root, name);
      int made = 0;
      if (folder) {
        made = FolderItemCreateAsFolder(item);
      } else {
        KQObject* stream = FolderItemCreateBinaryFile(item, 0);
        made = stream != 0;
        if (stream) BinaryStreamClose(stream);
        RuntimeUnlockObject(stream);
      }
      LibcPrintf("%s of %d bytes: made %d, error %d\n", folder ? "folder" : "file", length, made,
                 FolderItemGetLastError(item, 0));
      RuntimeUnlockObject(item);
    }
  }
}

static void List(KQObject* folder, int depth) {
  int count = fileCountGetter(folder, 0);
  int error = FolderItemGetLastError(folder, 0);
  if (error) LibcPrintf("%*s(error %d)\n", 2 * depth, "", error);
  for (int i = 1; i <= count; ++i) {
    KQObject* item = FolderItemItem(folder, i);
    KQString* name = fileNameGetter(item, 0);
    int isFolder = fileDirectoryGetter(item, 0);
    LibcPrintf("%*s%s%s\n", 2 * depth, "", StringToCString(name), isFolder ? "/" : "");
    LibcFflush(0);
    if (isFolder) {
      List(item, depth + 1);
    } else {
      SayText(item, depth + 1);
    }
    RuntimeUnlockString(name);
    RuntimeUnlockObject(item);
  }
}
