// Arbitrary bytes as a mod's readme.html, read through the whole reader
// (the choice of encoding, decoding, text-mode folding, the elements, tags,
// character references and white space), and as wide text straight into
// ExtractTagContent and StripTags.

#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "library/readme_reader.h"

namespace {

std::filesystem::path modFolder;

void RemoveModFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(modFolder, ignored);
}

void WriteReadme(const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen((modFolder / "readme.html").c_str(), "wb");
  if (file == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
}

bool HoldsBracket(const std::wstring& text) { return text.find_first_of(L"<>") != std::wstring::npos; }

// A zero or a Ctrl-Z ends a readme's text in every encoding; only a
// character reference can bring a Ctrl-Z back (a reference to 0 gives U+FFFD).
bool HoldsTextEnd(const std::wstring& text, bool references) {
  const std::wstring ends = references ? std::wstring(1, L'\0') : std::wstring{L'\0', L'\x1A'};
  return text.find_first_of(ends) != std::wstring::npos;
}

// Shown text has its white space collapsed to single spaces, none at the ends.
bool Collapsed(const std::wstring& text) {
  if (!text.empty() && (text.front() == L' ' || text.back() == L' ')) return false;
  return text.find(L"  ") == std::wstring::npos && text.find_first_of(L"\t\n\v\f\r") == std::wstring::npos;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // A UTF-8 locale lets decoded text reach beyond U+00FF, where trimming asks
  // the C library's space class.
  if (std::setlocale(LC_ALL, "C.UTF-8") == nullptr) std::abort();
  std::string pattern = (std::filesystem::temp_directory_path() / "tolvane-readme-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  modFolder = pattern;
  std::atexit(RemoveModFolder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WriteReadme(data, size);
  const tolvane::ModReadmeInfo info = tolvane::ReadModReadme(modFolder.wstring());
  // "&lt;" shows as "<": brackets come only from references.
  const bool references = std::find(data, data + size, '&') != data + size;
  if (!references && (HoldsBracket(info.name) || HoldsBracket(info.description))) std::abort();
  if (HoldsTextEnd(info.name, references) || HoldsTextEnd(info.description, references)) std::abort();
  if (!Collapsed(info.name) || !Collapsed(info.description)) std::abort();

  // One wide character per byte, zero bytes included.
  const std::wstring text(data, data + size);
  for (const wchar_t* tag : {L"body", L"h1", L"p"}) {
    if (tolvane::ExtractTagContent(text, tag).size() > text.size()) std::abort();
  }
  if (HoldsBracket(tolvane::StripTags(text))) std::abort();
  return 0;
}
