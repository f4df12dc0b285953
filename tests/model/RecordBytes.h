// Stored records as bytes, stored and loaded through the object's own Serialize.
#pragma once

#include "extension/CorvaneExtension.h"
#include "tests/platform/ArchiveBytes.h"

#include <vector>

inline std::vector<BYTE> StoredRecord(CCorvaneExtension& object)
{
    return Stored([&](CArchive& ar) { object.Serialize(ar); });
}

inline void LoadRecordBytes(CCorvaneExtension& object, const std::vector<BYTE>& bytes)
{
    LoadFrom(bytes, [&](CArchive& ar) { object.Serialize(ar); });
}
