/*
 * Tests the Win32 handle wrappers. SelectGuard puts back whatever was selected into a DC when it
 * leaves scope, so nested guards unwind in reverse order and leave the guarded objects alive. Each
 * owning wrapper frees its handle on destruction, and the tests check this afterwards through
 * GetObjectType, IsMenu, GlobalFlags and WindowFromDC.
 */
#include "ui/win32/handles.h"

#include <gtest/gtest.h>

namespace tolvane::win32 {
namespace {

HGDIOBJ Current(HDC dc, UINT type) { return GetCurrentObject(dc, type); }

TEST(SelectGuardTest, PutsThePreviousObjectBackAndKeepsItsDc) {
  MemoryDc dc(CreateCompatibleDC(nullptr));
  ASSERT_TRUE(dc);
  BitmapHandle first(CreateBitmap(2, 2, 1, 32, nullptr));
  BitmapHandle second(CreateBitmap(3, 3, 1, 32, nullptr));
  // The bitmap a new memory DC starts with, which must be back once both guards are gone.
  const HGDIOBJ original = Current(dc.get(), OBJ_BITMAP);
  {
    SelectGuard outer(dc.get(), first.get());
    EXPECT_EQ(Current(dc.get(), OBJ_BITMAP), first.get());
    {
      SelectGuard inner(dc.get(), second.get());
      EXPECT_EQ(Current(dc.get(), OBJ_BITMAP), second.get());
    }
    EXPECT_EQ(Current(dc.get(), OBJ_BITMAP), first.get());
  }
  EXPECT_EQ(Current(dc.get(), OBJ_BITMAP), original);
  // The guard owned neither bitmap.
  EXPECT_EQ(GetObjectType(first.get()), static_cast<DWORD>(OBJ_BITMAP));
  EXPECT_EQ(GetObjectType(second.get()), static_cast<DWORD>(OBJ_BITMAP));
}

TEST(GdiHandlesTest, EachKindIsClosedByItsOwnFunction) {
  HFONT font = CreateFontW(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial");
  HDC memory = CreateCompatibleDC(nullptr);
  HMENU menu = CreatePopupMenu();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 16);
  ASSERT_TRUE(font && memory && menu && block);
  {
    FontHandle ownedFont(font);
    MemoryDc ownedDc(memory);
    MenuHandle ownedMenu(menu);
    GlobalMemory ownedBlock(block);
  }
  // GetObjectType gives 0 for a deleted GDI object, so this fails if the wrapper never deleted the
  // font.
  EXPECT_EQ(GetObjectType(font), 0u);
  EXPECT_EQ(GetObjectType(memory), 0u);
  EXPECT_FALSE(IsMenu(menu));
  // A freed global block reports GMEM_INVALID_HANDLE.
  EXPECT_EQ(GlobalFlags(block), static_cast<UINT>(GMEM_INVALID_HANDLE));
}

TEST(GdiHandlesTest, WindowDcIsReleasedToItsWindow) {
  const HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  HDC raw = nullptr;
  {
    WindowDc dc = GetWindowDc(window);
    ASSERT_TRUE(dc);
    // WindowDc keeps the window beside the DC because ReleaseDC needs both.
    EXPECT_EQ(dc.get().window, window);
    raw = dc.get().dc;
    EXPECT_EQ(WindowFromDC(raw), window);
  }
  // A released common DC no longer belongs to the window.
  EXPECT_NE(WindowFromDC(raw), window);
  DestroyWindow(window);
}

}  // namespace
}  // namespace tolvane::win32
