// CArchive: the class library's binary archive, byte for byte (wide-character build).
#pragma once

#include "Exception.h"
#include "File.h"
#include "SharedArena.h"
#include "StringArena.h"
#include "Units.h"

#include <cstring>
#include <memory>

// The loops over a record's items read several strings each: their reading belongs in the loop's body.
#if defined(__GNUC__)
#define RAMULET_ALWAYS_INLINE __attribute__((always_inline))
#else
#define RAMULET_ALWAYS_INLINE
#endif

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
    DWORD_PTR GetPosition() const { return m_nBase + static_cast<DWORD_PTR>(m_pCur - m_pStart); }
    // Loading: bytes that can still be read, as far as the file says.
    DWORD_PTR GetBytesLeft() const;

    void Write(const void* data, UINT count);
    // Reads exactly count bytes or throws the end-of-file error.
    void Read(void* data, UINT count);

    // Scalars are stored little-endian, which is this processor's order: they are copied as they are.
    CArchive& operator<<(BYTE value) { return Put(value); }
    CArchive& operator<<(WORD value) { return Put(value); }
    CArchive& operator<<(int value) { return Put(value); }
    CArchive& operator<<(DWORD value) { return Put(value); }
    CArchive& operator<<(const CString& value)
    {
        if (!PutShortString(m_pCur, m_pEnd, value))
            WriteString(value);
        return *this;
    }
    // Strings one after another, as operator<< writes them, with the window's ends kept at hand.
    template <typename... Strings>
    void WriteStrings(const Strings&... values)
    {
        BYTE* p = m_pCur;
        BYTE* end = m_pEnd;
        const auto one = [&](const CString& value) RAMULET_ALWAYS_INLINE {
            if (PutShortString(p, end, value))
                return;
            m_pCur = p;
            WriteString(value);
            p = m_pCur;
            end = m_pEnd;
        };
        (one(values), ...);
        m_pCur = p;
    }
    CArchive& operator>>(BYTE& value) { return Get(value); }
    CArchive& operator>>(WORD& value) { return Get(value); }
    CArchive& operator>>(int& value) { return Get(value); }
    CArchive& operator>>(DWORD& value) { return Get(value); }
    // Strings that a load reads are carved from blocks the archive starts (CStringArena).
    CArchive& operator>>(CString& value)
    {
        if (!TakeShortString(m_pCur, m_pEnd, value, m_Strings))
            ReadString(value);
        return *this;
    }
    // Strings one after another, as operator>> reads them, with the window's ends kept at hand.
    template <typename... Strings>
    void ReadStrings(Strings&... values) { ReadStringsFrom(m_Strings, values...); }
    // The same, the short ones lent by the arena: for the fields of what lies in the arena's blocks.
    template <typename... Strings>
    void LendStrings(CSharedArena& arena, Strings&... values) { ReadStringsFrom(arena, values...); }

    void WriteCount(DWORD_PTR count)
    {
        if (count < 0xFFFF) {
            *this << static_cast<WORD>(count);
        } else {
            *this << WORD(0xFFFF) << static_cast<DWORD>(count);
        }
    }
    DWORD_PTR ReadCount()
    {
        WORD w;
        *this >> w;
        if (w != 0xFFFF)
            return w;
        DWORD d;
        *this >> d;
        return d;
    }

    [[noreturn]] void ThrowEndOfFile() const;

