#pragma once

// Identifiers of the program's own resources: templates, controls and the
// resources that share IDR_MAIN. The framework's identifiers (dialog
// results, standard commands, its strings and prompts) come from
// platform/FrameworkIds.h; the form code and the tables in this folder name
// both through this header.

#include "platform/FrameworkIds.h"

// Resources that share one id: the main frame's menu, its icon and the
// document string (window title, file type names) are all IDR_MAIN.
inline constexpr int IDR_MAIN = 128;
inline constexpr int IDI_DOCUMENT = 129;

// Dialog templates.
inline constexpr int IDD_ABOUT = 100;
inline constexpr int IDD_FORM = 101;

// Controls.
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

// Commands of the program's own menus: the phase plot's context menu
// switches the direction field.
inline constexpr int ID_VIEW_DIRECTION_FIELD = 32771;
