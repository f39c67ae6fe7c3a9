// The numbers of the options program's resources and controls, shared by
// options.rc and the code.
#ifndef CTLKIT_OPTIONS_RESOURCE_H
#define CTLKIT_OPTIONS_RESOURCE_H

#define IDD_OPTIONS 100

// Controls of the template: the labels; OK and Cancel are IDOK and IDCANCEL.
#define IDC_SECTIONS_LABEL 1001
#define IDC_NAME_LABEL 1002
#define IDC_LEVEL_LABEL 1003
// The records drawn on the dialog (the tree has no id).
#define IDC_NAME 1010
#define IDC_LEVEL 1011
#define IDC_PROGRESS 1012

// Texts: the sections, then the levels.
#define IDS_GENERAL 200
#define IDS_DISPLAY 201
#define IDS_COLOURS 202
#define IDS_FONTS 203
#define IDS_SOUND 204
#define IDS_LEVEL_FIRST 300 // 300 to 303: Off, Low, Medium, High

#endif
