// CArchive: the class library's binary archive, byte for byte (wide-character build).
#pragma once

#include "Exception.h"
#include "File.h"

class PLATFORM_API CArchive {
public:
    enum Mode { store = 0, load = 1 };

    CArchive(CFile* file, UINT mode);
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;
    // Flushes a storing archive that was not closed; errors are lost then, as Close reports them.
    ~CArchive();

    bool IsStoring() const { return m_nMode == store; }
    void Flush();
    void Close();

    // Bytes written or consumed so far.
    DWORD_PTR GetPosition() const { return m_nConsumed; }

    void Write(const void* data, UINT count);
    // Reads exactly count bytes or throws the end-of-file error.
    void Read(void* data, UINT count);

    CArchive& operator<<(BYTE value);
    CArchive& operator<<(WORD value);
    CArchive& operator<<(int value);
    CArchive& operator<<(DWORD value);
    CArchive& operator<<(const CString& value);
    CArchive& operator>>(BYTE& value);
    CArchive& operator>>(WORD& value);
    CArchive& operator>>(int& value);
    CArchive& operator>>(DWORD& value);
    CArchive& operator>>(CString& value);

    void WriteCount(DWORD_PTR count);
    DWORD_PTR ReadCount();

    [[noreturn]] void ThrowEndOfFile() const;

private:
    void FillBuffer();

    CFile* m_pFile;
    UINT m_nMode;
    BYTE m_Buffer[4096];
    UINT m_nBufferUsed { 0 }; // storing: bytes waiting; loading: bytes held
    UINT m_nBufferRead { 0 }; // loading: bytes of the buffer already handed out
    DWORD_PTR m_nConsumed { 0 };
};
