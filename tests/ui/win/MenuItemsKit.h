// What the General page and menu item dialog tests share: menus written in one line, the page's tree and
// the items it gives back written out as text, and dialog templates compared control by control.
#pragma once

#include "model/MenuItem.h"
#include "tests/helpers/win/DialogDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

inline void PrintTo(const CString& text, std::ostream* out)
{
    *out << '"';
    for (char16_t ch : text.View())
        *out << (ch < 0x80 ? static_cast<char>(ch) : '?');
    *out << '"';
}

namespace menu_test {

using Path = std::vector<std::u16string>;

inline CMenuItem Item(const char16_t* text, std::initializer_list<CMenuItem> children = {}, int expanded = 1)
{
    CMenuItem item;
    item.m_strText = text;
    item.m_strTextCopy = text;
    item.m_bExpanded = expanded;
    item.m_SubItems.assign(children.begin(), children.end());
    return item;
}

inline std::u16string Text(const CString& text) { return std::u16string(text.View()); }

// One line per item, two spaces deeper per level: the text, then every other field.
inline void DescribeItems(const CMenuItemArray& items, std::u16string& out, int depth = 0)
{
    for (const CMenuItem& item : items) {
        out += std::u16string(static_cast<size_t>(depth) * 2, u' ') + Text(item.m_strText) + u" copy="
            + Text(item.m_strTextCopy) + u" url=" + Text(item.m_strURL) + u" target=" + Text(item.m_strTarget)
            + u" reserved=" + Text(item.m_strReserved) + (item.m_bExpanded ? u" open" : u" closed") + u"\n";
        DescribeItems(item.m_SubItems, out, depth + 1);
    }
}

inline std::u16string DescribeItems(const CMenuItemArray& items)
{
    std::u16string out;
    DescribeItems(items, out);
    return out;
}

inline HTREEITEM TreeNext(HWND tree, HTREEITEM item, UINT code)
{
    return reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
}

// The rectangle of a node's text, in the tree's client coordinates.
inline RECT LabelRect(HWND tree, HTREEITEM item)
{
    RECT label {};
    std::memcpy(&label, &item, sizeof(item));
    ::SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&label));
    return label;
}

// The tree as the user sees it: one line per node, two spaces deeper per level; a node with children
// says whether it is open.
inline std::u16string Outline(DialogDriver& ui, int id)
{
    const HWND tree = ui.Item(id);
    struct Frame {
        HTREEITEM item;
        size_t depth;
    };
    std::vector<Frame> pending;
    for (HTREEITEM item = TreeNext(tree, nullptr, TVGN_ROOT); item; item = TreeNext(tree, item, TVGN_NEXT))
        pending.push_back({ item, 0 });
    std::reverse(pending.begin(), pending.end());
    std::u16string out;
    while (!pending.empty()) {
        const Frame frame = pending.back();
        pending.pop_back();
        out += std::u16string(frame.depth * 2, u' ') + ui.TreeItemText(id, frame.item);
        std::vector<Frame> children;
        for (HTREEITEM child = TreeNext(tree, frame.item, TVGN_CHILD); child; child = TreeNext(tree, child, TVGN_NEXT))
            children.push_back({ child, frame.depth + 1 });
        if (!children.empty()) {
            const auto state = ::SendMessageW(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(frame.item), TVIS_EXPANDED);
            out += (state & TVIS_EXPANDED) ? u" (open)" : u" (closed)";
        }
        out += u"\n";
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return out;
}

// Colours a person cannot tell apart at a glance: each channel within 24 of the other's.
inline bool NearlyEqual(COLORREF a, COLORREF b)
{
    const auto within = [](int x, int y) { return x - y < 24 && y - x < 24; };
    return within(GetRValue(a), GetRValue(b)) && within(GetGValue(a), GetGValue(b)) && within(GetBValue(a), GetBValue(b));
}

// The middle of a node's text, in the tree's client coordinates.
inline POINT NodePoint(DialogDriver& ui, int id, const Path& path)
{
    const HTREEITEM item = ui.FindTreeItem(id, path);
    EXPECT_NE(item, nullptr) << "no node " << std::string(path.back().begin(), path.back().end());
    const RECT rect = LabelRect(ui.Item(id), item);
    return { (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2 };
}

} // namespace menu_test

namespace menu_test {

// One control of a dialog template: its place in the template (and so in the tab order), kind, text,
// position in dialog units, and the style bits it must and must not have.
struct TemplateControl {
    int id;
    const char16_t* className;
    const char16_t* text; // null for a combo box, whose text is its selection
    RECT dialogUnits; // left, top, width, height; a combo box's height includes its list
    DWORD styleSet;
    DWORD styleClear;
};

// Compares the children of a dialog, in their order, with a template written out from the rules.
inline void ExpectControls(HWND dialog, const std::vector<TemplateControl>& expected)
{
    HWND child = ::GetWindow(dialog, GW_CHILD);
    for (const TemplateControl& c : expected) {
        ASSERT_NE(child, nullptr) << "control " << c.id << " is missing";
        wchar_t className[64] = {};
        ::GetClassNameW(child, className, 64);
        wchar_t text[128] = {};
        ::GetWindowTextW(child, text, 128);
        EXPECT_EQ(::GetDlgCtrlID(child), c.id);
        EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(className)), c.className) << c.id;
        if (c.text) {
            EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(text)), c.text) << c.id;
        }
        // Each of position and size is converted on its own, as the dialog manager does.
        RECT want = c.dialogUnits;
        ::MapDialogRect(dialog, &want);
        want.right += want.left;
        want.bottom += want.top;
        RECT got {};
        ::GetWindowRect(child, &got);
        ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&got), 2);
        const bool combo = std::u16string(c.className) == u"ComboBox";
        EXPECT_TRUE(got.left == want.left && got.top == want.top && got.right == want.right
            && (combo || got.bottom == want.bottom))
            << c.id << ": " << got.left << "," << got.top << "," << got.right << "," << got.bottom << " instead of "
            << want.left << "," << want.top << "," << want.right << "," << want.bottom;
        const DWORD style = static_cast<DWORD>(::GetWindowLongPtrW(child, GWL_STYLE));
        EXPECT_EQ(style & c.styleSet, c.styleSet) << c.id << std::hex << " style " << style;
        EXPECT_EQ(style & c.styleClear, 0u) << c.id << std::hex << " style " << style;
        child = ::GetWindow(child, GW_HWNDNEXT);
    }
    EXPECT_EQ(child, nullptr) << "more controls than the template has";
}

} // namespace menu_test
