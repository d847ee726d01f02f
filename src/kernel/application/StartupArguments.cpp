/*
 * Keeps the argument count and vector given to RuntimeSetArguments for the getters below. Only the
 * pointers are stored, so the vector must outlive their use.
 */
#include "kernel/application/StartupArguments.h"

namespace kq {
namespace {

int gArgumentCount = 0;
char** gArgumentVector = nullptr;

}  // namespace

void RuntimeSetArguments(int argc, char** argv) {
  gArgumentCount = argc;
  gArgumentVector = argv;
}

int RuntimeArgumentCount() { return gArgumentCount; }

char** RuntimeArgumentVector() { return gArgumentVector; }

const char* RuntimeArgumentZero() {
  return gArgumentCount > 0 && gArgumentVector[0] ? gArgumentVector[0] : "";
}

std::vector<const char*> RuntimeDocumentArguments() {
  std::vector<const char*> documents;
  for (int i = 1; i < gArgumentCount; ++i) {
    const char* argument = gArgumentVector[i];
    // The stored count can exceed what GTK left, so a slot may be nil.
    if (argument && *argument) documents.push_back(argument);
  }
  return documents;
}

}  // namespace kq
