#pragma once

// Identifiers of the program's resources: templates, controls, commands and
// strings. The form code, the framework layer and the tables in this folder
// all refer to resources through these names.

// Resources that share one id: the main frame's menu, its icon and the
// document string (window title, file type names) are all IDR_MAIN.
inline constexpr int IDR_MAIN = 128;
inline constexpr int IDI_DOCUMENT = 129;

// Dialog templates.
inline constexpr int IDD_ABOUT = 100;
inline constexpr int IDD_FORM = 101;

// Controls. IDC_STATIC marks labels the code never addresses.
inline constexpr int IDC_STATIC = -1;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDC_BUTTON_EXIT = 8;
inline constexpr int IDC_PLOT_X = 1000;
inline constexpr int IDC_BUTTON_CLEAR = 1002;
inline constexpr int IDC_BUTTON_DRAW = 1003;
inline constexpr int IDC_EDIT_A = 1004;
inline constexpr int IDC_EDIT_X0 = 1005;
inline constexpr int IDC_EDIT_Y0 = 1006;
inline constexpr int IDC_EDIT_TMAX = 1007;
inline constexpr int IDC_EDIT_XMAX = 1008;
inline constexpr int IDC_EDIT_XMIN = 1009;
inline constexpr int IDC_EDIT_YMAX = 1010;
inline constexpr int IDC_EDIT_YMIN = 1011;
inline constexpr int IDC_PLOT_Y = 1012;
inline constexpr int IDC_EDIT_PHASE_YMAX = 1013;
inline constexpr int IDC_EDIT_PHASE_YMIN = 1014;
inline constexpr int IDC_EDIT_PHASE_XMIN = 1015;
inline constexpr int IDC_EDIT_PHASE_XMAX = 1016;
inline constexpr int IDC_EDIT_TMAX_XPLOT = 1017;
inline constexpr int IDC_PLOT_PHASE = 1018;
inline constexpr int IDC_CHECK_NULLCLINE = 1019;
inline constexpr int IDC_SCROLL_SPEED = 1020;

// Menu commands. A command's status-bar prompt is the string with the same id.
inline constexpr int ID_FILE_NEW = 57600;
inline constexpr int ID_FILE_OPEN = 57601;
inline constexpr int ID_FILE_PRINT_SETUP = 57606;
inline constexpr int ID_FILE_PRINT = 57607;
inline constexpr int ID_FILE_PRINT_DIRECT = 57608;
inline constexpr int ID_FILE_PRINT_PREVIEW = 57609;
inline constexpr int ID_APP_ABOUT = 57664;
inline constexpr int ID_APP_EXIT = 57665;

// Strings the framework layer shows itself (title, status bar idle text,
// untitled document name, message boxes).
inline constexpr int AFX_IDS_APP_TITLE = 57344;
inline constexpr int AFX_IDS_IDLEMESSAGE = 57345;
inline constexpr int AFX_IDS_UNTITLED = 61443;
inline constexpr int AFX_IDP_FAILED_TO_CREATE_DOC = 61700;
inline constexpr int AFX_IDP_INTERNAL_FAILURE = 61704;
inline constexpr int AFX_IDP_PARSE_REAL = 61713;
// Prompt for a file that cannot be found; "%1" stands for the file name.
// 61698 sits among the other framework prompts and no other string uses it.
inline constexpr int AFX_IDP_FILE_NOT_FOUND = 61698;
