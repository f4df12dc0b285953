// A stored record file read through the module's own loading.
#pragma once

#include "model/SettingsRecord.h"

#include <string>

// False with the reason in error when the file cannot be read, starts with no record's version or holds no
// whole record; bytes after the record are named on standard error. A newer program's record (a higher
// version) reads as this version's. The path "-" reads standard input, for a program that holds a record in
// memory.
bool ReadRecordFile(const CString& path, CMenuSettings& settings, RecordProgress& progress, CString& error);
// True with the reason in error when the record read was written by a newer program: what it stored after the
// map was not read, and a record made from this one would lose it.
bool RefuseNewerWriteBack(const CString& path, const RecordProgress& progress, CString& error);

// The bytes the module stores for the settings.
std::string StoredRecordBytes(const CMenuSettings& settings);
