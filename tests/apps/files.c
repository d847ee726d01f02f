/* A desktop application that works on the folder it is given to open, as a
   user's program would, printing each step. The environment variable KQ_MODE
   picks the run:
     (unset)  the main road: folders, binary and text streams, copy, move,
              rename and delete of awkward names, dates, permissions, owner,
              file type, a SaveInfo kept in the folder, special folders,
              volumes and a temporary item
     follow   finds the file again through the kept SaveInfo, after the
              folder was moved
     locked   run by a user who may not write: a read-only file is Locked and
              refuses CreateTextFile, and so does a read-only folder
     kernel   reads what the kernel makes as it is read, as a monitoring tool
              would: files of /sys and /proc, whose reported sizes are not
              what they hold, and character devices
     endless  reads sources that never end, a device and the pipe KQ_PIPE
              names, whose writer goes on: each read fails with the reason
              and the application goes on
     limit    lowers its own file-size limit to 1 MiB and writes 2 MiB through
              a binary and a text stream: each write past the limit fails
              with the reason, and the application goes on
     seasons  reads the dates of a file from summer and one from winter, and
              dates each anew at 12:00 on a day of its season
     utf16    writes the lines "a", "" and "b" in UTF-16 and reads them back,
              then reads the files the script made in UTF-16LE and in
              big-endian UTF-16 with a byte-order mark */
#include "appsupport.h"

char* LibcGetenv(const char* name) KQ_LIBRARY_FUNCTION("libc.so.6", "getenv");
int LibcStrcmp(const char* a, const char* b) KQ_LIBRARY_FUNCTION("libc.so.6", "strcmp");
int LibcSetrlimit(int resource, const uint32_t* limits) KQ_LIBRARY_FUNCTION("libc.so.6", "setrlimit");

enum { kOpenDocument = 4 };

/* Seconds from 1904, where the language's dates count from, to 1970. */
#define kSecondsFrom1904To1970 2082844800.0

static const char kDataName[] = "data $1;x.bin";
static const char kTextName[] = "it's \"text\".txt";
static const char kSaveInfoName[] = "saveinfo";

static void AppOpenDocument(KQObject* app, KQObject* folder);
static void MainRoad(KQObject* folder);
static void Follow(KQObject* folder);
static void Locked(KQObject* folder);
static void KernelFiles(void);
static void EndlessSources(void);
static void PastTheFileSizeLimit(KQObject* folder);
static void Seasons(KQObject* folder);
static void UTF16Lines(KQObject* folder);

void dateFieldSetter(KQObject* date, int32_t index, int32_t value);
KQString* dateSQLDateTimeGetter(KQObject* date, int32_t param);
KQObject* EncodingsGetFromCode(uint32_t code);
KQString* StringConvertEncoding(KQString* text, KQObject* encoding);

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  KQClass* app = NewAppClass(KQ_APPLICATION_EVENT_COUNT);
  app->events[kOpenDocument].handler = (void*)AppOpenDocument;
  KQObject* instance = RuntimeNewObject(app);
  RuntimeRegisterAppObject(instance);
  RuntimeUnlockObject(instance);
  RuntimeRun();
  Say("exit %d", RuntimeExit());
}

static int Mode(const char* name) {
  const char* mode = LibcGetenv("KQ_MODE");
  return mode ? LibcStrcmp(mode, name) == 0 : name[0] == 0;
}

static void AppOpenDocument(KQObject* app, KQObject* folder) {
  (void)app;
  if (Mode("")) MainRoad(folder);
  if (Mode("follow")) Follow(folder);
  if (Mode("locked")) Locked(folder);
  if (Mode("kernel")) KernelFiles();
  if (Mode("endless")) EndlessSources();
  if (Mode("limit")) PastTheFileSizeLimit(folder);
  if (Mode("seasons")) Seasons(folder);
  if (Mode("utf16")) UTF16Lines(folder);
}

/* Prints the format with one string, which is given back. */
static void SayString(const char* format, KQString* s) {
  LibcPrintf(format, StringToCString(s));
  LibcPrintf("\n");
  LibcFflush(0);
  RuntimeUnlockString(s);
}

static void ReleaseBoth(KQObject* first, KQObject* second) {
  RuntimeUnlockObject(first);
  RuntimeUnlockObject(second);
}

