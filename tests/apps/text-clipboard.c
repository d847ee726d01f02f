/* Styled text across the clipboard between two windows, each with a styled
   TextArea. Source holds "x bold ital under red big serif café y" with each
   word in its own style; Target holds "<>" with the caret between.
     KQ_MODE=methods  the application selects Source's text between "x " and
                      " y", copies it with the Copy method and pastes it into
                      Target with the Paste method;
     KQ_MODE=keys     the same by the user's keys, played by the test
                      (prints "ready" when both windows are open);
     KQ_MODE=paste    only Target opens and pastes what another program put
                      on the clipboard.
   When Target's text first changes, the application prints its runs, one
   line each: "run [text] b BOLD i ITALIC u UNDERLINE font NAME size SIZE
   color RRGGBB", and quits. */
#include "appsupport.h"

KQ_STRING_CONSTANT(sourceTitle, KQ_ENCODING_ASCII, "Source");
KQ_STRING_CONSTANT(targetTitle, KQ_ENCODING_ASCII, "Target");
KQ_STRING_CONSTANT(sourceWindowName, KQ_ENCODING_ASCII, "SourceWindow");
KQ_STRING_CONSTANT(targetWindowName, KQ_ENCODING_ASCII, "TargetWindow");
KQ_STRING_CONSTANT(areaName, KQ_ENCODING_ASCII, "Area");
KQ_STRING_CONSTANT(targetAreaName, KQ_ENCODING_ASCII, "TargetArea");
KQ_STRING_CONSTANT(sourceText, KQ_ENCODING_UTF8, "x bold ital under red big serif caf\xc3\xa9 y");
KQ_STRING_CONSTANT(targetText, KQ_ENCODING_ASCII, "<>");
KQ_STRING_CONSTANT(serifFont, KQ_ENCODING_ASCII, "Serif");

enum { kAreaWidth = 320, kAreaHeight = 80 };

static KQClass* gTextArea;
static KQClass* gTargetArea;
static KQClass* gSourceWindow;
static KQClass* gTargetWindow;
static KQObject* gSource;
static KQObject* gTarget;
static KQObject* gSourceArea;
static KQObject* gTargetField;
static int gReported;

static void DeclareClasses(void);
static void AppOpen(KQObject* app);

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  DeclareClasses();
  RunApplicationOpening(AppOpen);
}

static KQObject* NewArea(KQObject* window, KQClass* c, KQString* name, KQString* text) {
  KQObject* area = NewControl(window, c, name, 10, 10, kAreaWidth, kAreaHeight);
  editMultiLineSetter(area, 0, 1);
  boolSetter(area, KQ_EDIT_STYLED_FIELD, 1);
  editBackColorSetter(area, 0, 0xFFFFFF);
  editTextSetter(area, 0, text);
  Add(window, name, area);
  return area;
}

static void Select(KQObject* area, int start, int length) {
  editSelStartSetter(area, 0, start);
  editSelLengthSetter(area, 0, length);
}

static void SourceLayout(KQObject* window) {
  windowTitleSetter(window, 0, KQ_STRING(sourceTitle));
  WindowMove(window, 40, 40, kAreaWidth + 20, kAreaHeight + 20);
  WindowVisibleSetter(window, 0, 1);
}

static void TargetLayout(KQObject* window) {
  windowTitleSetter(window, 0, KQ_STRING(targetTitle));
  WindowMove(window, 40, 220, kAreaWidth + 20, kAreaHeight + 20);
  WindowVisibleSetter(window, 0, 1);
}

static void SourceControls(KQObject* window) {
  gSourceArea = NewArea(window, gTextArea, KQ_STRING(areaName), KQ_STRING(sourceText));
}

/* Each word of "x bold ital under red big serif café y" in its own style,
   once the window is open. */
static void StyleSource(KQObject* area) {
  Select(area, 2, 4);
  editSelBoldSetter(area, 0, 1);
  Select(area, 7, 4);
  editSelItalicSetter(area, 0, 1);
  Select(area, 12, 5);
  editSelUnderlineSetter(area, 0, 1);
  Select(area, 18, 3);
  editSelTextColorSetter(area, 0, 0xFF0000);
  Select(area, 22, 3);
  editSelTextSizeSetter(area, 0, 24);
  Select(area, 26, 5);
  editSelTextFontSetter(area, 0, KQ_STRING(serifFont));
  Select(area, 32, 4);
  editSelBoldSetter(area, 0, 1);
  editSelItalicSetter(area, 0, 1);
  editSelTextColorSetter(area, 0, 0x0000FF);
}

