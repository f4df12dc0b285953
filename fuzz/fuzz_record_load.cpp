// Loads any bytes as a stored record, then stores it and produces its markup; a stored record must load back
// into exactly the same bytes. The items the load read are also read in the plain form, each array and string
// in room of its own, and must be the same; and an item moved out of the loaded tree must read the same after
// the tree is gone.
#include "tests/model/RecordBytes.h"

#include <cstdlib>
#include <utility>
#include <vector>

namespace {

std::vector<BYTE> StoredItems(CMenuItemArray& items)
{
    return Stored([&](CArchive& ar) { SerializeItemList(ar, items); });
}

// As far as the bytes hold items: the version, then the list, which may end early.
CMenuItemArray PlainItems(const unsigned char* data, size_t size)
{
    CMenuItemArray items;
    try {
        CMemFile file(data, size);
        CArchive ar(&file, CArchive::load);
        int version = 0;
        ar >> version;
        LoadItemList(ar, items, ItemRoom::kOwn);
    } catch (const CArchiveException&) {
    }
    return items;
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
    CMenuItemArray plain = PlainItems(data, size);
    if (StoredItems(plain) != StoredItems(object.m_Items))
        std::abort();
    const std::vector<BYTE> stored = StoredRecord(object);
    object.GetHtml(u"");
    object.GetURLCount();

    CMenuItemArray kept;
    {
        CCorvaneExtension reloaded;
        LoadRecordBytes(reloaded, stored);
        if (StoredRecord(reloaded) != stored)
            std::abort();
        if (!reloaded.m_Items.empty())
            kept.push_back(std::move(reloaded.m_Items.back()));
    }
    if (!plain.empty()) {
        CMenuItemArray last;
        last.push_back(std::move(plain.back()));
        if (StoredItems(kept) != StoredItems(last))
            std::abort();
    }
    return 0;
}
