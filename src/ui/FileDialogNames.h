// The text rules of the file dialogs' filters, apart from GTK: the patterns
// a file type's extensions give, and the name a save dialog shows when the
// user picks another filter.
#pragma once

#include <string>
#include <vector>

namespace kq {

// One pattern per ";"-separated extension: "*" before one that begins with
// ".", "*." before any other; empty fields give none.
std::vector<std::string> FileDialogFilterPatterns(const std::string& extensions);

// The extension a save dialog gives its name for a type: the first entry up
// to ";" and then ",", trimmed of blanks and tabs, without its leading ".".
std::string FileDialogFirstExtension(const std::string& extensions);

// The file name with its extension replaced by the given one ("" when the
// name already ends with it in any letter case). A dot that starts the name
// does not begin an extension. The stem is cut, at a UTF-8 character
// boundary, so that the whole name takes at most 1024 bytes.
std::string FileDialogNameWithExtension(const std::string& name, const std::string& extension);

}  // namespace kq
