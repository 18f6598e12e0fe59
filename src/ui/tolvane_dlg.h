#pragma once

// The main dialog (template 102): the mod list, the install and folder
// buttons, the game's mod-support switch, the logo and the separator.

#include <windows.h>

#include <deque>
#include <string>
#include <vector>

#include "library/platform/known_folders.h"
#include "library/window_seams.h"
#include "ui/dialog_seams.h"
#include "ui/dpi_resources.h"
#include "ui/framework/controls.h"
#include "ui/framework/dialog.h"
#include "ui/mod_list/mod_list_view.h"
#include "ui/refresh_key.h"

namespace tolvane {

class CTolvaneDlg : public CDialog, public ModRowActions {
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

  // Row operations of the mod list.
  void ToggleModState(int row) override;
  void DeleteMod(int row) override;
  void OpenModReadme(int row) override;

  // Remakes the scale, fonts and logo for the dialog's monitor. The new set
  // replaces the old one whole, and only when it has every font or the old
  // one lacks some: a remake that fails keeps the dialog drawing as before.
  void UpdateDpiResources();

  void OnDrawItem(int controlId, DRAWITEMSTRUCT* item);
  void OnMeasureItem(int controlId, MEASUREITEMSTRUCT* item);

  const DpiResources& Dpi() const { return m_dpi; }
  const ModListView& ModList() const { return m_modList; }

  // Archives dropped on the dialog or handed over by a second start.
  static constexpr UINT kInstallQueuedMessage = WM_APP + 1;

  HICON m_hIcon;
  // The current row of the mod list, shared with the list view by
  // reference, and the one before the latest press.
  int m_nCurSel = -1;
  int m_nPrevSel = -1;
  int m_nActivateChoice = -1;
  RefreshKey m_refreshKey;  // F5 where the window hot key is refused

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  MessageResult OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  static const MessageMapEntry<CTolvaneDlg> kMessageMap[];

  MessageResult OnNcActivate(WPARAM wParam, LPARAM lParam);
  MessageResult OnSysCommand(WPARAM wParam, LPARAM lParam);
  MessageResult OnDpiChanged(WPARAM wParam, LPARAM lParam);
  MessageResult OnTimer(WPARAM wParam, LPARAM lParam);
  MessageResult OnPaint(WPARAM wParam, LPARAM lParam);
  MessageResult OnQueryDragIcon(WPARAM wParam, LPARAM lParam);
  MessageResult OnDropFiles(WPARAM wParam, LPARAM lParam);
  MessageResult OnCopyData(WPARAM wParam, LPARAM lParam);
  MessageResult OnInstallQueued(WPARAM wParam, LPARAM lParam);
  MessageResult OnShownOrEnabled(WPARAM wParam, LPARAM lParam);

  void OnDpiTimer();
  void SetControlFonts() const;
  void PaintMinimized();
  DialogContext Context();
  bool CanInstallQueued() const;

  const KnownFolders& m_folders;
  DpiResources m_dpi;
  CListBox m_listMods;
  CButton m_checkModSupport;
  ModListView m_modList{{m_nCurSel, m_nPrevSel}, *this, m_dpi, m_folders};
  ListBoxModList m_modListSeam{m_listMods, m_modList};
  ButtonCheckBox m_modSupportSeam{m_checkModSupport};
  MainDialogWindow m_windowSeam{*this};
  DialogWindow* m_pWindowSeam = &m_windowSeam;
  std::deque<std::vector<std::wstring>> m_queuedArchives;
};

}  // namespace tolvane
