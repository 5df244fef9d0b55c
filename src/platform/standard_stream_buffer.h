// The buffer behind a standard stream (std::cout, std::cerr) where the
// system wants text for a console in UTF-16 (the Windows console): what
// the program writes in UTF-8 goes onto a console as whole characters in
// UTF-16, and into a file or a pipe as the very bytes written, no line end
// changed. The system's side is a Sink; tests use a double.
#pragma once

#include <array>
#include <memory>
#include <streambuf>
#include <string>
#include <string_view>

#include "codec/utf16_text.h"

namespace trp520 {

class StandardStreamBuffer final : public std::streambuf {
 public:
  class Sink {
   public:
    virtual ~Sink() = default;
    // The bytes, as they are; false when they could not all be written.
    virtual bool writeBytes(std::string_view bytes) = 0;
    // Text onto a console.
    virtual bool writeText(std::u16string_view text) = 0;
  };
  // `console`: the stream is a console, which takes writeText.
  StandardStreamBuffer(std::unique_ptr<Sink> sink, bool console);
  ~StandardStreamBuffer() override;
  StandardStreamBuffer(const StandardStreamBuffer&) = delete;
  StandardStreamBuffer& operator=(const StandardStreamBuffer&) = delete;

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  bool flush();

  std::unique_ptr<Sink> sink_;
  bool console_;
  Utf16Text text_;
  std::array<char, 4096> buffer_{};
};

}  // namespace trp520
