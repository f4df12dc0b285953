#include "host/files/RecordItems.h"

#include "host/common/HostError.h"
#include "host/files/RecordFile.h"
#include "shared/RecordFormat.h"

void ReadItemTree(CArchive& ar, const std::function<void(const CString& text)>& item)
{
    std::vector<DWORD_PTR> left { ar.ReadCount() };
    while (!left.empty()) {
        if (left.back() == 0) {
            left.pop_back();
            continue;
        }
        --left.back();
        CString text;
        ar >> text;
        CString other;
        for (int i = 1; i < kItemStrings; ++i)
            ar >> other;
        int expanded = 0;
        ar >> expanded;
        item(text);
        left.push_back(ar.ReadCount());
    }
}

void ReadObjectRecord(IPageObjectExtension& object, const std::function<void(CArchive& ar)>& read)
{
    const std::vector<BYTE> record = RecordBytes(object);
    CMemFile file(record.data(), record.size());
    CArchive ar(&file, CArchive::load);
    try {
        int version = 0;
        ar >> version;
        read(ar);
    } catch (const CArchiveException& e) {
        CString message;
        message.Format(u"the object's record ends early at byte offset %u", static_cast<unsigned>(e.m_nPosition));
        throw HostError { message };
    }
}

std::vector<CString> ItemTexts(IPageObjectExtension& object)
{
    std::vector<CString> texts;
    ReadObjectRecord(object, [&](CArchive& ar) { ReadItemTree(ar, [&](const CString& text) { texts.push_back(text); }); });
    return texts;
}
