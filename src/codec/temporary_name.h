// The name of the temporary file a write puts beside its target before it
// replaces the target: ".trp520-", 16 hexadecimal digits derived from the
// target's own name, "-", 16 hexadecimal digits of this writer's own, and
// ".tmp". Fixed in length, so any name the system accepts can be written;
// the writer's part makes two programs writing one name at the same time
// hold two different files, so neither ever touches the other's. The
// part shared by every write of one name lets a write find the files
// that killed writers of that name left behind. Its leading dot keeps it
// out of the directory listing, and readers refuse names of this form
// (and of the earlier form without the writer's part). Pure.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace trp520 {

// The temporary name for a target file named `fileName` (no directory),
// for the writer `writer` (a number no other writer holds at the time).
std::string temporaryFileName(std::string_view fileName, std::uint64_t writer);
// Whether `fileName` (no directory) has the form of a temporary name.
bool isTemporaryFileName(std::string_view fileName);
// Whether `candidate` is a temporary name of a write of `fileName`: of any
// writer, or of the earlier form that had no writer's part.
bool isTemporaryFileNameOf(std::string_view candidate, std::string_view fileName);
// The writer's part of a temporary name; 0 for the earlier form.
// REQUIRES: isTemporaryFileName(fileName).
std::uint64_t temporaryFileWriter(std::string_view fileName);

}  // namespace trp520
