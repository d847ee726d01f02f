#include "media/GStreamerLibrary.h"
#include "media/SndfileLibrary.h"
#include "media/SoundImp.h"
#include "media/SoundImpGStreamer.h"
#include "media/SoundImpUnix.h"
#include "media/SoundImpXine.h"
#include "media/XineLibrary.h"

namespace kq {

// The binders keep their answers, so every sound of the process gets the same kind.
SoundImp* SoundImpCreate() {
  if (GstBindLibrary()) return new SoundImpGStreamer;
  if (XineLoadLibrary()) return new SoundImpXine;
  return new SoundImpUnix;
}

bool SoundBackendAvailable() { return XineLoadLibrary() || SndfileBindLibrary(); }

}  // namespace kq
