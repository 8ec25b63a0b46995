#pragma once

// Macros, because the resource compiler reads this file too. The host's string tables refer to the control ids.

#define IDD_WAIT_HOST_CLOSE 1
#define IDD_INSTALL_LOG 101
#define IDD_INSTALL_CONFIRM 102
#define IDD_INSTALL_PROGRESS 103
#define IDD_RESTART 104
#define IDD_PROGRESS_PANEL 106
#define IDD_CUSTOM 157

#define IDC_PROGRESS_BAR 1001
#define IDC_LOG_TEXT 1002
#define IDC_MESSAGE 1016
#define IDC_RESTART 1018
#define IDC_STATUS 1020
#define IDC_CUSTOM_FIRST 1104
#define IDC_CUSTOM_SECOND 1105
#define IDC_CUSTOM_THIRD 1106
