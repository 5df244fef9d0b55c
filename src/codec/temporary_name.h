// The name of the temporary file a save writes beside its target before
// it replaces the target: ".trp520-" followed by 16 hexadecimal digits
// (derived from the target's own name) and ".tmp". Fixed in length, so
// any name the system accepts can be written, and the same for every
// write of one name, so a file left by a write that was killed is found
// and removed by the next write of that name. Its leading dot keeps it
// out of the directory listing, and readers refuse names of this form.
#pragma once

#include <string>
#include <string_view>

namespace trp520 {

// The temporary name for a target file named `fileName` (no directory).
std::string temporaryFileName(std::string_view fileName);
// Whether `fileName` (no directory) has the form of a temporary name.
bool isTemporaryFileName(std::string_view fileName);

}  // namespace trp520
