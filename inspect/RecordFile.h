// A stored record file read through the module's own loading.
#pragma once

#include "model/SettingsRecord.h"

#include <string>

// False with the reason in error when the file cannot be read or holds no whole record. The path "-" reads
// standard input, for a program that holds a record in memory.
bool ReadRecordFile(const CString& path, CMenuSettings& settings, RecordProgress& progress, CString& error);

// The bytes the module stores for the settings.
std::string StoredRecordBytes(const CMenuSettings& settings);
