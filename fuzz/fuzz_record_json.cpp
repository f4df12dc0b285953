// Reads any bytes as the JSON form of a record, as import does; a record it accepts must store, load and
// store again into the same bytes.
#include "model/SettingsRecord.h"
#include "platform/Archive.h"
#include "inspect/JsonReader.h"
#include "inspect/RecordJson.h"

#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

std::vector<BYTE> Stored(const CMenuSettings& settings)
{
    CMemFile memory;
    {
        CArchive ar(&memory, CArchive::store);
        StoreRecord(ar, settings);
        ar.Close();
    }
    return memory.Data();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    CMenuSettings settings;
    try {
        ReadRecordJson(std::string_view(reinterpret_cast<const char*>(data), size), settings);
    } catch (const JsonError& e) {
        if (e.line == 0 || e.column == 0 || e.reason.IsEmpty())
            std::abort();
        return 0;
    }
    const std::vector<BYTE> stored = Stored(settings);
    CMenuSettings loaded;
    RecordProgress progress;
    CMemFile file(stored.data(), stored.size());
    CArchive ar(&file, CArchive::load);
    LoadRecord(ar, loaded, progress);
    if (Stored(loaded) != stored)
        std::abort();
    return 0;
}
