// Renaming that never replaces what already bears the new name.
#pragma once

namespace kq {

// 0 on success; -1 with errno set, EEXIST when the new name is taken.
int RenameNoReplace(const char* from, const char* to);

}  // namespace kq
