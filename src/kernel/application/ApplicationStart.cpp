/*
 * Carries the application object through its start, its Close and its release. Each step reads the
 * object from the slot in ApplicationState or checks what it is given, and does nothing when there
 * is no fitting object. AppFireOpen and AppFireClose take no arguments so that
 * CallWithApplicationCatch can call them, which is why they fetch the object from the slot
 * themselves.
 */
#include "kernel/application/ApplicationStart.h"

#include <vector>

#include "kernel/application/Application.h"
#include "kernel/application/ApplicationState.h"
#include "kernel/registration/FolderItemPoint.h"
#include "kernel/exceptions/MainLoopCatch.h"
#include "kernel/application/StartupArguments.h"

namespace kq {
namespace {

bool IsApplication(RuntimeObjectHeader* object) {
  return object && RuntimeObjectIsa(object, ObjectDefinitionConvert(ApplicationClassDefinition()));
}

void AppFireOpen() { ApplicationFireEvent(RuntimeApplicationObject(), kApplicationOpen); }

void AppFireClose() { ApplicationFireEvent(RuntimeApplicationObject(), kApplicationClose); }

bool gCloseFired = false;

void FireOpenDocuments(RuntimeObjectHeader* application, const std::vector<const char*>& paths) {
  // Without a handler no FolderItem is made for the paths.
  if (!ApplicationEventHandler(application, kApplicationOpenDocument)) return;
  for (const char* path : paths) {
    RuntimeObjectHeader* item = gFolderItems->forPath(path);
    ApplicationFireOpenDocument(application, item);
    // The item's reference is dropped after its event, so a handler that keeps the item must hold
    // its own.
    RuntimeUnlockObject(item);
  }
}

}  // namespace

// The slot is emptied before the release, so the finalizer finds nothing to clear.
void ReleaseApplicationObject() {
  RuntimeObjectHeader* application = RuntimeApplicationObject();
  if (!application) return;
  RuntimeSetApplicationObject(nullptr);
  RuntimeUnlockObject(application);
}

void FireApplicationClose(bool caught) {
  RuntimeObjectHeader* application = RuntimeApplicationObject();
  if (!IsApplication(application) || gCloseFired) return;
  // Set before the event fires: a Close handler that leads back here finds it set and does not
  // fire Close again.
  gCloseFired = true;
  if (caught) {
    CallWithApplicationCatch(application, &AppFireClose);
  } else {
    AppFireClose();
  }
}

void RuntimeStartApplication(RuntimeObjectHeader* application) {
  if (!IsApplication(application)) return;
  CallWithApplicationCatch(application, &AppFireOpen);
  const std::vector<const char*> documents = RuntimeDocumentArguments();
  if (documents.empty()) {
    ApplicationFireEvent(application, kApplicationNewDocument);
  } else {
    FireOpenDocuments(application, documents);
  }
}

}  // namespace kq
