// libharu, opened when a PDF is drawn and not before: the program, and
// every command that writes no PDF, starts without loading it (nor the
// image and compression libraries it brings along). The functions the PDF
// printer calls, looked up once the library is open.
#pragma once

#include <hpdf.h>

#include <memory>
#include <string>

namespace trp520 {

struct HpdfLibrary {
  decltype(&HPDF_New) New = nullptr;
  decltype(&HPDF_Free) Free = nullptr;
  decltype(&HPDF_SetCompressionMode) SetCompressionMode = nullptr;
  decltype(&HPDF_SetInfoAttr) SetInfoAttr = nullptr;
  decltype(&HPDF_GetFont) GetFont = nullptr;
  decltype(&HPDF_AddPage) AddPage = nullptr;
  decltype(&HPDF_Page_SetSize) Page_SetSize = nullptr;
  decltype(&HPDF_Page_BeginText) Page_BeginText = nullptr;
  decltype(&HPDF_Page_SetFontAndSize) Page_SetFontAndSize = nullptr;
  decltype(&HPDF_Page_SetHorizontalScalling) Page_SetHorizontalScalling = nullptr;
  decltype(&HPDF_Page_TextOut) Page_TextOut = nullptr;
  decltype(&HPDF_Page_EndText) Page_EndText = nullptr;
  decltype(&HPDF_SaveToStream) SaveToStream = nullptr;
  decltype(&HPDF_GetStreamSize) GetStreamSize = nullptr;
  decltype(&HPDF_ReadFromStream) ReadFromStream = nullptr;

  HpdfLibrary() = default;
  ~HpdfLibrary();
  HpdfLibrary(const HpdfLibrary&) = delete;
  HpdfLibrary& operator=(const HpdfLibrary&) = delete;

  // The library the build was made with, every function found; nothing
  // when it cannot be opened (not installed) or lacks one, with `why`.
  static std::unique_ptr<HpdfLibrary> open(std::string& why);
  // The same from the library file `file` (a name the loader looks up).
  static std::unique_ptr<HpdfLibrary> openFile(const std::string& file, std::string& why);

 private:
  void* handle_ = nullptr;
};

}  // namespace trp520
