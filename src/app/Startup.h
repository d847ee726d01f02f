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

// The dialog's texts for an exception that nobody handled.
std::string UnhandledExceptionMessage(RuntimeObjectHeader* exception);
std::string UnhandledExceptionExplanation(RuntimeObjectHeader* exception);

// The hook of the exception dispatcher: the application's (or console
// application's) UnhandledException event first; when that does not handle
// it and the application is not quitting already, the dialog and the end.
// True when the exception counts as handled.
bool RuntimeUnhandledExceptionHook(RuntimeObjectHeader* exception);
bool FireUnhandledException(RuntimeObjectHeader* exception);

// Exported.
void RuntimeInit();
void RuntimeInitExternalClasses();
void RuntimeRegisterAppObject(RuntimeObjectHeader* application);
void RuntimeRun();
int32_t RuntimeExit();
void RuntimeSetApplicationPath(TULOstring path);
void UnhandledException(RuntimeObjectHeader* exception);

}  // namespace kq