static KQObject* Child(KQObject* folder, const char* name) {
  KQString* text = StringFromCString(name);
  KQObject* child = FolderChild(folder, text);
  RuntimeUnlockString(text);
  return child;
}

static void SetDelimiter(KQObject* stream, const char* delimiter) {
  KQString* text = delimiter[0] ? StringFromCString(delimiter) : 0;
  stringSetter(stream, KQ_TEXT_OUTPUT_STREAM_DELIMITER_FIELD, text);
  RuntimeUnlockString(text);
}

static void WriteLine(KQObject* stream, const char* line) {
  KQString* text = StringFromCString(line);
  TextOutputStreamWriteLine(stream, text);
  RuntimeUnlockString(text);
}

static void ListFolder(KQObject* folder) {
  SayString("folder %s", fileNameGetter(folder, 0));
  Say("directory %d", fileDirectoryGetter(folder, 0));
  Say("%d items", fileCountGetter(folder, 0));
}

static void MakeFolder(KQObject* folder) {
  KQObject* made = Child(folder, "new folder");
  Say("created 'new folder': %d", FolderItemCreateAsFolder(made));
  Say("it is a directory: %d", fileDirectoryGetter(made, 0));
  RuntimeUnlockObject(made);
}

/* The same long in both byte orders, then a short, a double and a PString
   little-endian. */
static void WriteBinary(KQObject* folder) {
  KQObject* file = Child(folder, kDataName);
  KQObject* stream = FolderItemCreateBinaryFile(file, 0);
  BinaryStreamWriteLong(stream, 0x01020304);
  boolSetter(stream, KQ_BINARY_STREAM_LITTLE_ENDIAN_FIELD, 1);
  BinaryStreamWriteLong(stream, 0x01020304);
  BinaryStreamWriteShort(stream, 0x0506);
  BinaryStreamWriteDouble(stream, 1.5);
  KQString* hi = StringFromCString("hi");
  BinaryStreamWritePString(stream, hi);
  RuntimeUnlockString(hi);
  BinaryStreamClose(stream);
  RuntimeUnlockObject(stream);
  Say("wrote %d bytes", (int)fileSizeGetter(file, 0));
  RuntimeUnlockObject(file);
}

static void ReadBinary(KQObject* folder) {
  KQObject* file = Child(folder, kDataName);
  KQObject* stream = FolderItemOpenBinaryFile(file, 0);
  Say("big-endian long %d", BinaryStreamReadLong(stream));
  boolSetter(stream, KQ_BINARY_STREAM_LITTLE_ENDIAN_FIELD, 1);
  Say("little-endian long %d", BinaryStreamReadLong(stream));
  Say("short %d", BinaryStreamReadShort(stream));
  LibcPrintf("double %g\n", BinaryStreamReadDouble(stream));
  SayString("pstring %s", BinaryStreamReadPString(stream, 0));
  Say("EOF %d", BinaryStreamEOF(stream));
  BinaryStreamClose(stream);
  ReleaseBoth(stream, file);
}

/* Three lines ended by CR, by the default line feed and by CRLF. */
static void WriteText(KQObject* folder) {
  KQObject* file = Child(folder, kTextName);
  KQObject* stream = FolderItemCreateTextFile(file);
  const char* const lines[][2] = {{"one", "\r"}, {"two", ""}, {"three", "\r\n"}};
  for (uint32_t i = 0; i < sizeof lines / sizeof lines[0]; ++i) {
    SetDelimiter(stream, lines[i][1]);
    WriteLine(stream, lines[i][0]);
  }
  TextOutputStreamClose(stream);
  ReleaseBoth(stream, file);
}

static void ReadText(KQObject* folder) {
  KQObject* file = Child(folder, kTextName);
  KQObject* stream = FolderItemOpenTextFile(file);
  while (!TextInputStreamEOF(stream)) SayString("line [%s]", TextInputStreamReadLine(stream, 0));
  TextInputStreamClose(stream);
  ReleaseBoth(stream, file);
}

/* Copies the text file to a name with a semicolon and a dollar, moves the
   copy into the new folder under a name with a backtick, renames it to a name
   with an ampersand and deletes it. */
