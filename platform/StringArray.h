// CStringArray: an ordered, growable array of strings.
#pragma once

#include "String.h"

#include <vector>

// Keeps strings by value in a vector and hands out references into it, which an Add that
// reallocates or a RemoveAll leaves dangling; indices are not checked against GetSize.
class PLATFORM_API CStringArray {
public:
    int GetSize() const { return static_cast<int>(m_Items.size()); }
    CString& ElementAt(int index) { return m_Items[index]; }
    const CString& operator[](int index) const { return m_Items[index]; }
    CString& operator[](int index) { return m_Items[index]; }

    int Add(const CString& text)
    {
        m_Items.push_back(text);
        return GetSize() - 1;
    }
    void RemoveAll() { m_Items.clear(); }

private:
    std::vector<CString> m_Items;
};
