// The message dialog: an alert with an icon, a message, an explanation below
// it and up to three buttons, shown modally. Compiled code holds it as a
// "MessageDialog" object; MsgBox and the run-time's own messages build one of
// their own on the stack that lives for one call.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

enum MessageDialogIcon : int32_t {
  kMessageDialogNoIcon = -1,
  kMessageDialogNote = 0,
  kMessageDialogCaution = 1,
  kMessageDialogStop = 2,
  kMessageDialogQuestion = 3,
};

// The codes of the three buttons: which one ended a run, which one is the
// default and which one Escape presses.
enum MessageDialogButtonCode : int32_t {
  kMessageDialogNoButton = -1,
  kMessageDialogCancelButton = 0,
  kMessageDialogActionButton = 1,
  kMessageDialogAlternateButton = 2,
};

struct MessageDialogObject {
  RuntimeObjectHeader header;
  uint32_t hidden;
  RuntimeObjectHeader* actionButton;  // owned, one reference each
  RuntimeObjectHeader* cancelButton;
  RuntimeObjectHeader* alternateButton;
  int32_t icon;  // a MessageDialogIcon
  TULOstring title;
  TULOstring message;
  TULOstring explanation;
  uint8_t hasCancelButton;
  uint8_t hasAlternateActionButton;
  uint8_t spareFlag;
  TULOstring actionCaption;  // empty captions show "OK", "Cancel" and "Alternate Action"
  TULOstring cancelCaption;
  TULOstring alternateCaption;
  int32_t defaultButton;    // a MessageDialogButtonCode
  int32_t cancelBehaviour;  // the button Escape presses
  int32_t shownByMsgBox;    // the one-argument MsgBox: a plain GTK alert with its OK button only
  int32_t layoutStyle;      // 1: buttons centred, the window shows the Title
  void* parentPane;         // the pane of the window given to ShowModalWithin, else nil
  uint8_t reserved[612];
};
static_assert(sizeof(MessageDialogObject) == 704 && offsetof(MessageDialogObject, hidden) == 24 &&
                  offsetof(MessageDialogObject, actionButton) == 28 && offsetof(MessageDialogObject, icon) == 40 &&
                  offsetof(MessageDialogObject, title) == 44 && offsetof(MessageDialogObject, explanation) == 52 &&
                  offsetof(MessageDialogObject, hasCancelButton) == 56 &&
                  offsetof(MessageDialogObject, actionCaption) == 60 &&
                  offsetof(MessageDialogObject, defaultButton) == 72 &&
                  offsetof(MessageDialogObject, cancelBehaviour) == 76 &&
                  offsetof(MessageDialogObject, shownByMsgBox) == 80 &&
                  offsetof(MessageDialogObject, layoutStyle) == 84 && offsetof(MessageDialogObject, parentPane) == 88,
              "MessageDialog object");

struct MessageDialogButtonObject {
  RuntimeObjectHeader header;
  uint32_t hidden;
  MessageDialogObject* dialog;  // not counted; cleared when the dialog goes
};
static_assert(sizeof(MessageDialogButtonObject) == 32 && offsetof(MessageDialogButtonObject, dialog) == 28,
              "MessageDialogButton object");

ObjectDefinition* MessageDialogClassDefinition();
ObjectDefinition* MessageDialogButtonClassDefinition();
ObjectDefinition* ActionButtonClassDefinition();
ObjectDefinition* CancelButtonClassDefinition();
ObjectDefinition* AlternateActionButtonClassDefinition();
// Registers "MessageDialogButton", its three role subclasses and "MessageDialog".
void MessageDialogDefinitions();

void MessageDialogConstruct(MessageDialogObject* dialog);
// Shows the dialog modally and answers the code of the button that ended this
// run. Without a display the dialog's text goes to standard error, and that
// counts as the action button, so that nothing waits for a user who cannot answer.
int32_t ShowMessageDialogModal(MessageDialogObject* dialog);
// The dialog's message and explanation on standard error, each line end a
// line feed, counted as the action button. Touches no GTK: a thread that is
// not GTK's may report so.
int32_t ReportMessageDialogOnStandardError(const MessageDialogObject* dialog);
void MessageDialogDestroy(MessageDialogObject* dialog);
// A show gives the buttons without a caption "OK", "Cancel" and "Alternate
// Action", and these stay in the object.
void MessageDialogFillEmptyCaptions(MessageDialogObject* dialog);
// Whether the run shows the button of the code: the action button always.
bool MessageDialogShowsButton(const MessageDialogObject* dialog, int32_t code);

// Exported.
void MessageDialogInitializer(RuntimeObjectHeader* dialog);
void MessageDialogFinalizer(RuntimeObjectHeader* dialog);
bool MDBBooleanGetter(RuntimeObjectHeader* button, int32_t parameter);
void MDBBooleanSetter(RuntimeObjectHeader* button, int32_t parameter, bool value);
TULOstring MDBCaptionGetter(RuntimeObjectHeader* button, int32_t parameter);
void MDBCaptionSetter(RuntimeObjectHeader* button, int32_t parameter, TULOstring caption);
RuntimeObjectHeader* MDButtonGetter(RuntimeObjectHeader* dialog, int32_t parameter);
void MDIconSetter(RuntimeObjectHeader* dialog, uint32_t offset, int32_t value);
RuntimeObjectHeader* MessageDialogShowModal(RuntimeObjectHeader* dialog);
RuntimeObjectHeader* MessageDialogShowModalWithin(RuntimeObjectHeader* dialog, RuntimeObjectHeader* parent);

}  // namespace kq
