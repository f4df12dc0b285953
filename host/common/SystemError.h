// Operating-system failures in words, for messages that say why something failed. File errors are the file
// layer's (AfxSystemErrorText, AfxFileErrorText), which the module's tool shares.
#pragma once

#include "platform/FileLayer.h"
#include "platform/String.h"
#include "platform/Types.h"

// An HRESULT as a short phrase; Win32 errors wrapped in an HRESULT read as the error itself.
CString HresultText(HRESULT result);
