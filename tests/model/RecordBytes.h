// Stored records as bytes, stored and loaded through the object's own Serialize.
#pragma once

#include "extension/CorvaneExtension.h"
#include "platform/Archive.h"

#include <vector>

inline std::vector<BYTE> StoredRecord(CCorvaneExtension& object)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        object.Serialize(ar);
        ar.Close();
    }
    return file.Data();
}

inline void LoadRecordBytes(CCorvaneExtension& object, const BYTE* data, size_t size)
{
    CMemFile file(data, size);
    CArchive ar(&file, CArchive::load);
    object.Serialize(ar);
}

inline void LoadRecordBytes(CCorvaneExtension& object, const std::vector<BYTE>& bytes)
{
    LoadRecordBytes(object, bytes.data(), bytes.size());
}