private:
    // The wide mark FF FFFE and the length 0, as a little-endian dword.
    static constexpr DWORD kEmptyWideString = 0x00FFFEFF;

    template <typename T>
    CArchive& Put(T value)
    {
        if (m_pEnd - m_pCur >= static_cast<std::ptrdiff_t>(sizeof(T))) {
            std::memcpy(m_pCur, &value, sizeof(T));
            m_pCur += sizeof(T);
        } else {
            Write(&value, sizeof(T));
        }
        return *this;
    }
    template <typename T>
    CArchive& Get(T& value)
    {
        if (m_pEnd - m_pCur >= static_cast<std::ptrdiff_t>(sizeof(T))) {
            std::memcpy(&value, m_pCur, sizeof(T));
            m_pCur += sizeof(T);
        } else {
            Read(&value, sizeof(T));
        }
        return *this;
    }
    // Loading: makes the next bytes of the file the window; false at the end of the data.
    bool Refill();
    // Loading: at least count bytes in the window when the data holds them and the buffer can.
    bool Ensure(UINT count);
    // Storing to a file that lends its memory: commits what was written and takes room for count bytes or more.
    void LendRoom(UINT count);
    CArchive& ReadString(CString& value);
    CArchive& WriteString(const CString& value);
    // The usual cases, written and read in place: a wide string shorter than 255 units with all of it in
    // the window [p, end); false, with nothing done, otherwise.
    RAMULET_ALWAYS_INLINE static bool PutShortString(BYTE*& p, BYTE* end, const CString& value)
    {
        const DWORD length = static_cast<DWORD>(value.GetLength());
        if (length >= 0xFF || static_cast<size_t>(end - p) < 4 + length * sizeof(char16_t))
            return false;
        const DWORD head = kEmptyWideString | (length << 24);
        std::memcpy(p, &head, 4);
        CopyUnits(reinterpret_cast<char16_t*>(p + 4), value.GetString(), length);
        p += 4 + length * sizeof(char16_t);
        return true;
    }
    template <typename Room, typename... Strings>
    void ReadStringsFrom(Room& room, Strings&... values)
    {
        BYTE* p = m_pCur;
        BYTE* end = m_pEnd;
        const auto one = [&](CString& value) RAMULET_ALWAYS_INLINE {
            if (TakeShortString(p, end, value, room))
                return;
            m_pCur = p;
            ReadString(value);
            p = m_pCur;
            end = m_pEnd;
        };
        (one(values), ...);
        m_pCur = p;
    }
    static char16_t* Units(CStringArena& room, CString& value, int length) { return room.Carve(value, length); }
    static char16_t* Units(CSharedArena& room, CString& value, int length) { return room.Lend(value, length); }
    template <typename Room>
    RAMULET_ALWAYS_INLINE static bool TakeShortString(BYTE*& p, BYTE* end, CString& value, Room& room)
    {
        if (end - p < 4)
            return false;
        DWORD head;
        std::memcpy(&head, p, 4);
        const DWORD length = head >> 24;
        if ((head & 0xFFFFFF) != (kEmptyWideString & 0xFFFFFF) || length == 0xFF
            || static_cast<size_t>(end - p) - 4 < length * sizeof(char16_t))
            return false;
        p += 4;
        if (length)
            CopyUnits(Units(room, value, static_cast<int>(length)), reinterpret_cast<const char16_t*>(p), length);
        else if (!value.IsEmpty())
            value.Empty();
        p += length * sizeof(char16_t);
        return true;
    }
    void ReadStringUnits(CString& value, DWORD length, int charSize);
    // Loading: the end-of-file error at the file's end, the bytes up to it passed over unread.
    [[noreturn]] void ThrowEndOfFileAtTheEnd();

    CFile* m_pFile;
    UINT m_nMode;
    // The window of bytes being written or read: the buffer, or the memory of a file that lends it.
    BYTE* m_pStart { nullptr };
    BYTE* m_pCur { nullptr };
    BYTE* m_pEnd { nullptr };
    DWORD_PTR m_nBase { 0 }; // bytes written or consumed before the window
    bool m_bDirect { false };
    CStringArena m_Strings;
    // Large, so that a file is read and written in few calls: each is a system call, and costly under Wine.
    static constexpr UINT kBufferBytes = 64 * 1024;
    static constexpr UINT kFirstLentBytes = 4 * 1024;
    UINT m_nLent { 0 }; // the room last asked of a lending file
    std::unique_ptr<BYTE[]> m_pBuffer;
};
