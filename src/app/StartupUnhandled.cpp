// What happens to an exception that no handler of the application caught.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "controls/MessageDialog.h"
#include "kernel/application/Application.h"
#include "kernel/application/ApplicationState.h"
#include "kernel/application/Console.h"
#include "kernel/application/ShutdownTask.h"
#include "kernel/exceptions/ExceptionClasses.h"
#include "app/Startup.h"
#include "app/UnhandledThreadReport.h"
#include "kernel/strings/StringUTF8Text.h"
#include "kernel/threads/Scheduler.h"
#include "ui/WindowClosing.h"

namespace kq {
namespace {

bool gEndedByUnhandledException = false;

// By name: the class of a definition may have been built before compiled code
// made its own class of that name, and the exception may be of either.
bool IsA(RuntimeObjectHeader* exception, const char* className) {
  const uint32_t length = static_cast<uint32_t>(std::strlen(className));
  const uint8_t* name = reinterpret_cast<const uint8_t*>(className);
  for (RuntimeClass* c = exception ? RuntimeClassOf(exception) : nullptr; c; c = c->super) {
    if (CompareBytesNoCase(StringBytes(&c->name), StringLength(c->name), name, length) == 0) return true;
  }
  return false;
}

std::string ClassNameOf(RuntimeObjectHeader* exception) {
  RuntimeClass* c = exception ? RuntimeClassOf(exception) : nullptr;
  return c ? StringUTF8Text(c->name) : std::string();
}

bool FireApplicationsEvent(RuntimeObjectHeader* exception) {
  if (RuntimeObjectHeader* application = RuntimeApplicationObject()) {
    return ApplicationFireUnhandledException(application, exception);
  }
  // A console application's event has no result: it cannot keep the program going.
  if (RuntimeObjectHeader* console = ConsoleAppObject()) ConsoleFireUnhandledException(console, exception);
  return false;
}

// Every "%1" of the text replaced by the exception's class name.
std::string WithClassName(std::string message, RuntimeObjectHeader* exception) {
  const std::string className = ClassNameOf(exception);
  for (size_t at = message.find("%1"); at != std::string::npos; at = message.find("%1", at + className.size())) {
    message.replace(at, 2, className);
  }
  return message;
}

// Only a desktop application has a main loop that the quitting flag ends; any
// other application's code would run on after the report, so the process ends
// here, with its shutdown tasks.
void EndApplicationWithoutMainLoop() {
  if (RuntimeApplicationObject()) return;
  RunShutdownTasks();
  std::fflush(nullptr);
  std::exit(1);
}

}  // namespace

void ShowUnhandledExceptionReport(const std::string& message, const std::string& explanation, bool onStandardError) {
  MessageDialogObject dialog{};
  MessageDialogConstruct(&dialog);
  dialog.message = StringFromUTF8Text(message);
  dialog.explanation = StringFromUTF8Text(explanation);
  dialog.icon = kMessageDialogStop;
  if (onStandardError) {
    ReportMessageDialogOnStandardError(&dialog);
  } else {
    ShowMessageDialogModal(&dialog);
  }
  MessageDialogDestroy(&dialog);
}

std::string UnhandledExceptionMessage(RuntimeObjectHeader* exception) {
  return WithClassName("An exception of class %1 was not handled.  The application must shut down.", exception);
}

std::string UnhandledThreadExceptionMessage(RuntimeObjectHeader* exception) {
  return WithClassName("An exception of class %1 was not handled.  The thread has ended.", exception);
}

std::string UnhandledExceptionExplanation(RuntimeObjectHeader* exception) {
  std::string explanation;
  if (!IsA(exception, "RuntimeException")) return explanation;
  const RuntimeException* e = reinterpret_cast<const RuntimeException*>(exception);
  if (StringLength(e->message) > 0) explanation += "Exception Message: " + StringUTF8Text(e->message) + "\r\r";
  if (e->errorNumber != 0) explanation += "Exception Error Number: " + std::to_string(e->errorNumber);
  return explanation;
}

bool FireUnhandledException(RuntimeObjectHeader* exception) {
  // A thread that was told to end has ended: nothing more to do.
  if (IsA(exception, "ThreadEndException")) return true;
  if (IsA(exception, "EndException")) return false;
  RuntimeSetInUnhandledException(true);
  const bool handled = FireApplicationsEvent(exception);
  RuntimeSetInUnhandledException(false);
  return handled;
}

bool RuntimeUnhandledExceptionHook(RuntimeObjectHeader* exception) {
  if (FireUnhandledException(exception)) return true;
  // An application thread's exception ends that thread only (the raise leaves its Run).
  if (!ThreadIsMainThread() && !IsA(exception, "EndException")) {
    ReportUnhandledThreadException(UnhandledThreadExceptionMessage(exception), UnhandledExceptionExplanation(exception));
    return false;
  }
  if (!RuntimeIsQuitting()) UnhandledException(exception);
  return false;
}

void UnhandledException(RuntimeObjectHeader* exception) {
  if (IsA(exception, "EndException")) {
    CloseAllWindows();
  } else {
    ShowUnhandledExceptionReport(UnhandledExceptionMessage(exception), UnhandledExceptionExplanation(exception), false);
    gEndedByUnhandledException = true;
    EndApplicationWithoutMainLoop();
  }
  RuntimeSetQuitting();
}

int ApplicationEndStatus() { return gEndedByUnhandledException ? 1 : 0; }

}  // namespace kq
