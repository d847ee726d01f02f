// Puts QuickTime's install status and the key chains into the System module;
// called once at start-up, before its class is built.
#pragma once

namespace kq {

void InstallInertMembersIntoSystemModule();

}  // namespace kq
