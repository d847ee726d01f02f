/* Sounds where a user's machine differs from a developer's. KQ_MODE says which:
     silent   there is no sound output: a Play leaves the sound silent, first
              once the output has been sought, then at once, and no dialog
              stops the application, whose Close events all run;
     damaged  files whose headers no decoder can use (a Sun sample rate of
              0xFFFFFFFF or 2,000,000,000, WAV samples of 0 or 65535 bits,
              an empty file):
              each Play leaves its sound silent and Stop returns.
     ending   level.wav, two seconds: says whether IsPlaying turned false
              once the sound had played, and within a bound of seconds
              after.
   The files lie in the current folder; each step prints a line. */
#include "appsupport.h"

KQ_STRING_CONSTANT(title, KQ_ENCODING_ASCII, "Sounds test");

KQObject* FolderItemFromPath(const char* path);
KQObject* FolderItemOpenSound(KQObject* item);
void soundPlay(KQObject* sound);
void soundStop(KQObject* sound);
uint8_t soundIsPlaying(KQObject* sound);
void SoundVolumeSetter(KQObject* sound, int32_t parameter, int32_t volume);

char* LibcGetcwd(char* buffer, uint32_t size) KQ_LIBRARY_FUNCTION("libc.so.6", "getcwd");
char* LibcStrcat(char* to, const char* from) KQ_LIBRARY_FUNCTION("libc.so.6", "strcat");
char* LibcGetenv(const char* name) KQ_LIBRARY_FUNCTION("libc.so.6", "getenv");
int LibcStrcmp(const char* a, const char* b) KQ_LIBRARY_FUNCTION("libc.so.6", "strcmp");

static void WindowOpen(KQObject* window);

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  const MainWindowDesign design = {KQ_STRING(title), 160, 120, 0, (void*)WindowOpen, 0};
  RunMainWindowApplication(&design);
}

/* Passes of 10 ms: ten minutes, far beyond any probe of the audio drivers. */
enum { kPassesBound = 60000 };

static KQObject* SoundInCurrentFolder(const char* name) {
  char path[4096];
  LibcGetcwd(path, sizeof path - 64);
  LibcStrcat(path, "/");
  LibcStrcat(path, name);
  KQObject* file = FolderItemFromPath(path);
  KQObject* sound = FolderItemOpenSound(file);
  RuntimeUnlockObject(file);
  return sound;
}

static void PlayWithoutOutput(void) {
  KQObject* sound = SoundInCurrentFolder("tone.wav");
  soundPlay(sound);
  for (int pass = 0; pass < kPassesBound && soundIsPlaying(sound); ++pass) RuntimeDoEvents(0, 10);
  Say("silent once the output was sought %d", !soundIsPlaying(sound));
  soundPlay(sound);
  Say("silent at once %d", !soundIsPlaying(sound));
  soundStop(sound);
  RuntimeUnlockObject(sound);
}

static void PlayDamaged(const char* name) {
  KQObject* sound = SoundInCurrentFolder(name);
  soundPlay(sound);
  LibcPrintf("%s playing %d\n", name, soundIsPlaying(sound));
  soundStop(sound);
  LibcPrintf("%s stopped %d\n", name, !soundIsPlaying(sound));
  RuntimeUnlockObject(sound);
}

/* kUnset leaves the Volume as it is. */
enum { kUnset = -1000 };

/* level.wav's length, and how long after it IsPlaying may stay true: far
   beyond a watch of the stream, far short of one every 500 ticks. Over the
   null device, which never makes it wait, xine ends a stream after about
   three quarters of its length: a sound counts as played once half its
   length has passed. */
enum { kLevelLengthUs = 2000000, kEndBoundUs = 4000000 };

/* Microseconds from Play until IsPlaying is false. */
static int PlayToTheEnd(int32_t volume) {
  KQObject* sound = SoundInCurrentFolder("level.wav");
  if (volume != kUnset) SoundVolumeSetter(sound, 0, volume);
  const int start = NowUs();
  soundPlay(sound);
  for (int pass = 0; pass < kPassesBound && soundIsPlaying(sound); ++pass) RuntimeDoEvents(0, 10);
  const int taken = NowUs() - start;
  RuntimeUnlockObject(sound);
  return taken;
}

/* One play at Volume 0, which the sink never hears, has the output found and
   xine's decoder loaded before the sound that is timed. */
static void PlayToItsEnd(void) {
  PlayToTheEnd(0);
  const int taken = PlayToTheEnd(kUnset);
  const int afterTheSound = taken >= kLevelLengthUs / 2, withinTheBound = taken <= kLevelLengthUs + kEndBoundUs;
  LibcPrintf("ended after the sound %d, within the bound %d", afterTheSound, withinTheBound);
  LibcPrintf(afterTheSound && withinTheBound ? "\n" : " (%d ms)\n", taken / 1000);
}

static void WindowOpen(KQObject* window) {
  (void)window;
  const char* mode = LibcGetenv("KQ_MODE");
  if (mode && LibcStrcmp(mode, "silent") == 0) PlayWithoutOutput();
  if (mode && LibcStrcmp(mode, "damaged") == 0) {
    PlayDamaged("rate-0xFFFFFFFF.au");
    PlayDamaged("rate-2000000000.au");
    PlayDamaged("bits-0.wav");
    PlayDamaged("bits-65535.wav");
    PlayDamaged("empty.wav");
  }
  if (mode && LibcStrcmp(mode, "ending") == 0) PlayToItsEnd();
  CloseMainWindow();
}

void AppCaught(KQObject* exception) {
  LibcPrintf("caught %s\n", StringToCString(RuntimeClassOf(exception)->name));
  RuntimeUnlockObject(exception);
}
