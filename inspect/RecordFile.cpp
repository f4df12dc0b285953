#include "RecordFile.h"

#include "platform/Archive.h"
#include "platform/FileLayer.h"
#include "platform/FileSystem.h"
#include "platform/Unicode.h"
#include "shared/RecordProblems.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Standard input as a file that the archive reads as it goes: a record is read only as far as it goes, and
// no more than the largest input there can be is read at all.
class CInputStream : public CFile {
public:
    // Reads the first bytes, which are read again after them: as many as asked, fewer when the stream ends.
    size_t Start(unsigned char* start, size_t size)
    {
        const UINT n = Read(start, static_cast<UINT>(size));
        m_Start.assign(start, start + n);
        return n;
    }

    UINT Read(void* buffer, UINT count) override
    {
        if (!m_Start.empty()) {
            const UINT n = static_cast<UINT>(std::min<size_t>(count, m_Start.size()));
            std::memcpy(buffer, m_Start.data(), n);
            m_Start.erase(m_Start.begin(), m_Start.begin() + n);
            return n;
        }
        if (m_bTooLarge || m_bFailed)
            return 0;
        // One byte past the limit is asked for, to tell a stream that ends there from one that goes on.
        const std::uint64_t room = kMaxInputFileBytes + 1 - m_nRead;
        const size_t n = std::fread(buffer, 1, static_cast<size_t>(std::min<std::uint64_t>(count, room)), stdin);
        m_nRead += n;
        if (m_nRead > kMaxInputFileBytes) {
            m_bTooLarge = true;
            return 0;
        }
        m_bFailed = n == 0 && std::ferror(stdin);
        return static_cast<UINT>(n);
    }
    // Only what the archive holds counts as left: the rest is not known before it is read.
    DWORD_PTR GetPosition() const override { return 0; }
    DWORD_PTR GetLength() const override { return 0; }

    // Reads what follows to its end, or up to the limit, without keeping it: how many bytes that was, and in
    // problem why the stream could not be read to its end.
    std::uint64_t Skip(CString& problem)
    {
        char buffer[65536];
        std::uint64_t skipped = 0;
        while (const UINT n = Read(buffer, sizeof buffer))
            skipped += n;
        problem = Problem();
        return skipped;
    }

    // Why the stream could not be read whole, or empty.
    CString Problem() const
    {
        if (m_bTooLarge)
            return AfxInputFileProblem({ FileKind::regular, m_nRead });
        return m_bFailed ? CString(u"it cannot be read") : CString();
    }

private:
    std::vector<unsigned char> m_Start;
    std::uint64_t m_nRead { 0 };
    bool m_bTooLarge { false };
    bool m_bFailed { false };
};

// A record file read as the archive takes it: what follows the record is counted from the file's size, which
// the archive's bytes left include, not read.
class CRecordInputFile : public CInputFile {
public:
    std::uint64_t Skip(CString&) { return 0; }
};

// The version a record starts with, or kRecordVersion when there are not four bytes to hold one (the load then
// says where the record ends).
int StartVersion(const unsigned char* start, size_t size)
{
    if (size < 4)
        return kRecordVersion;
    return RecordVersionAt(start);
}

// The record from its input, once the input's start was read; a start that no record has is refused, and
// what follows the record is named.
template <typename Input>
bool LoadFrom(Input& input, const unsigned char* start, size_t startBytes, const CString& name, CMenuSettings& settings,
    RecordProgress& progress, CString& error)
{
    if (!input.Problem().IsEmpty()) {
        error.Format(u"%s: cannot read the record: %s", name, input.Problem());
        return false;
    }
    const int version = StartVersion(start, startBytes);
    if (ClassifyRecordVersion(version) == RecordVersion::NotARecord) {
        error = name + u": " + NotARecordText(version);
        return false;
    }
    CArchive ar(&input, CArchive::load);
    try {
        LoadRecord(ar, settings, progress);
    } catch (const CArchiveException& e) {
        if (!input.Problem().IsEmpty())
            error.Format(u"%s: cannot read the record: %s", name, input.Problem());
        else
            error.Format(u"%s: the record ends early at byte offset %u", name, static_cast<unsigned>(e.m_nPosition));
        return false;
    }
    CString after;
    const std::uint64_t left = ar.GetBytesLeft() + input.Skip(after);
    if (!after.IsEmpty()) {
        error.Format(u"%s: cannot read the record: %s", name, after);
        return false;
    }
    if (left > 0)
        std::fprintf(stderr, "%s\n", Utf16ToUtf8((name + u": " + TrailingBytesText(progress.version, left)).View()).c_str());
    return true;
}

} // namespace

bool ReadRecordFile(const CString& path, CMenuSettings& settings, RecordProgress& progress, CString& error)
{
    unsigned char start[4] = {};
    if (path == u"-") {
        CInputStream stream;
        const size_t got = stream.Start(start, sizeof start);
        return LoadFrom(stream, start, got, u"standard input", settings, progress, error);
    }
    CRecordInputFile file;
    const CString problem = file.OpenUpTo(path, kMaxInputFileBytes);
    if (!problem.IsEmpty()) {
        error.Format(u"%s: cannot read the record: %s", path, problem);
        return false;
    }
    const size_t got = file.ReadStart(start, sizeof start);
    return LoadFrom(file, start, got, path, settings, progress, error);
}

bool RefuseNewerWriteBack(const CString& path, const RecordProgress& progress, CString& error)
{
    if (ClassifyRecordVersion(progress.version) != RecordVersion::Newer)
        return false;
    error = (path == u"-" ? CString(u"standard input") : path) + u": " + NewerWriteBackText(progress.version);
    return true;
}

std::string StoredRecordBytes(const CMenuSettings& settings)
{
    CMemFile memory;
    {
        CArchive ar(&memory, CArchive::store);
        StoreRecord(ar, settings);
        ar.Close();
    }
    const std::vector<BYTE>& data = memory.Data();
    return std::string(reinterpret_cast<const char*>(data.data()), data.size());
}
