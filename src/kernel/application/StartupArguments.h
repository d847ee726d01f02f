// The process's arguments as main received them, argument 0 replaced by the
// executable's resolved path.
#pragma once

#include <vector>

namespace kq {

// The count is kept as it was before GTK removed its own options from the vector.
void RuntimeSetArguments(int argc, char** argv);
int RuntimeArgumentCount();
// The whole vector as main passed it on; nil before it was set.
char** RuntimeArgumentVector();
// Argument 0 only; "" when there is none.
const char* RuntimeArgumentZero();

// Arguments 1 onwards that GTK left in the vector, in order; entries that
// GTK emptied are passed over.
std::vector<const char*> RuntimeDocumentArguments();

}  // namespace kq
