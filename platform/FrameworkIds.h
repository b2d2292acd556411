#pragma once

// Identifiers the framework itself defines and acts on: dialog results and
// buttons, standard commands, and the strings and prompts it shows. A
// program's resource header includes this one and adds its own ids; its
// string table supplies the texts of the framework's strings. They are in
// the global namespace, as the program's ids are, so that templates and
// message maps name both alike.

// Labels the code never addresses.
inline constexpr int IDC_STATIC = -1;

// Dialog buttons and the results DoModal and AfxMessageBox yield.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

// Standard commands. A command's status-bar prompt is the string with the
// same id.
inline constexpr int ID_FILE_NEW = 57600;
inline constexpr int ID_FILE_OPEN = 57601;
inline constexpr int ID_FILE_PRINT_SETUP = 57606;
inline constexpr int ID_FILE_PRINT = 57607;
inline constexpr int ID_FILE_PRINT_DIRECT = 57608;
inline constexpr int ID_FILE_PRINT_PREVIEW = 57609;
inline constexpr int ID_APP_ABOUT = 57664;
inline constexpr int ID_APP_EXIT = 57665;

// Strings the framework shows itself (application title, status bar idle
// text, untitled document name) and its message-box prompts.
inline constexpr int AFX_IDS_APP_TITLE = 57344;
inline constexpr int AFX_IDS_IDLEMESSAGE = 57345;
inline constexpr int AFX_IDS_UNTITLED = 61443;
inline constexpr int AFX_IDP_FAILED_TO_CREATE_DOC = 61700;
inline constexpr int AFX_IDP_INTERNAL_FAILURE = 61704;
inline constexpr int AFX_IDP_PARSE_REAL = 61713;
// Prompt for a file that cannot be found; "%1" stands for the file name.
// 61698 sits among the other prompts and no other string uses it.
inline constexpr int AFX_IDP_FILE_NOT_FOUND = 61698;
// Prompt for a file that is there but cannot be opened; "%1" stands for the
// file name, "%2" for the system's reason.
inline constexpr int AFX_IDP_FAILED_TO_OPEN_DOC = 61701;
