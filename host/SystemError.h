// Operating-system failures in words, for messages that say why something failed.
#pragma once

#include "platform/String.h"
#include "platform/Types.h"

// A Win32 error code (GetLastError) as a short phrase, such as "the disk is full".
CString SystemErrorText(DWORD error);
// An HRESULT as a short phrase; Win32 errors wrapped in an HRESULT read as the error itself.
CString HresultText(HRESULT result);
