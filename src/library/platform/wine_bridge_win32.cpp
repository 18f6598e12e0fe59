#include "library/platform/wine_bridge.h"

#include <windows.h>

#include <string_view>

#include "library/platform/win32_handles.h"

namespace tolvane::wine {
namespace {

// Wine's path conversions (kernel32), which answer in memory of the process
// heap. Looked up at run time: Windows' kernel32 has neither.
using UnixFileNameCall = char*(CDECL*)(const wchar_t* dosPath);
using DosFileNameCall = wchar_t*(CDECL*)(const char* unixPath);

void FreeFromProcessHeap(void* memory) { HeapFree(GetProcessHeap(), 0, memory); }
template <class T>
using HeapMemory = UniqueHandle<win32::NullInvalidTraits<T*, &FreeFromProcessHeap>>;

template <class Call>
Call KernelExport(const char* name) {
  const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  if (kernel == nullptr) return nullptr;
  // Through void*: GCC warns of a direct cast from one function type to another.
  return reinterpret_cast<Call>(reinterpret_cast<void*>(GetProcAddress(kernel, name)));
}

bool StartsWithDrive(std::wstring_view path) {
  return path.size() >= 3 && ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z')) &&
         path[1] == L':' && path[2] == L'\\';
}

}  // namespace

// Wine's ntdll exports its version; Windows' does not.
bool UnderWine() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

std::optional<std::string> UnixPath(const std::wstring& dosPath) {
  const auto convert = KernelExport<UnixFileNameCall>("wine_get_unix_file_name");
  if (convert == nullptr) return std::nullopt;
  const HeapMemory<char> unixPath(convert(dosPath.c_str()));
  if (!unixPath) return std::nullopt;
  return std::string(unixPath.get());
}

std::optional<std::wstring> DosPath(const std::string& unixPath) {
  const auto convert = KernelExport<DosFileNameCall>("wine_get_dos_file_name");
  if (convert == nullptr) return std::nullopt;
  const HeapMemory<wchar_t> dosPath(convert(unixPath.c_str()));
  if (!dosPath) return std::nullopt;
  return std::wstring(dosPath.get());
}

// WINEHOMEDIR is an NT path: "\??\Z:\home\NAME", or "\??\unix\home\NAME"
// when no drive maps the home. "\??\" before a drive is dropped; otherwise
// it becomes "\\?\", the same name in Win32 form.
std::optional<std::wstring> HomeFolder() {
  if (!UnderWine()) return std::nullopt;
  const std::optional<std::wstring> home = EnvironmentVariable(L"WINEHOMEDIR");
  constexpr std::wstring_view kNtPrefix = L"\\??\\";
  if (!home || home->rfind(kNtPrefix, 0) != 0 || home->size() == kNtPrefix.size()) return std::nullopt;
  const std::wstring rest = home->substr(kNtPrefix.size());
  return StartsWithDrive(rest) ? rest : L"\\\\?\\" + rest;
}

std::optional<std::wstring> EnvironmentVariable(const wchar_t* name) {
  const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
  if (size == 0) return std::nullopt;
  std::wstring value(size, L'\0');
  const DWORD length = GetEnvironmentVariableW(name, value.data(), size);
  if (length == 0 || length >= size) return std::nullopt;
  value.resize(length);
  return value;
}

}  // namespace tolvane::wine
