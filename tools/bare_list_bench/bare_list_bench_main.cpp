// bare_list_bench: the least work a list of the game's mods needs, timed in
// process: list Mods and inactivemods (FindFirstFileW), read every mod's
// readme.html whole (CreateFileW, ReadFile), and add every folder name to a
// sorted, owner-drawn list box of variable row height, with redraw off,
// whose rows all get one fixed height. Nothing is decoded, measured or
// drawn. Prints one line: bare_ms=... list_ms=... read_ms=... add_ms=...
// rows=...

#include <windows.h>

#include <shlobj.h>

#include <cstdio>
#include <string>
#include <vector>

#include "library/platform/win32_handles.h"

namespace {

using tolvane::win32::FileHandle;
using tolvane::win32::FindHandle;

LARGE_INTEGER Now() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now;
}

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

std::wstring GameFolder() {
  wchar_t documents[MAX_PATH] = {};
  SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents);
  return std::wstring(documents) + L"\\My Games\\Orlath";
}

// The mod folders' paths below `root`: folders whose names do not begin
// with a dot.
void ListModFolders(const std::wstring& root, std::vector<std::wstring>& names, std::vector<std::wstring>& paths) {
  WIN32_FIND_DATAW found;
  const FindHandle search(FindFirstFileW((root + L"\\*.*").c_str(), &found));
  if (!search) return;
  do {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 || found.cFileName[0] == L'.') continue;
    names.emplace_back(found.cFileName);
    paths.push_back(root + L"\\" + found.cFileName);
  } while (FindNextFileW(search.get(), &found));
}

// Bytes read, so that the reads cannot be left out.
std::size_t ReadWhole(const std::wstring& path) {
  const FileHandle file(
      CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return 0;
  std::size_t total = 0;
  char buffer[65536];
  DWORD read = 0;
  while (ReadFile(file.get(), buffer, sizeof(buffer), &read, nullptr) && read > 0) total += read;
  return total;
}

LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MEASUREITEM) {
    reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 56;
    return TRUE;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

HWND MakeOwner() {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = OwnerProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"BareListOwner";
  RegisterClassW(&windowClass);
  return CreateWindowExW(0, windowClass.lpszClassName, L"bare list", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr,
                         nullptr, windowClass.hInstance, nullptr);
}

}  // namespace

int wmain() {
  const HWND owner = MakeOwner();
  const HWND list = CreateWindowExW(
      0, L"LISTBOX", nullptr, WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS,
      0, 0, 780, 560, owner, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (owner == nullptr || list == nullptr) return 2;

  const LARGE_INTEGER start = Now();
  const std::wstring game = GameFolder();
  std::vector<std::wstring> names;
  std::vector<std::wstring> paths;
  ListModFolders(game + L"\\Mods", names, paths);
  ListModFolders(game + L"\\inactivemods", names, paths);
  const LARGE_INTEGER listed = Now();

  std::size_t bytes = 0;
  for (const std::wstring& path : paths) bytes += ReadWhole(path + L"\\readme.html");
  const LARGE_INTEGER read = Now();

  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  for (const std::wstring& name : names) SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  const LARGE_INTEGER added = Now();

  std::printf("bare_ms=%.0f list_ms=%.0f read_ms=%.0f add_ms=%.0f rows=%ld bytes=%zu\n", Milliseconds(start, added),
              Milliseconds(start, listed), Milliseconds(listed, read), Milliseconds(read, added),
              static_cast<long>(SendMessageW(list, LB_GETCOUNT, 0, 0)), bytes);
  DestroyWindow(owner);
  return 0;
}
