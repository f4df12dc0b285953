// Loads any bytes as a stored record, then stores it and produces its markup; a stored record must load back
// into exactly the same bytes.
#include "tests/model/RecordBytes.h"

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    CCorvaneExtension object;
    try {
        CMemFile file(data, size);
        CArchive ar(&file, CArchive::load);
        object.Serialize(ar);
    } catch (const CArchiveException& e) {
        if (e.m_cause != CArchiveException::endOfFile)
            std::abort();
    }
    const std::vector<BYTE> stored = StoredRecord(object);
    object.GetHtml(u"");
    object.GetURLCount();

    CCorvaneExtension reloaded;
    LoadRecordBytes(reloaded, stored);
    if (StoredRecord(reloaded) != stored)
        std::abort();
    return 0;
}
