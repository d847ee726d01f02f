// Window events keep pace with the loop however busy its other sources are.
#pragma once

namespace kq {

// Called once after gtk_init, beside GDK's own event source.
void InstallWindowEventCatchUp();

}  // namespace kq
