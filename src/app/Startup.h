// The process's life as the compiled application sees it: the entry points it
// calls in order (RuntimeInit, RuntimeInitExternalClasses, the registration of
// its application object, RuntimeRun, RuntimeExit), and the early
// initialisation that main does before the application is loaded.
#pragma once

#include <cstdint>
#include <string>

#include "kernel/objects/RuntimeObject.h"

namespace kq {

// The default text style, the unhandled-exception hook, the main thread's
// stack from the frame of main, and the socket layer.
void RuntimeEarlyInit(void* mainFrame);

// Lets a debug build start and end through RuntimeInit and RuntimeExit.
void InstallApplicationLifeIntoDebugger();

// Registers every intrinsic class and module built into the run-time.
void RegisterRuntimeClasses();

// The dialog's texts for an exception that nobody handled, on the main thread
// and on an application thread.
std::string UnhandledExceptionMessage(RuntimeObjectHeader* exception);
std::string UnhandledThreadExceptionMessage(RuntimeObjectHeader* exception);
std::string UnhandledExceptionExplanation(RuntimeObjectHeader* exception);

// The stop dialog with the texts, shown modally (on the main thread only), or
// with onStandardError printed there without GTK, as where no display opened.
void ShowUnhandledExceptionReport(const std::string& message, const std::string& explanation, bool onStandardError);

// The hook of the exception dispatcher: the application's (or console
// application's) UnhandledException event first; when that does not handle
// it, on an application thread the report that says the thread ended, and on
// the main thread, unless the application is quitting already, the dialog and
// the end. True when the exception counts as handled.
bool RuntimeUnhandledExceptionHook(RuntimeObjectHeader* exception);
bool FireUnhandledException(RuntimeObjectHeader* exception);

// Exported.
void RuntimeInit();
void RuntimeInitExternalClasses();
void RuntimeRegisterAppObject(RuntimeObjectHeader* application);
void RuntimeRun();
int32_t RuntimeExit();
void RuntimeSetApplicationPath(TULOstring path);
// The dialog and the quitting flag; EndException closes the windows instead.
// Without a desktop application, whose main loop ends at the flag, the
// process ends right after the dialog with its shutdown tasks and status 1.
void UnhandledException(RuntimeObjectHeader* exception);

// The status the process ends with: 1 once an exception that nobody handled
// ended the application, else 0.
int ApplicationEndStatus();

}  // namespace kq
