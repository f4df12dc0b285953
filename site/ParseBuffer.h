// A growable character buffer for the site parser: room for 4096 characters at first, doubled as it fills.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

// Text gathers at the end of one owned array and is read in place through View, without a
// terminator; growth replaces the array, so an earlier view then dangles.
class CParseBuffer {
public:
    bool IsEmpty() const { return m_nLength == 0; }
    std::u16string_view View() const { return { m_pData.get(), m_nLength }; }
    // The array is kept, so the next text reuses its capacity.
    void Clear() { m_nLength = 0; }
    void DropLast()
    {
        if (m_nLength)
            --m_nLength;
    }

    // The source must not lie in this buffer, since Grow frees the old array before the copy.
    void Append(const char16_t* text, size_t count)
    {
        if (count == 0)
            return;
        if (m_nLength + count > m_nCapacity)
            Grow(m_nLength + count);
        std::memcpy(m_pData.get() + m_nLength, text, count * sizeof(char16_t));
        m_nLength += count;
    }

private:
    void Grow(size_t needed)
    {
        size_t capacity = m_nCapacity ? m_nCapacity : 4096;
        // From 4096, a need of 10000 passes 8192 and stops at 16384.
        while (capacity < needed)
            capacity *= 2;
        std::unique_ptr<char16_t[]> data(new char16_t[capacity]);
        if (m_nLength)
            std::memcpy(data.get(), m_pData.get(), m_nLength * sizeof(char16_t));
        m_pData = std::move(data);
        m_nCapacity = capacity;
    }

    std::unique_ptr<char16_t[]> m_pData;
    size_t m_nLength { 0 };
    size_t m_nCapacity { 0 };
};
