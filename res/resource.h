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
inline constexpr int IDD_BIFURCATION = 102;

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

// Controls of the diagram window (IDD_BIFURCATION): the diagram, the slider
// for A and its text, the linearisation, the measured cycle, and the
// legend's rows (a colour swatch and a text each, kLegendRows of them).
inline constexpr int IDC_PLOT_DIAGRAM = 1021;
inline constexpr int IDC_SCROLL_A = 1022;
inline constexpr int IDC_TEXT_A = 1023;
inline constexpr int IDC_TEXT_LINEARISATION = 1024;
inline constexpr int IDC_TEXT_MEASURED = 1025;
inline constexpr int kLegendRows = 7;
inline constexpr int IDC_LEGEND_SWATCH_FIRST = 1030;  // .. + kLegendRows - 1
inline constexpr int IDC_LEGEND_TEXT_FIRST = 1040;    // .. + kLegendRows - 1
// The titles of its blocks, the key to the diagram's lines (a sample and a
// text each, kKeyRows of them) and its buttons.
inline constexpr int IDC_TITLE_LINEARISATION = 1050;
inline constexpr int IDC_TITLE_KEY = 1051;
inline constexpr int IDC_TITLE_LEGEND = 1052;
inline constexpr int IDC_TEXT_KEYS = 1053;
inline constexpr int kKeyRows = 9;
inline constexpr int IDC_KEY_SWATCH_FIRST = 1060;  // .. + kKeyRows - 1
inline constexpr int IDC_KEY_TEXT_FIRST = 1070;    // .. + kKeyRows - 1
inline constexpr int IDC_DIAGRAM_DRAW = 1080;
inline constexpr int IDC_DIAGRAM_DRAW_OVER = 1081;
inline constexpr int IDC_DIAGRAM_CLEAR = 1082;
inline constexpr int IDC_DIAGRAM_COPY = 1083;
inline constexpr int IDC_DIAGRAM_SAVE = 1084;
// The model's two radio buttons and the follow check box.
inline constexpr int IDC_DIAGRAM_SUPERCRITICAL = 1085;
inline constexpr int IDC_DIAGRAM_SUBCRITICAL = 1086;
inline constexpr int IDC_DIAGRAM_FOLLOW = 1087;

// Commands of the program's own menus: the phase plot's context menu
// switches the direction field and opens the diagram window.
inline constexpr int ID_VIEW_DIRECTION_FIELD = 32771;
inline constexpr int ID_VIEW_BIFURCATION = 32772;

// Strings of the diagram window ("%1".. stand for numbers it fills in).
inline constexpr int IDS_DIAGRAM_EQUILIBRIUM = 200;
inline constexpr int IDS_DIAGRAM_EIGENVALUES = 201;
inline constexpr int IDS_DIAGRAM_STABLE_FOCUS = 202;
inline constexpr int IDS_DIAGRAM_WEAK_FOCUS = 203;
inline constexpr int IDS_DIAGRAM_UNSTABLE_FOCUS = 204;
inline constexpr int IDS_DIAGRAM_CYCLE = 205;
inline constexpr int IDS_DIAGRAM_NO_CYCLE = 206;
inline constexpr int IDS_DIAGRAM_MEASURED = 207;
inline constexpr int IDS_DIAGRAM_AMPLITUDE = 208;
inline constexpr int IDS_DIAGRAM_PERIOD = 209;
inline constexpr int IDS_DIAGRAM_NO_RUN = 212;
inline constexpr int IDS_DIAGRAM_LEGEND_RUN = 213;
inline constexpr int IDS_DIAGRAM_LEGEND_MORE = 214;
inline constexpr int IDS_DIAGRAM_SLIDER = 215;
inline constexpr int IDS_DIAGRAM_LAST_RUN = 216;
inline constexpr int IDS_DIAGRAM_MEASURING = 217;
inline constexpr int IDS_DIAGRAM_DECAY = 218;
inline constexpr int IDS_DIAGRAM_CYCLE_NONE = 219;

// The messages of the range checks a Draw makes, in the order it makes them.
inline constexpr int IDS_RANGE_X = 220;
inline constexpr int IDS_RANGE_Y = 221;
inline constexpr int IDS_RANGE_TMAX = 222;