static void CopyMoveRenameDelete(KQObject* folder) {
  KQObject* source = Child(folder, kTextName);
  KQObject* copy = Child(folder, "copy $(touch stray); of $HOME.txt");
  Say("copied: %d", FolderItemCopyFileTo(source, copy));
  Say("copy has %d bytes", (int)fileSizeGetter(copy, 0));
  KQObject* subfolder = Child(folder, "new folder");
  KQObject* moved = Child(subfolder, "moved `touch stray`.txt");
  Say("moved: %d", FolderItemMoveFileTo(copy, moved));
  Say("copy still there: %d", fileExistsGetter(copy, 0));
  Say("moved one there: %d", fileExistsGetter(moved, 0));
  KQString* newName = StringFromCString("renamed & done.txt");
  fileNameSetter(moved, 0, newName);
  RuntimeUnlockString(newName);
  SayString("renamed to %s", fileNameGetter(moved, 0));
  KQObject* renamed = Child(subfolder, "renamed & done.txt");
  Say("renamed one there: %d", fileExistsGetter(renamed, 0));
  FolderItemDelete(renamed);
  Say("deleted, error %d", FolderItemGetLastError(renamed, 0));
  Say("renamed one there: %d", fileExistsGetter(renamed, 0));
  Say("new folder holds %d items", fileCountGetter(subfolder, 0));
  KQObject* all[] = {source, copy, subfolder, moved, renamed};
  for (uint32_t i = 0; i < sizeof all / sizeof all[0]; ++i) RuntimeUnlockObject(all[i]);
}

/* "old notes.txt" is the script's, with its date, permissions and owner. */
static void Attributes(KQObject* folder) {
  KQObject* notes = Child(folder, "old notes.txt");
  KQObject* data = Child(folder, kDataName);
  KQObject* modified = folderGetModified(notes, 0);
  LibcPrintf("modified %.0f local seconds after 1970\n", dateTotalSecondsGetter(modified, 0) - kSecondsFrom1904To1970);
  folderSetModified(data, 0, modified);
  RuntimeUnlockObject(modified);
  Say("permissions %o", FolderItemGetPermissions(notes));
  FolderItemSetPermissionsInteger(data, 0600);
  Say("data permissions now %o", FolderItemGetPermissions(data));
  SayString("owner %s", FolderItemOwnerGetter(notes, 0));
  SayString("group %s", FolderItemGroupGetter(notes, 0));
  KQString* name = StringFromCString("Notes");
  KQString* creator = StringFromCString("kqrt");
  KQString* type = StringFromCString("TEXT");
  KQString* extensions = StringFromCString(".txt;.text");
  RuntimeRegisterFileType(name, creator, type, extensions);
  KQString* parts[] = {name, creator, type, extensions};
  for (uint32_t i = 0; i < sizeof parts / sizeof parts[0]; ++i) RuntimeUnlockString(parts[i]);
  SayString("type %s", fileTypeGetter(notes, 0));
  RuntimeUnlockObject(data);
  RuntimeUnlockObject(notes);
}

/* The data file's SaveInfo relative to the folder, kept in the folder. */
static void KeepSaveInfo(KQObject* folder) {
  KQObject* data = Child(folder, kDataName);
  KQString* info = FolderItemGetSaveInfo(data, folder, 0);
  KQObject* keep = Child(folder, kSaveInfoName);
  KQObject* stream = FolderItemCreateBinaryFile(keep, 0);
  BinaryStreamWrite(stream, info);
  BinaryStreamClose(stream);
  RuntimeUnlockObject(stream);
  Say("kept the SaveInfo: %d", fileSizeGetter(keep, 0) > 6);
  RuntimeUnlockObject(keep);
  RuntimeUnlockString(info);
  RuntimeUnlockObject(data);
}

static void SpecialFolders(void) {
  KQObject* module = systemGetSpecialFoldersClass();
  KQObject* home = GetSpecialFolder(module, 1041);
  SayString("home %s", fileAbsolutePathGetter(home, 0));
  KQObject* temporary = getTemporaryItemsFolder();
  SayString("temporary items %s", fileAbsolutePathGetter(temporary, 0));
  Say("some volume: %d", getVolumeCount() >= 1);
  KQObject* first = getVolume(0);
  Say("first volume is a directory: %d", fileDirectoryGetter(first, 0));
  KQObject* all[] = {module, home, temporary, first};
  for (uint32_t i = 0; i < sizeof all / sizeof all[0]; ++i) RuntimeUnlockObject(all[i]);
}

