// Requests on a window that another X client has destroyed, made before GDK
// has read the news of the destruction.
#pragma once

namespace kq {

// Called once after gtk_init: from then on such a request's error is
// dropped, for the window's destruction follows as an event and closes it;
// every other X error goes to GDK's handler as before.
void ToleratePendingWindowDestruction();

}  // namespace kq
