// Loads any bytes as a stored record, then stores it and produces its markup; a stored record must load back
// into exactly the same bytes.
#include "extension/CorvaneExtension.h"
#include "platform/Archive.h"

#include <cstdlib>
#include <vector>

namespace {

std::vector<BYTE> Stored(CCorvaneExtension& object)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    object.Serialize(ar);
    ar.Close();
    return file.Data();
}

} // namespace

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
    const std::vector<BYTE> stored = Stored(object);
    object.GetHtml(u"");
    object.GetURLCount();

    CCorvaneExtension reloaded;
    CMemFile file(stored.data(), stored.size());
    CArchive ar(&file, CArchive::load);
    reloaded.Serialize(ar);
    if (Stored(reloaded) != stored)
        std::abort();
    return 0;
}
