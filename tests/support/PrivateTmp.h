/* A /tmp of this process's own in which one name is private: the debugger
   link's fixed path can be listened on without meeting another program's,
   while everything else in the shared /tmp (a clone and its build, scratch
   folders, the displays' sockets) stays where the case expects it. */
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

enum PrivateTmpResult {
  kPrivateTmpMade = 0,
  /* No mount namespace or tmpfs may be made here: the case steps aside. */
  kPrivateTmpUnavailable = 1,
  /* The namespace was made but an entry of the shared /tmp could not be
     brought into it: a fault, never a reason to step aside. */
  kPrivateTmpIncomplete = 2,
};

/* Moves the process into a mount namespace of its own whose /tmp is a fresh
   tmpfs holding every entry of the shared /tmp but the one named LEFT_OUT:
   folders and files bound to the shared ones (so writes reach them),
   symbolic links copied. Entries made in the shared /tmp afterwards are not seen. On
   kPrivateTmpIncomplete it has said on standard error what failed. */
enum PrivateTmpResult MakePrivateTmp(const char* leftOut);

#ifdef __cplusplus
}
#endif
