// Names that Windows gives a meaning of their own, and names the host can publish a file under.
#pragma once

#include "platform/String.h"

// The device a file name stands for ("AUX" for "aux.txt", "COM1" for "com1.tar.gz"), or an empty string.
// Windows opens the device, not a file, for such a name in any folder.
CString ReservedDeviceName(const CString& name);
// Why a file argument cannot be used: its last component stands for a device. Empty when it can be used.
CString DeviceNameProblem(const CString& path);

// Why the text cannot be the name of a published file or folder (a folder separator, a character Windows
// refuses, ".", "..", a device name), or an empty string when it can.
CString NameProblem(const CString& name);
