// The colour pop-up's notifications: sent by the pop-up to its picker (lParam 0) and forwarded by the
// picker to its parent (lParam = the picker's control ID). wParam is always a COLORREF.
#pragma once

#include "platform/Types.h"

constexpr UINT WM_COLORPICK_SELCHANGE = WM_USER + 1001;
constexpr UINT WM_COLORPICK_DROPDOWN = WM_USER + 1002;
constexpr UINT WM_COLORPICK_CLOSEUP = WM_USER + 1003;
constexpr UINT WM_COLORPICK_SELENDOK = WM_USER + 1004;
constexpr UINT WM_COLORPICK_SELENDCANCEL = WM_USER + 1005;
