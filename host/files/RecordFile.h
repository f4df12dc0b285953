// The host frames an object's record as a file holding exactly the bytes Serialize writes.
#pragma once

#include "host/module/ExtensionInterface.h"

#include <vector>

// Loads the object from the file; a short or unreadable file throws HostError naming the byte offset.
void LoadRecordFile(IPageObjectExtension& object, const CString& path);
// Stores the object into memory first, then writes the file so that a failure leaves an existing one as it was.
void StoreRecordFile(IPageObjectExtension& object, const CString& path);

// The record the object stores, in memory.
std::vector<BYTE> RecordBytes(IPageObjectExtension& object);
// Loads a record kept in memory; a short one throws HostError.
void LoadRecordBytes(IPageObjectExtension& object, const std::vector<BYTE>& bytes);
