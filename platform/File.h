// CFile over an operating-system file, and CMemFile over a growable memory block.
#pragma once

#include "Exception.h"

#include <cstdio>
#include <string>
#include <vector>

class PLATFORM_API CFile {
public:
    enum OpenFlags : UINT { modeRead = 0x0000, modeWrite = 0x0001, modeCreate = 0x1000 };
    enum BufferCommand : UINT { bufferRead, bufferWrite, bufferCommit, bufferCheck };
    enum BufferFlags : UINT { bufferDirect = 0x01, bufferBlocking = 0x02 };

    CFile() = default;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    virtual ~CFile();

    // Returns false when the file cannot be opened; nothing is thrown.
    virtual bool Open(const char16_t* path, UINT flags);
    virtual UINT Read(void* buffer, UINT count);
    virtual void Write(const void* buffer, UINT count);
    virtual DWORD_PTR GetPosition() const;
    virtual DWORD_PTR GetLength() const;
    virtual void Close();
    // A file that holds its bytes in memory lends them to an archive instead of copying them: bufferCheck
    // says whether it does (bufferDirect); bufferRead hands out up to count bytes from the position and
    // moves past them; bufferWrite lends room for count bytes at the position, and bufferCommit then says
    // how many of them were written and moves past those. Other files lend nothing.
    virtual UINT GetBufferPtr(UINT command, UINT count = 0, void** start = nullptr, void** max = nullptr);
    const CString& GetFilePath() const { return m_strFileName; }

protected:
    CString m_strFileName;

private:
    std::FILE* m_pStream { nullptr };
};

class PLATFORM_API CMemFile : public CFile {
public:
    CMemFile() = default;
    // Reads the given bytes where they are, as the class library's memory file does with a buffer it is
    // given, so that loading a record read from a file makes no second copy of it: they must stay as they
    // are while the file is used. A write makes a copy of the file's own first.
    CMemFile(const void* data, size_t size);

    bool Open(const char16_t*, UINT) override { return false; }
    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    DWORD_PTR GetPosition() const override { return m_nPosition; }
    DWORD_PTR GetLength() const override { return m_nLength; }
    void Close() override { }
    UINT GetBufferPtr(UINT command, UINT count = 0, void** start = nullptr, void** max = nullptr) override;
    void SeekToBegin() { m_nPosition = 0; }

    // The file's bytes; room lent for writing and not committed is not among them.
    const std::vector<BYTE>& Data() const
    {
        Own();
        DropLentRoom();
        return m_Data;
    }
    // The file's bytes, taken out without a copy; the file is empty afterwards.
    std::vector<BYTE> Detach();

private:
    const BYTE* Bytes() const { return m_pBorrowed ? m_pBorrowed : m_Data.data(); }
    // The borrowed bytes become the file's own.
    void Own() const
    {
        if (m_pBorrowed) {
            m_Data.assign(m_pBorrowed, m_pBorrowed + m_nLength);
            m_pBorrowed = nullptr;
        }
    }
    // Room for at least size bytes, in steps that move the bytes written so far few times.
    void Grow(size_t size);
    void DropLentRoom() const
    {
        if (!m_pBorrowed && m_Data.size() != m_nLength)
            m_Data.resize(m_nLength);
    }

    // The bytes, and while room is lent for writing, that room too; empty while the bytes are borrowed.
    mutable std::vector<BYTE> m_Data;
    mutable const BYTE* m_pBorrowed { nullptr };
    size_t m_nLength { 0 };
    size_t m_nPosition { 0 };
};

// The whole file as bytes; false when it cannot be read whole.
PLATFORM_API bool ReadWholeFile(const char16_t* path, std::string& bytes);
