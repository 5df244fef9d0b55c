// Tests that need a process of their own: resource limits, another
// identity, a small file system mounted for the test alone.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace trp520::testing {

// Runs `body` in a child process (for limits and identities that must not
// touch the test runner) and returns what it wrote.
std::string inChild(const std::function<std::string()>& body);

// In a child made by inChild: mounts a memory file system of `kilobytes`
// over `dir`, in a mount namespace of the child's own, so nothing outlives
// the test. Returns "" or "skip: " and the reason.
std::string mountSmallFileSystem(const std::filesystem::path& dir, int kilobytes);

// Fills every block left on the file system of `dir` with a file FILL.
void fillUp(const std::filesystem::path& dir);

}  // namespace trp520::testing
