/* Sounds and a movie as an application plays them. It plays its "WAVE"
   resource 128 to the end, then the file "tone.wav" of the current folder
   looping, which still plays after twice its length, until it stops it. Its
   window shows a MoviePlayer with the movie resource 129, played from the
   window's Open; the movie's Stop event closes the window and the
   application ends. Each step prints a line; the test checks the lines and
   that the resource's samples reached the sound sink. */
#include "appsupport.h"

KQ_STRING_CONSTANT(title, KQ_ENCODING_ASCII, "Media test");
KQ_STRING_CONSTANT(moviePlayerName, KQ_ENCODING_ASCII, "MoviePlayer");
KQ_STRING_CONSTANT(clipName, KQ_ENCODING_ASCII, "Clip");

/* The run-time's sound, movie and file functions this application calls. */
KQObject* RuntimeGetSoundFromResourceManager(int32_t id);
KQObject* RuntimeGetMovieFromResource(int16_t id);
KQObject* FolderItemFromPath(const char* path);
KQObject* FolderItemOpenSound(KQObject* item);
void soundPlay(KQObject* sound);
void soundPlayLooping(KQObject* sound);
void soundStop(KQObject* sound);
uint8_t soundIsPlaying(KQObject* sound);
void MediaCreatePane(KQObject* control);
void RuntimeMediaDestructor(KQObject* control);
void mediaMovieSetter(KQObject* control, uint32_t offset, KQObject* movie);
void RuntimeMediaPlay(KQObject* control);

char* LibcGetcwd(char* buffer, uint32_t size) KQ_LIBRARY_FUNCTION("libc.so.6", "getcwd");
char* LibcStrcat(char* to, const char* from) KQ_LIBRARY_FUNCTION("libc.so.6", "strcat");

enum {
  kMoviePlayerSize = 148,
  kMovieField = 140,
  kStopRow = KQ_RECT_CONTROL_EVENT_COUNT + 1,
  kMoviePlayerEventCount = KQ_RECT_CONTROL_EVENT_COUNT + 3,
  /* Passes of 10 ms: a minute, far beyond the sounds' lengths. */
  kPassesBound = 6000,
  /* The looping file lasts 200 ms. */
  kTwiceTheLoop = 40,
};

static KQClass* gClip;
static KQObject* gPlayer;

static void WindowCreateControls(KQObject* window);
static void WindowOpen(KQObject* window);
static void ClipStop(KQObject* player);

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  KQClass* moviePlayer = BuiltInControl(NewRectControlClass(), KQ_STRING(moviePlayerName), kMoviePlayerSize,
                                        kMoviePlayerEventCount, (void*)MediaCreatePane, (void*)RuntimeMediaDestructor);
  gClip = NewClass(moviePlayer, KQ_STRING(clipName), kMoviePlayerSize, 0, kMoviePlayerEventCount);
  gClip->events[kStopRow].handler = (void*)ClipStop;
  const MainWindowDesign design = {KQ_STRING(title), 160, 120, (void*)WindowCreateControls, (void*)WindowOpen, 0};
  RunMainWindowApplication(&design);
}

static void WindowCreateControls(KQObject* window) {
  gPlayer = NewControl(window, gClip, KQ_STRING(clipName), 10, 10, 100, 80);
  KQObject* movie = RuntimeGetMovieFromResource(129);
  mediaMovieSetter(gPlayer, kMovieField, movie);
  RuntimeUnlockObject(movie);
  Add(window, KQ_STRING(clipName), gPlayer);
}

/* Passes of the main loop while the sound plays, at most count. */
static void WhilePlaying(KQObject* sound, int count) {
  for (int pass = 0; pass < count && soundIsPlaying(sound); ++pass) RuntimeDoEvents(0, 10);
}

static void PlayResource(void) {
  KQObject* sound = RuntimeGetSoundFromResourceManager(128);
  soundPlay(sound);
  Say("resource playing %d", soundIsPlaying(sound));
  WhilePlaying(sound, kPassesBound);
  Say("resource ended %d", !soundIsPlaying(sound));
  RuntimeUnlockObject(sound);
}

static KQObject* FileInCurrentFolder(const char* name) {
  char path[4096];
  LibcGetcwd(path, sizeof path - 64);
  LibcStrcat(path, "/");
  LibcStrcat(path, name);
  return FolderItemFromPath(path);
}

static void PlayFileLooping(void) {
  KQObject* file = FileInCurrentFolder("tone.wav");
  KQObject* sound = FolderItemOpenSound(file);
  soundPlayLooping(sound);
  WhilePlaying(sound, kTwiceTheLoop);
  Say("looping %d", soundIsPlaying(sound));
  soundStop(sound);
  Say("stopped %d", !soundIsPlaying(sound));
  RuntimeUnlockObject(sound);
  RuntimeUnlockObject(file);
}

static void WindowOpen(KQObject* window) {
  (void)window;
  PlayResource();
  PlayFileLooping();
  RuntimeMediaPlay(gPlayer);
}

static void ClipStop(KQObject* player) {
  (void)player;
  Say("movie stopped", 0);
  CloseMainWindow();
}

void AppCaught(KQObject* exception) {
  LibcPrintf("caught %s\n", StringToCString(RuntimeClassOf(exception)->name));
  RuntimeUnlockObject(exception);
}