// The plots' context menus, their save dialogs (caption, filter) and why a
// save failed.
inline constexpr int IDS_PLOT_COPY_PICTURE = 230;
inline constexpr int IDS_PLOT_SAVE_PICTURE = 231;
inline constexpr int IDS_PLOT_SAVE_ANIMATION = 232;
inline constexpr int IDS_PLOT_SAVE_DATA = 233;
inline constexpr int IDS_PLOT_DIRECTION_FIELD = 234;
inline constexpr int IDS_PLOT_BIFURCATION = 235;
inline constexpr int IDS_PLOT_SAVE_VECTOR = 236;
inline constexpr int IDS_PICTURE_CAPTION = 240;
inline constexpr int IDS_PICTURE_FILTER = 241;
inline constexpr int IDS_ANIMATION_CAPTION = 242;
inline constexpr int IDS_ANIMATION_FILTER = 243;
inline constexpr int IDS_DATA_CAPTION = 244;
inline constexpr int IDS_DATA_FILTER = 245;
inline constexpr int IDS_VECTOR_CAPTION = 246;
inline constexpr int IDS_VECTOR_FILTER = 247;
inline constexpr int IDS_SAVE_FAILED = 250;
inline constexpr int IDS_UNKNOWN_PICTURE = 251;
inline constexpr int IDS_UNKNOWN_ANIMATION = 252;
inline constexpr int IDS_FOLDER_CLOSED = 253;
inline constexpr int IDS_WRITE_PROTECTED = 254;
inline constexpr int IDS_OWNER_NOT_KEPT = 255;
inline constexpr int IDS_NO_READER = 256;
inline constexpr int IDS_ANIMATION_TOO_LONG = 257;

// The form's tips (the phase plot, 描画), the label of the progress
// dialog while an animation is recorded, and the speed bar's tips.
inline constexpr int IDS_PHASE_TIP = 260;
inline constexpr int IDS_DRAW_TIP = 261;
inline constexpr int IDS_RECORDING = 262;
inline constexpr int IDS_SPEED_TIP = 263;
inline constexpr int IDS_SPEED_TIP_NULLCLINES = 264;
inline constexpr int IDS_SPEED_TIP_UNPACED = 265;

// Texts of the diagram window's key, keys and saves.
inline constexpr int IDS_KEY_STABLE = 300;
inline constexpr int IDS_KEY_UNSTABLE = 301;
inline constexpr int IDS_KEY_CYCLE = 302;
inline constexpr int IDS_KEY_CURRENT_A = 303;
inline constexpr int IDS_KEY_RUN_DOT = 304;
inline constexpr int IDS_DIAGRAM_KEYS = 305;
inline constexpr int IDS_DIAGRAM_SNAPPED = 306;
inline constexpr int IDS_DIAGRAM_SAVE_DATA = 307;
inline constexpr int IDS_DIAGRAM_SAVE_SWEEP = 308;
inline constexpr int IDS_DIAGRAM_SWEEPING = 309;
// The key's rows of the subcritical form and of a followed sweep.
inline constexpr int IDS_KEY_OUTER_CYCLE = 310;
inline constexpr int IDS_KEY_UNSTABLE_CYCLE = 311;
inline constexpr int IDS_KEY_FOLD = 312;
inline constexpr int IDS_KEY_COEXISTENCE = 313;
inline constexpr int IDS_KEY_TRAIL = 314;

// The diagram window's texts for the subcritical form: its linearisation
// and cycles, the fold, the last run's block and each run's legend row.
inline constexpr int IDS_DIAGRAM_SUB_WEAK_FOCUS = 320;
inline constexpr int IDS_DIAGRAM_SUB_OUTER = 321;
inline constexpr int IDS_DIAGRAM_SUB_INNER = 322;
inline constexpr int IDS_DIAGRAM_SUB_FOLD_CYCLE = 323;
inline constexpr int IDS_DIAGRAM_SUB_NO_INNER = 324;
inline constexpr int IDS_DIAGRAM_SUB_NO_CYCLE = 325;
inline constexpr int IDS_DIAGRAM_SUB_FOLD_BELOW = 326;
inline constexpr int IDS_DIAGRAM_SUB_FOLD_ABOVE = 327;
inline constexpr int IDS_DIAGRAM_SUB_TO_OUTER = 328;
inline constexpr int IDS_DIAGRAM_SUB_ON_INNER = 329;
inline constexpr int IDS_DIAGRAM_SUB_AMPLITUDE = 330;
inline constexpr int IDS_DIAGRAM_SUB_DECAY_INSIDE = 331;
inline constexpr int IDS_DIAGRAM_SUB_LEGEND_OUTER = 332;
inline constexpr int IDS_DIAGRAM_SUB_LEGEND_ORIGIN = 333;
inline constexpr int IDS_DIAGRAM_SUB_LEGEND_INNER = 334;
inline constexpr int IDS_DIAGRAM_SUB_LEGEND_AMPLITUDE = 335;
inline constexpr int IDS_DIAGRAM_SUB_LEGEND_RADIUS = 336;

// More strings of the diagram window: the measured block below the
// bifurcation and why a value is missing ("—").
inline constexpr int IDS_DIAGRAM_DECAY_LAW = 270;
inline constexpr int IDS_DIAGRAM_SLOW_DECAY_LAW = 271;
inline constexpr int IDS_DIAGRAM_FINAL_RADIUS = 272;
inline constexpr int IDS_DIAGRAM_TURN = 273;
inline constexpr int IDS_DIAGRAM_TURN_NONE = 274;
inline constexpr int IDS_DIAGRAM_WHY_SHORT = 275;
inline constexpr int IDS_DIAGRAM_WHY_AT_REST = 276;
inline constexpr int IDS_DIAGRAM_WHY_VANISHED = 277;
inline constexpr int IDS_DIAGRAM_WHY_DIVERGED = 278;
