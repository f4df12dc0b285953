// Operating-system failures in words, for messages that say why something failed.
#pragma once

#include "platform/String.h"
#include "platform/Types.h"

// A Win32 error code (GetLastError) as a short phrase, such as "the disk is full".
CString SystemErrorText(DWORD error);
// Why the file or folder at the path could not be written, made or replaced: the error in words, and for a
// refusal, whether the file, or the folder it goes into, is read-only.
CString FileErrorText(DWORD error, const CString& path);
// An HRESULT as a short phrase; Win32 errors wrapped in an HRESULT read as the error itself.
CString HresultText(HRESULT result);
