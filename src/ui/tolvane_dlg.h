#pragma once

// The main dialog (template 102): the mod list, the install and folder
// buttons, the game's mod-support switch, the logo and the separator.

#include <windows.h>

#include <deque>
#include <string>
#include <vector>

#include "library/platform/known_folders.h"
#include "library/platform/win32_handles.h"
#include "library/readme_reader.h"
#include "library/window_seams.h"
#include "ui/dialog_seams.h"
#include "ui/framework/controls.h"
#include "ui/framework/dialog.h"
#include "ui/scaled_length.h"
#include "ui/refresh_key.h"

namespace tolvane {

class CTolvaneDlg : public CDialog {
 public:
  explicit CTolvaneDlg(const KnownFolders& folders, CWnd* parent = nullptr);
  ~CTolvaneDlg() override;

  // Questions, shell openings and the file dialog go through `window`
  // instead of the real ones (tests answer them there).
  void UseDialogWindow(DialogWindow& window) { m_pWindowSeam = &window; }

  BOOL OnInitDialog() override;

  // Archives to install as one drop once the dialog is shown and filled,
  // after any install in progress (named at start, or handed over).
  void QueueArchives(std::vector<std::wstring> archives);

  // Button commands.
  void InstallNewMod();
  void OpenGameFolder();
  void OpenModPortal();
  void SetModSupport();
  void RefreshModList();

  // Row operations of the mod list; an index that names no row changes
  // nothing.
  void ToggleModState(int row);
  void DeleteMod(int row);
  void OpenModReadme(int row);

  // (Re)makes m_dScale, the four fonts and the logo for the dialog's monitor.
  void UpdateDpiResources();

  // Message handlers.
  void OnDrawItem(int controlId, DRAWITEMSTRUCT* item);
  void OnMeasureItem(int controlId, MEASUREITEMSTRUCT* item);
  MessageResult OnSysCommand(WPARAM wParam, LPARAM lParam);
  MessageResult OnPaint(WPARAM wParam, LPARAM lParam);
  MessageResult OnQueryDragIcon(WPARAM wParam, LPARAM lParam);
  void OnNothing() {}

  // Archives dropped on the dialog or handed over by a second start.
  static constexpr UINT kInstallQueuedMessage = WM_APP + 1;
  MessageResult OnDropFiles(WPARAM wParam, LPARAM lParam);
  MessageResult OnCopyData(WPARAM wParam, LPARAM lParam);
  MessageResult OnInstallQueued(WPARAM wParam, LPARAM lParam);
  MessageResult OnShownOrEnabled(WPARAM wParam, LPARAM lParam);

  int m_bReadmeLink = 0;
  double m_dScale = 1.0;
  HICON m_hIcon;
  win32::FontHandle m_fontTitle;
  win32::FontHandle m_fontText;
  win32::FontHandle m_fontSmall;
  win32::BitmapHandle m_hLogo;
  win32::FontHandle m_fontGlyph;
  int m_nCurSel = -1;
  int m_nActivateChoice = -1;
  HCURSOR m_hCursorArrow = nullptr;
  HCURSOR m_hCursorHand = nullptr;
  int m_nPrevSel = -1;
  CListBox m_listMods;
  CButton m_checkModSupport;
  RefreshKey m_refreshKey;

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  MessageResult WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  MessageResult OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnDpiTimer();
  void SetControlFonts() const;
  void PaintMinimized();
  DialogContext Context();
  void StartArchiveIntake();
  bool CanInstallQueued() const;

  void DrawLogo(const DRAWITEMSTRUCT& item) const;
  void DrawSeparator(const DRAWITEMSTRUCT& item) const;
  // A length of `pixels` at 96 DPI, at the dialog's scale.
  int S(int pixels) const { return Scaled(pixels, m_dScale); }
  bool IsModRow(UINT itemId) const;
  void MeasureModRow(MEASUREITEMSTRUCT& item) const;
  void DrawModRow(const DRAWITEMSTRUCT& item);
  void DrawReadmeLink(HDC dc, const RECT& textArea, const RECT& row);
  void DrawReadmeText(HDC dc, const ModReadmeInfo& readme, const RECT& area, COLORREF background) const;

  const KnownFolders& m_folders;
  ListBoxModList m_modListSeam{m_listMods};
  ButtonCheckBox m_modSupportSeam{m_checkModSupport};
  MainDialogWindow m_windowSeam{*this};
  DialogWindow* m_pWindowSeam = &m_windowSeam;
  std::deque<std::vector<std::wstring>> m_queuedArchives;
};

// The one main dialog, set first thing when it initialises.
extern CTolvaneDlg* g_pMainDlg;

// The mod list's window procedure, and the list's own one that it passes
// messages on to (set when the dialog installs it).
LRESULT CALLBACK ModListProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
extern WNDPROC g_pfnPrevListProc;

}  // namespace tolvane