static void TargetControls(KQObject* window) {
  gTargetField = NewArea(window, gTargetArea, KQ_STRING(targetAreaName), KQ_STRING(targetText));
}

typedef struct CharacterStyle {
  int bold, italic, underline, size;
  uint32_t color;
  char font[64];
} CharacterStyle;

static void StyleAt(KQObject* area, int position, CharacterStyle* style) {
  Select(area, position, 1);
  style->bold = editSelBoldGetter(area, 0) != 0;
  style->italic = editSelItalicGetter(area, 0) != 0;
  style->underline = editSelUnderlineGetter(area, 0) != 0;
  style->size = (int)editSelTextSizeGetter(area, 0);
  style->color = editSelTextColorGetter(area, 0);
  KQString* font = editSelTextFontGetter(area, 0);
  LibcSnprintf(style->font, sizeof style->font, "%s", font ? StringToCString(font) : "");
  RuntimeUnlockString(font);
}

static int SameStyle(const CharacterStyle* a, const CharacterStyle* b) {
  return a->bold == b->bold && a->italic == b->italic && a->underline == b->underline && a->size == b->size &&
         a->color == b->color && LibcStrcmp(a->font, b->font) == 0;
}

static void PrintRun(const char* text, const CharacterStyle* style) {
  LibcPrintf("run [%s] b %d i %d u %d font %s size %d color %06x\n", text, style->bold, style->italic,
             style->underline, style->font, style->size, (unsigned)style->color);
  LibcFflush(0);
}

/* The text of each run of characters in one style, and the style. */
static void PrintRuns(KQObject* area, int count) {
  char text[512];
  int used = 0;
  CharacterStyle run, next;
  for (int i = 0; i < count; ++i) {
    StyleAt(area, i, &next);
    if (i > 0 && !SameStyle(&run, &next)) {
      PrintRun(text, &run);
      used = 0;
    }
    run = next;
    KQString* character = editSelTextGetter(area, 0);
    const char* bytes = character ? StringToCString(character) : "";
    while (*bytes && used < (int)sizeof text - 1) text[used++] = *bytes++;
    text[used] = 0;
    RuntimeUnlockString(character);
  }
  if (count > 0) PrintRun(text, &run);
}

static int CharacterCount(KQString* text) {
  int count = 0;
  for (const char* bytes = text ? StringToCString(text) : ""; *bytes; ++bytes) count += (*bytes & 0xC0) != 0x80;
  return count;
}

static void CloseWindow(KQObject** window) {
  if (!*window) return;
  RuntimeCloseWindow(*window);
  RuntimeUnlockObject(*window);
  *window = 0;
}

static void TargetTextChange(KQObject* area) {
  if (gReported) return;
  KQString* text = editTextGetter(area, 0);
  const int count = CharacterCount(text);
  RuntimeUnlockString(text);
  if (count <= 2) return;
  gReported = 1;
  PrintRuns(area, count);
  CloseWindow(&gSource);
  CloseWindow(&gTarget);
}

static void DeclareClasses(void) {
  KQClass* rect = NewRectControlClass();
  gTextArea = NewTextAreaClass(rect);
  gTargetArea = NewHandlingSubclass(gTextArea, KQ_STRING(targetAreaName), KQ_EDIT_FIELD_TEXT_CHANGE,
                                    (void*)TargetTextChange);
  gSourceWindow = NewWindowSubclass(KQ_STRING(sourceWindowName), (void*)SourceLayout, (void*)SourceControls);
  gTargetWindow = NewWindowSubclass(KQ_STRING(targetWindowName), (void*)TargetLayout, (void*)TargetControls);
}

static void AppOpen(KQObject* app) {
  AppAutoCloseSetter(app, 0, 1);
  if (!ModeIs("paste")) {
    OpenNewWindow(&gSource, gSourceWindow);
    StyleSource(gSourceArea);
  }
  OpenNewWindow(&gTarget, gTargetWindow);
  editSelStartSetter(gTargetField, 0, 1);
  if (ModeIs("keys")) {
    Say("ready", 0);
  } else if (ModeIs("methods")) {
    Select(gSourceArea, 2, 34);
    editCopyToClipboard(gSourceArea);
    editPasteFromClipboard(gTargetField);
  } else {
    editPasteFromClipboard(gTargetField);
  }
}

/* Called by AppCatch with the exception it caught. */
void AppCaught(KQObject* exception) {
  LibcPrintf("caught %s\n", StringToCString(RuntimeClassOf(exception)->name));
  LibcFflush(0);
  RuntimeUnlockObject(exception);
}
