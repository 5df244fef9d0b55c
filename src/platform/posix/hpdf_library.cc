/*
 * Loads the PDF library at run time and fills a set of function pointers from it, all or nothing:
 * the caller gets a complete object, or null with the reason in `why`. The pointers are good only
 * while the object lives, as its destructor closes the library.
 */
#include "platform/posix/hpdf_library.h"

#include <dlfcn.h>

#include <type_traits>

namespace trp520 {

#ifndef TRP520_HPDF_SONAME
#define TRP520_HPDF_SONAME "libhpdf.so"
#endif

HpdfLibrary::~HpdfLibrary() {
  if (handle_ != nullptr) dlclose(handle_);
}

std::unique_ptr<HpdfLibrary> HpdfLibrary::open(std::string& why) { return openFile(TRP520_HPDF_SONAME, why); }

std::unique_ptr<HpdfLibrary> HpdfLibrary::openFile(const std::string& file, std::string& why) {
  auto lib = std::make_unique<HpdfLibrary>();
  // RTLD_NOW makes unresolved symbols fail here, not at a later call.
  lib->handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (lib->handle_ == nullptr) {
    const char* e = dlerror();
    why = e != nullptr ? e : "cannot open " + file;
    return nullptr;
  }
  bool complete = true;
  auto find = [&](auto& fn, const char* name) {
    // The cast takes its type from the member; dlsym cannot check the signature.
    fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib->handle_, name));
    if (fn == nullptr) {
      // Keeps the first missing name only: without HPDF_New and HPDF_Free, `why` names HPDF_New.
      if (complete) why = file + " has no " + name;
      complete = false;
    }
  };
  find(lib->New, "HPDF_New");
  find(lib->Free, "HPDF_Free");
  find(lib->SetCompressionMode, "HPDF_SetCompressionMode");
  find(lib->SetInfoAttr, "HPDF_SetInfoAttr");
  find(lib->GetFont, "HPDF_GetFont");
  find(lib->AddPage, "HPDF_AddPage");
  find(lib->Page_SetSize, "HPDF_Page_SetSize");
  find(lib->Page_BeginText, "HPDF_Page_BeginText");
  find(lib->Page_SetFontAndSize, "HPDF_Page_SetFontAndSize");
  find(lib->Page_SetHorizontalScalling, "HPDF_Page_SetHorizontalScalling");
  find(lib->Page_TextOut, "HPDF_Page_TextOut");
  find(lib->Page_EndText, "HPDF_Page_EndText");
  find(lib->SaveToStream, "HPDF_SaveToStream");
  find(lib->GetStreamSize, "HPDF_GetStreamSize");
  find(lib->ReadFromStream, "HPDF_ReadFromStream");
  // Dropping `lib` here also closes the handle.
  if (!complete) return nullptr;
  return lib;
}

}  // namespace trp520
