// One node of the menu tree. Sub-items are owned by value and every copy is deep.
#pragma once

#include "LiveCount.h"

#include "platform/Object.h"
#include "platform/String.h"

#include <vector>

class CMenuItem;
using CMenuItemArray = std::vector<CMenuItem>;

class CMenuItem : public CObject, public CLiveCount<CMenuItem> {
    DECLARE_SERIAL(CMenuItem)
public:
    CMenuItem() = default;
    CMenuItem(const CMenuItem& other);
    CMenuItem(CMenuItem&& other) noexcept = default;
    CMenuItem& operator=(const CMenuItem& other);
    CMenuItem& operator=(CMenuItem&& other) noexcept;
    // Takes the tree apart level by level, so a deeply nested tree cannot exhaust the stack.
    ~CMenuItem() override;

    // The item and its whole sub-tree, in the stored form.
    void Serialize(CArchive& ar) override;

    CString m_strText;
    CString m_strURL;
    CString m_strTarget;
    CString m_strReserved;
    CString m_strTextCopy;
    int m_bExpanded { 1 };
    CMenuItemArray m_SubItems;

private:
    void CopyFields(const CMenuItem& other);
};

// An item list in the stored form: a count, then each item with its sub-tree, depth first.
// Loading appends items as they are read and throws the archive's end-of-file error when data ends.
void SerializeItemList(CArchive& ar, CMenuItemArray& items);