/* The item stays for the script to find gone after the run. */
static void TemporaryItem(void) {
  KQObject* item = getTemporaryFolderItem();
  SayString("temporary item %s", fileAbsolutePathGetter(item, 0));
  Say("it exists: %d", fileExistsGetter(item, 0));
  RuntimeUnlockObject(item);
}

static void MainRoad(KQObject* folder) {
  ListFolder(folder);
  MakeFolder(folder);
  WriteBinary(folder);
  ReadBinary(folder);
  WriteText(folder);
  ReadText(folder);
  CopyMoveRenameDelete(folder);
  Attributes(folder);
  KeepSaveInfo(folder);
  SpecialFolders();
  TemporaryItem();
}

static void Follow(KQObject* folder) {
  KQObject* keep = Child(folder, kSaveInfoName);
  KQObject* stream = FolderItemOpenBinaryFile(keep, 0);
  KQString* info = BinaryStreamRead(stream, (int32_t)BinaryStreamGetLength(stream, 0), 0);
  BinaryStreamClose(stream);
  RuntimeUnlockObject(stream);
  KQObject* found = FolderItemGetRelative(folder, info);
  RuntimeUnlockString(info);
  SayString("found %s", fileNameGetter(found, 0));
  KQObject* parent = folderParentGetter(found, 0);
  SayString("in %s", fileNameGetter(parent, 0));
  Say("it exists: %d", fileExistsGetter(found, 0));
  KQObject* data = FolderItemOpenBinaryFile(found, 0);
  Say("its first long %d", BinaryStreamReadLong(data));
  BinaryStreamClose(data);
  KQObject* all[] = {data, parent, found, keep};
  for (uint32_t i = 0; i < sizeof all / sizeof all[0]; ++i) RuntimeUnlockObject(all[i]);
}

static void TryCreating(KQObject* folder, const char* name) {
  KQObject* item = Child(folder, name);
  Say("locked %d", fileLockedGetter(item, 0));
  Say("writeable %d", FolderItemIsCurrentlyWriteable(item, 0));
  KQObject* text = FolderItemCreateTextFile(item);
  Say("CreateTextFile refused: %d", text == 0);
  Say("LastErrorCode %d", FolderItemGetLastError(item, 0));
  /* A file open for writing is locked: the text stream lets go first. */
  if (text) TextOutputStreamClose(text);
  KQObject* binary = FolderItemCreateBinaryFile(item, 0);
  Say("CreateBinaryFile refused: %d", binary == 0);
  RuntimeUnlockObject(binary);
  RuntimeUnlockObject(text);
  RuntimeUnlockObject(item);
}

static void Locked(KQObject* folder) {
  LibcPrintf("read-only file\n");
  TryCreating(folder, "read-only.txt");
  LibcPrintf("new file in a read-only folder\n");
  KQObject* closed = Child(folder, "closed");
  TryCreating(closed, "new.txt");
  RuntimeUnlockObject(closed);
  LibcPrintf("file open to everyone\n");
  TryCreating(folder, "open.txt");
}

static KQObject* ItemAt(const char* path) {
  KQString* text = StringFromCString(path);
  KQObject* item = RuntimeGetFolderItem(text, 0);
  RuntimeUnlockString(text);
  return item;
}

/* Reads lines until EOF, giving up past a bound that the few lines of these
   files never reach. */
static void CountLines(const char* path) {
  enum { kBound = 100000 };
  KQObject* item = ItemAt(path);
  KQObject* stream = FolderItemOpenTextFile(item);
  int lines = 0, empty = 0;
  Say("EOF before reading %d", TextInputStreamEOF(stream));
  while (!TextInputStreamEOF(stream) && lines < kBound) {
    KQString* line = TextInputStreamReadLine(stream, 0);
    lines += 1;
    empty += StringLen(line) == 0;
    RuntimeUnlockString(line);
  }
  LibcPrintf("%s: %s lines, %s empty\n", path, lines > 0 && lines < kBound ? "some" : lines ? "endless" : "no",
             empty ? "some" : "none");
  TextInputStreamClose(stream);
  ReleaseBoth(stream, item);
}

