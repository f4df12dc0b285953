// The host frames an object's record as a file holding exactly the bytes Serialize writes.
#pragma once

#include "host/module/ExtensionInterface.h"

#include <vector>

// What reading a record file found besides the record the object took.
struct RecordFileRead {
    int version { 0 };  // the record's own
    CString warning;    // bytes left after the whole record, named with the path; empty when there are none
};
// Loads the object from the file. A file that starts with no record's version is refused from its first four
// bytes; one that ends early throws HostError naming it and the byte offset. A newer program's record (a higher
// version) loads as this version's.
RecordFileRead LoadRecordFile(IPageObjectExtension& object, const CString& path);
// Throws HostError when the record read was written by a newer program: what it stored after the map was not
// read, and writing the record back would lose it.
void RefuseNewerWriteBack(const CString& path, const RecordFileRead& read);
// Stores the object into a new file beside the path, which takes its place once complete, so that a failure
// leaves an existing one as it was.
void StoreRecordFile(IPageObjectExtension& object, const CString& path);

// The record the object stores, in memory.
std::vector<BYTE> RecordBytes(IPageObjectExtension& object);
// Loads a record kept in memory; a short one throws HostError.
void LoadRecordBytes(IPageObjectExtension& object, const std::vector<BYTE>& bytes);
