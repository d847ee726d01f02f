/*
 * Plain storage for the application's life state: the accessors read and write file-local
 * variables and do nothing else.
 */
#include "kernel/application/ApplicationState.h"

namespace kq {
namespace {

RuntimeObjectHeader* gApplicationObject = nullptr;
bool gQuitting = false;
bool gRunning = false;
bool gInUnhandledException = false;

}  // namespace

RuntimeObjectHeader* RuntimeApplicationObject() { return gApplicationObject; }
// The pointer is stored as it is, with no lock on the new object and no unlock of the old.
void RuntimeSetApplicationObject(RuntimeObjectHeader* application) { gApplicationObject = application; }

bool RuntimeIsQuitting() { return gQuitting; }
void RuntimeSetQuitting() { gQuitting = true; }

bool RuntimeIsRunning() { return gRunning; }
void RuntimeSetRunning(bool running) { gRunning = running; }

bool RuntimeInUnhandledException() { return gInUnhandledException; }
void RuntimeSetInUnhandledException(bool inUnhandled) { gInUnhandledException = inUnhandled; }

}  // namespace kq