static void ReadAll(const char* path, const char* start) {
  KQObject* item = ItemAt(path);
  KQObject* stream = FolderItemOpenTextFile(item);
  KQString* all = TextInputStreamReadAll(stream, 0);
  const char* text = all ? StringToCString(all) : "";
  int starts = 1;
  for (int i = 0; start[i]; ++i) starts = starts && text[i] == start[i];
  LibcPrintf("%s: ReadAll starts with %s: %d\n", path, start, starts);
  Say("EOF after ReadAll %d", TextInputStreamEOF(stream));
  RuntimeUnlockString(all);
  TextInputStreamClose(stream);
  ReleaseBoth(stream, item);
}

static void ReadBytes(const char* path, int count) {
  KQObject* item = ItemAt(path);
  KQObject* stream = FolderItemOpenBinaryFile(item, 0);
  KQString* bytes = BinaryStreamRead(stream, count, 0);
  LibcPrintf("%s: %d bytes asked, %d read\n", path, count, bytes ? StringLen(bytes) : 0);
  Say("EOF after the read %d", BinaryStreamEOF(stream));
  RuntimeUnlockString(bytes);
  BinaryStreamClose(stream);
  ReleaseBoth(stream, item);
}

static void KernelFiles(void) {
  CountLines("/sys/devices/system/cpu/online");
  ReadAll("/sys/devices/system/cpu/online", "0");
  CountLines("/proc/self/status");
  ReadAll("/proc/self/status", "Name:");
  ReadBytes("/dev/urandom", 16);
  ReadBytes("/dev/zero", 100);
}

/* The stream's LastErrorCode is read after the read it tells of. */
static void SayFailedRead(const char* path, const char* read, KQString* text, KQObject* stream,
                          int32_t (*lastError)(KQObject*)) {
  LibcPrintf("%s: %s gave %d bytes, LastErrorCode %d\n", path, read, StringLen(text), lastError(stream));
  LibcFflush(0);
  RuntimeUnlockString(text);
}

/* After the failed reads, the stream still reads what comes. */
static void ReadTextEndlessly(const char* path, int lines) {
  KQObject* item = ItemAt(path);
  KQObject* stream = FolderItemOpenTextFile(item);
  SayFailedRead(path, "ReadAll", TextInputStreamReadAll(stream, 0), stream, TextInputStreamLastErrorGetter);
  SayFailedRead(path, "Read of 2^31-1", TextInputStreamRead(stream, 0x7FFFFFFF, 0), stream,
                TextInputStreamLastErrorGetter);
  if (lines) {
    SayString("then ReadLine gives %s", TextInputStreamReadLine(stream, 0));
  } else {
    SayFailedRead(path, "ReadLine", TextInputStreamReadLine(stream, 0), stream, TextInputStreamLastErrorGetter);
  }
  TextInputStreamClose(stream);
  ReleaseBoth(stream, item);
}

static void ReadBinaryEndlessly(const char* path) {
  KQObject* item = ItemAt(path);
  KQObject* stream = FolderItemOpenBinaryFile(item, 0);
  SayFailedRead(path, "binary Read of 2^31-1", BinaryStreamRead(stream, 0x7FFFFFFF, 0), stream,
                BinaryStreamLastErrorGetter);
  KQString* bytes = BinaryStreamRead(stream, 3, 0);
  Say("then Read of 3 gives %d bytes", StringLen(bytes));
  RuntimeUnlockString(bytes);
  BinaryStreamClose(stream);
  ReleaseBoth(stream, item);
}

static void EndlessSources(void) {
  ReadTextEndlessly("/dev/zero", 0);
  ReadBinaryEndlessly("/dev/zero");
  ReadTextEndlessly(LibcGetenv("KQ_PIPE"), 1);
}

enum { kFileSizeLimit = 1, kLimitBytes = 1 << 20, kChunkBytes = 1 << 16 };

/* 2 MiB in chunks of 64 KiB through the stream's Write, then Close; the
   stream's LastErrorCode after the writes and after the close. */
