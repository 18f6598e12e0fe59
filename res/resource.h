// Resource and control ids, shared by tolvane.rc and the code.
#pragma once

#define IDR_LOGO_PNG 3
#define IDD_TOLVANE_DIALOG 102
#define IDR_MAINFRAME 131

#define IDC_INSTALLED_LABEL 1000
#define IDC_MOD_LIST 1001
#define IDC_SELECTED_LABEL 1002
#define IDC_INSTALL_MOD 1003
#define IDC_OPEN_GAME_FOLDER 1004
#define IDC_LOGO 1005
#define IDC_SEPARATOR_TOP 1006
#define IDC_SEPARATOR_BOTTOM 1007
#define IDC_GET_MODS 1008
#define IDC_MOD_SUPPORT 1009
