// CStringArray: an ordered, growable array of strings.
#pragma once

#include "String.h"

#include <vector>

class PLATFORM_API CStringArray {
public:
    int GetSize() const { return static_cast<int>(m_Items.size()); }
    int GetCount() const { return GetSize(); }
    bool IsEmpty() const { return m_Items.empty(); }
    const CString& GetAt(int index) const { return m_Items[index]; }
    CString& ElementAt(int index) { return m_Items[index]; }
    void SetAt(int index, const CString& text) { m_Items[index] = text; }
    const CString& operator[](int index) const { return m_Items[index]; }
    CString& operator[](int index) { return m_Items[index]; }

    int Add(const CString& text)
    {
        m_Items.push_back(text);
        return GetSize() - 1;
    }
    void RemoveAt(int index, int count = 1) { m_Items.erase(m_Items.begin() + index, m_Items.begin() + index + count); }
    void RemoveAll() { m_Items.clear(); }
    void Copy(const CStringArray& other) { m_Items = other.m_Items; }

private:
    std::vector<CString> m_Items;
};