static void WritePastTheLimit(KQObject* folder, const char* name, int binary) {
  static char chunk[kChunkBytes + 1];
  for (int i = 0; i < kChunkBytes; ++i) chunk[i] = (char)('a' + i % 26);
  KQString* text = StringFromCString(chunk);
  KQObject* file = Child(folder, name);
  KQObject* stream = binary ? FolderItemCreateBinaryFile(file, 0) : FolderItemCreateTextFile(file);
  for (int written = 0; written < 2 * kLimitBytes; written += kChunkBytes) {
    if (binary) {
      BinaryStreamWrite(stream, text);
    } else {
      TextOutputStreamWrite(stream, text);
    }
  }
  int32_t (*lastError)(KQObject*) = binary ? BinaryStreamLastErrorGetter : TextOutputStreamLastErrorGetter;
  LibcPrintf("%s: LastErrorCode %d after the writes", name, lastError(stream));
  if (binary) {
    BinaryStreamClose(stream);
  } else {
    TextOutputStreamClose(stream);
  }
  LibcPrintf(", %d after Close\n", lastError(stream));
  LibcFflush(0);
  RuntimeUnlockString(text);
  ReleaseBoth(stream, file);
}

static void PastTheFileSizeLimit(KQObject* folder) {
  const uint32_t limits[2] = {kLimitBytes, kLimitBytes};
  Say("file-size limit lowered: %d", LibcSetrlimit(kFileSizeLimit, limits) == 0);
  WritePastTheLimit(folder, "saved.bin", 1);
  WritePastTheLimit(folder, "saved.txt", 0);
  Say("went on", 0);
}

/* Called by AppCatch with the exception it caught. */
void AppCaught(KQObject* exception) {
  SayString("caught %s", RuntimeLockString(RuntimeClassOf(exception)->name));
  RuntimeUnhandledException(exception);
  RuntimeUnlockObject(exception);
}

/* Prints the file's modification date, then sets it to 12:00:00 on the day. */
static void RedateAtNoon(KQObject* folder, const char* name, int month, int day) {
  KQObject* file = Child(folder, name);
  KQObject* modified = folderGetModified(file, 0);
  LibcPrintf("%s modified ", name);
  SayString("%s", dateSQLDateTimeGetter(modified, 0));
  const int32_t fields[] = {2024, month, day, 12, 0, 0};
  for (int32_t field = 0; field < 6; ++field) dateFieldSetter(modified, field, fields[field]);
  folderSetModified(file, 0, modified);
  ReleaseBoth(modified, file);
}

static void Seasons(KQObject* folder) {
  RedateAtNoon(folder, "summer.txt", 7, 15);
  RedateAtNoon(folder, "winter.txt", 1, 15);
}

enum { kEncodingUTF16 = 0x100, kEncodingUTF16LE = 0x14000100, kEncodingUTF8 = 0x08000100 };

static void ReadLines(KQObject* folder, const char* name, uint32_t code) {
  KQObject* file = Child(folder, name);
  KQObject* stream = FolderItemOpenTextFile(file);
  KQObject* encoding = EncodingsGetFromCode(code);
  KQObject* utf8 = EncodingsGetFromCode(kEncodingUTF8);
  LibcPrintf("%s:", name);
  while (!TextInputStreamEOF(stream)) {
    KQString* line = TextInputStreamReadLine(stream, encoding);
    KQString* text = StringConvertEncoding(line, utf8);
    LibcPrintf(" [%s]", StringToCString(text));
    RuntimeUnlockString(text);
    RuntimeUnlockString(line);
  }
  LibcPrintf("\n");
  LibcFflush(0);
  TextInputStreamClose(stream);
  ReleaseBoth(stream, file);
  ReleaseBoth(encoding, utf8);
}

static void UTF16Lines(KQObject* folder) {
  KQObject* file = Child(folder, "written.txt");
  KQObject* stream = FolderItemCreateTextFile(file);
  KQObject* utf16 = EncodingsGetFromCode(kEncodingUTF16);
  const char* const lines[] = {"a", "", "b"};
  for (uint32_t i = 0; i < sizeof lines / sizeof lines[0]; ++i) {
    KQString* text = lines[i][0] ? StringFromCString(lines[i]) : 0;
    KQString* line = StringConvertEncoding(text, utf16);
    TextOutputStreamWriteLine(stream, line);
    RuntimeUnlockString(line);
    RuntimeUnlockString(text);
  }
  TextOutputStreamClose(stream);
  ReleaseBoth(stream, file);
  RuntimeUnlockObject(utf16);
  ReadLines(folder, "written.txt", kEncodingUTF16);
  ReadLines(folder, "little.txt", kEncodingUTF16LE);
  ReadLines(folder, "big with mark.txt", kEncodingUTF16);
}
