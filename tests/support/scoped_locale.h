// The C library's locale for the length of a test: numbers must read and
// write the same whatever locale the program was started in, so the tests
// that prove it run in the locale of a Brazilian desktop. The locale that
// was in force comes back when the guard goes.
#pragma once

#include <initializer_list>
#include <string>

namespace trp520::testing {

class ScopedLocale {
 public:
  // Puts the first of `names` the system has in force (LC_ALL); none when
  // it has none of them (active() then says so and nothing changed).
  explicit ScopedLocale(std::initializer_list<const char*> names);
  ~ScopedLocale();
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

  bool active() const { return !name_.empty(); }
  const std::string& name() const { return name_; }

 private:
  std::string previous_;
  std::string name_;
};

// Portuguese (Brazil), with a decimal comma: the glibc name, then the
// names a Windows C runtime knows it by.
ScopedLocale brazilianLocale();

}  // namespace trp520::testing
