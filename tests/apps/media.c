/* Sounds and a movie as an application plays them. It plays its "WAVE"
   resource 128 to the end, then the file "tone.wav" of the current folder
   looping, which still plays after twice its length, until it stops it. Its
   window shows a MoviePlayer with the movie resource 129, played from the
   window's Open; the movie's Stop event closes the window and the
   application ends. Each step prints a line; the test checks the lines and
   that the resource's samples reached the sound sink.
   With KQ_MODE=movies it plays no sound: a Timer of 100 ms runs from before
   the window is made, which shows three MoviePlayers of the movie resource,
   all played from the window's Open; the first Stop says whether the main
   loop ever went 5 s without the Timer's Action (the movie lasts 1 s). */
#include "appsupport.h"

KQ_STRING_CONSTANT(title, KQ_ENCODING_ASCII, "Media test");
KQ_STRING_CONSTANT(moviePlayerName, KQ_ENCODING_ASCII, "MoviePlayer");
KQ_STRING_CONSTANT(clipName, KQ_ENCODING_ASCII, "Clip");
KQ_STRING_CONSTANT(tickerName, KQ_ENCODING_ASCII, "Ticker");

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
char* LibcGetenv(const char* name) KQ_LIBRARY_FUNCTION("libc.so.6", "getenv");
int LibcStrcmp(const char* a, const char* b) KQ_LIBRARY_FUNCTION("libc.so.6", "strcmp");
int LibcClockGettime(int clock, int32_t* time) KQ_LIBRARY_FUNCTION("libc.so.6", "clock_gettime");

enum {
  /* Passes of 10 ms: a minute, far beyond the sounds' lengths. */
  kPassesBound = 6000,
  /* The looping file lasts 200 ms. */
  kTwiceTheLoop = 40,
  kClockMonotonic = 1,
  kTickMilliseconds = 100,
  /* Fifty Actions: far beyond a loaded emulator's slowness, far below the
     seconds an audio driver's probe held the window. */
  kLongestPauseMilliseconds = 5000,
  kMoviePlayers = 3,
};

static KQClass* gClip;
static KQObject* gPlayer;
static KQObject* gPlayers[kMoviePlayers];
static KQObject* gTicker;
static int gMoviesMode;
static int gStopped;
static int32_t gLastTick;
static int32_t gLongestPause;

static void WindowCreateControls(KQObject* window);
static void WindowOpen(KQObject* window);
static void ClipStop(KQObject* player);
static void TickerAction(KQObject* ticker);

static int32_t NowMilliseconds(void);

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  const char* mode = LibcGetenv("KQ_MODE");
  gMoviesMode = mode && LibcStrcmp(mode, "movies") == 0;
  if (gMoviesMode) {
    gTicker = RuntimeNewObject(NewTimerSubclass(KQ_STRING(tickerName), TickerAction));
    gLastTick = NowMilliseconds();
    StartTimer(gTicker, kTickMilliseconds, KQ_TIMER_MULTIPLE);
  }
  KQClass* moviePlayer =
      BuiltInControl(NewRectControlClass(), KQ_STRING(moviePlayerName), KQ_MOVIE_PLAYER_SIZE,
                     KQ_MOVIE_PLAYER_EVENT_COUNT, (void*)MediaCreatePane, (void*)RuntimeMediaDestructor);
  gClip = NewHandlingSubclass(moviePlayer, KQ_STRING(clipName), KQ_MOVIE_PLAYER_STOP, (void*)ClipStop);
  const MainWindowDesign design = {KQ_STRING(title), 160, 120, (void*)WindowCreateControls, (void*)WindowOpen, 0};
  RunMainWindowApplication(&design);
}

static KQObject* NewPlayer(KQObject* window, int left, int width, int height) {
  KQObject* player = NewControl(window, gClip, KQ_STRING(clipName), left, 10, width, height);
  KQObject* movie = RuntimeGetMovieFromResource(129);
  mediaMovieSetter(player, KQ_MOVIE_PLAYER_MOVIE_FIELD, movie);
  RuntimeUnlockObject(movie);
  Add(window, KQ_STRING(clipName), player);
  return player;
}

static void WindowCreateControls(KQObject* window) {
  if (!gMoviesMode) {
    gPlayer = NewPlayer(window, 10, 100, 80);
    return;
  }
  for (int i = 0; i < kMoviePlayers; ++i) gPlayers[i] = NewPlayer(window, 5 + 50 * i, 40, 30);
}

static int32_t NowMilliseconds(void) {
  int32_t time[2];
  LibcClockGettime(kClockMonotonic, time);
  return time[0] * 1000 + time[1] / 1000000;
}

static void TickerAction(KQObject* ticker) {
  (void)ticker;
  const int32_t now = NowMilliseconds();
  if (now - gLastTick > gLongestPause) gLongestPause = now - gLastTick;
  gLastTick = now;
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
  if (gMoviesMode) {
    for (int i = 0; i < kMoviePlayers; ++i) RuntimeMediaPlay(gPlayers[i]);
    return;
  }
  PlayResource();
  PlayFileLooping();
  RuntimeMediaPlay(gPlayer);
}

static void ClipStop(KQObject* player) {
  (void)player;
  if (gStopped++) return;
  Say("movie stopped", 0);
  if (gMoviesMode) {
    TickerAction(gTicker);
    Say("the main loop kept running %d", gLongestPause < kLongestPauseMilliseconds);
    timerModeSetter(gTicker, 0, KQ_TIMER_OFF);
    RuntimeUnlockObject(gTicker);
  }
  CloseMainWindow();
}

void AppCaught(KQObject* exception) {
  LibcPrintf("caught %s\n", StringToCString(RuntimeClassOf(exception)->name));
  RuntimeUnlockObject(exception);
}
