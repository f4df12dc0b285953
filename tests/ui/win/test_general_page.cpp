// The General page in the platform's property sheet, driven as a user would: adding, editing, deleting,
// the move buttons, drag and drop with the mouse, and what OK gives back. Every test also checks that each
// node owns exactly one item and that the page leaves no item behind.
#include "ColorTestDialog.h"
#include "MenuItemsKit.h"

#include "resources/resource.h"
#include "tests/helpers/win/HighContrastScheme.h"
#include "tests/helpers/win/WindowDpiDouble.h"
#include "ui/GeneralPage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <set>

using namespace menu_test;

namespace {

// A top-level A with three children (the second with one of its own), a leaf B, a closed C with one child.
CMenuItemArray SampleMenu()
{
    // The third argument 0 makes C closed; A leaves it out and comes up open. There are eight
    // items in all, the number of nodes the tree shows below its root.
    return {
        Item(u"A", { Item(u"A1"), Item(u"A2", { Item(u"A2a") }), Item(u"A3") }),
        Item(u"B"),
        Item(u"C", { Item(u"C1") }, 0),
    };
}

// What Outline gives for SampleMenu in a page just opened. Only nodes with children get a mark in
// brackets. The drag test also uses this text to tell that nothing moved.
constexpr const char16_t* kSampleOutline = u"Ramulet (open)\n"
                                           u"  A (open)\n"
                                           u"    A1\n"
                                           u"    A2 (open)\n"
                                           u"      A2a\n"
                                           u"    A3\n"
                                           u"  B\n"
                                           u"  C (closed)\n"
                                           u"    C1\n";

struct GeneralPage : testing::Test {
    void SetUp() override
    {
        // Taken before the page exists, so that TearDown compares two moments at which no page
        // holds items.
        liveBefore = CMenuItem::GetLiveCount();
        page.emplace();
    }

    void TearDown() override
    {
        // OK collects the menu from the nodes' items the page keeps in the tree's shape; the plain form
        // reads it from the tree control, as it was just before OK.
        if (fromTheTreeAtOk) {
            EXPECT_EQ(DescribeItems(page->m_items), *fromTheTreeAtOk) << "OK's items are not the tree's";
        }
        page.reset();
        EXPECT_EQ(CMenuItem::GetLiveCount(), liveBefore) << "items leaked (above 0) or freed twice (below)";
    }

    // Shows the sheet modally while the driver runs the steps, and returns what DoModal gave, the
    // button that closed it. The sheet only borrows the page, which lives on, so a test can read
    // m_items afterwards.
    INT_PTR Run(const std::function<void(DialogDriver&)>& steps)
    {
        CPropertySheet sheet(u"Ramulet");
        // The Help button needs the flag twice: on the sheet to appear and on the page to be
        // enabled. PSH_NOAPPLYNOW takes the Apply button away.
        sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW | PSH_HASHELP;
        page->m_psp.dwFlags |= PSP_HASHELP;
        sheet.AddPage(&*page);
        // Taken after the page has its items and before the tree is filled, so whatever is added
        // from here on must belong to nodes. The page's array and the test's own case tables are
        // in this number and cancel out.
        liveAtOpen = CMenuItem::GetLiveCount();
        DialogDriver driver;
        return driver.Run([&] { return sheet.DoModal(); }, steps);
    }

    // Checks the nodes' items, then closes the sheet with the button.
    void Close(DialogDriver& ui, int button)
    {
        ExpectOneItemPerNode(ui);
        if (button == IDOK) {
            ui.OnDialogThread([&] {
                CMenuItemArray items;
                page->CollectMenuItems(page->m_hRoot, items);
                fromTheTreeAtOk = DescribeItems(items);
            });
        }
        ui.Click(button);
    }

    // Every node but the root carries an item of its own with the node's text, and no other item has
    // come into being since the sheet opened. The walk runs on the dialog's thread, which owns the items;
    // what it finds is checked here.
    void ExpectOneItemPerNode(DialogDriver& ui)
    {
        const HWND tree = ui.Item(IDC_MENU_TREE);
        ASSERT_NE(tree, nullptr) << "the sheet has no tree";
        int nodes = 0;
        int live = 0;
        std::vector<std::u16string> faults;
        ui.OnDialogThread([&] {
            std::set<const CMenuItem*> objects;
            // A depth-first walk with a stack of its own instead of recursion. The root is only
            // the starting point; nodes are counted as children, so the root itself is neither
            // counted nor expected to carry an item.
            std::vector<HTREEITEM> pending { TreeNext(tree, nullptr, TVGN_ROOT) };
            while (!pending.empty()) {
                const HTREEITEM node = pending.back();
                pending.pop_back();
                for (HTREEITEM child = TreeNext(tree, node, TVGN_CHILD); child; child = TreeNext(tree, child, TVGN_NEXT)) {
                    // Room for 1023 units and the terminator. A longer text would come back cut
                    // and be reported as a mismatch.
                    wchar_t text[1024] = {};
                    TVITEMW tv {};
                    tv.mask = TVIF_PARAM | TVIF_TEXT;
                    tv.hItem = child;
                    tv.pszText = text;
                    tv.cchTextMax = 1024;
                    ::SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&tv));
                    const auto* object = reinterpret_cast<const CMenuItem*>(tv.lParam);
                    ++nodes;
                    const std::u16string shown = reinterpret_cast<const char16_t*>(text);
                    // The null check comes first because the later branches read the object. A
                    // failed insert means that an earlier node already has this very item, which
                    // would be deleted twice.
                    if (!object || !objects.insert(object).second)
                        faults.push_back(u"node " + shown + u" has no item of its own");
                    else if (Text(object->m_strText) != shown)
                        faults.push_back(u"node " + shown + u" shows another item's text " + Text(object->m_strText));
                    else if (!object->m_SubItems.empty() || !object->m_strReserved.IsEmpty())
                        faults.push_back(u"node " + shown + u"'s item keeps sub-items or reserved text");
                    pending.push_back(child);
                }
            }
            // Counted in the same call as the walk, so the dialog can't handle a message in
            // between and change the tree.
            live = CMenuItem::GetLiveCount();
        });
        for (const std::u16string& fault : faults)
            ADD_FAILURE() << std::string(fault.begin(), fault.end());
        // For the sample menu: 8 items alive at the start, 16 with the tree filled, so the
        // difference is 8, one for each node. More would be items without a node, fewer would be
        // nodes without an item.
        EXPECT_EQ(live - liveAtOpen, nodes);
    }

    // Must be called before Run, which takes its count with these items already in place. A test
    // that needs its array again passes a copy.
    void Open(CMenuItemArray items) { page->m_items = std::move(items); }

    // The order is up, down, out, in; every expected array in the tests follows it.
    static std::array<bool, 4> MoveButtons(DialogDriver& ui)
    {
        return { ui.IsEnabled(IDC_MOVE_UP), ui.IsEnabled(IDC_MOVE_DOWN), ui.IsEnabled(IDC_MOVE_OUT),
            ui.IsEnabled(IDC_MOVE_IN) };
    }

    // Runs "&Add..." and gives back the text the dialog proposed; OK adds the item, else it is cancelled.
    static std::u16string Add(DialogDriver& ui, bool ok = true)
    {
        ui.Click(IDC_ADD_ITEM);
        // If the dialog doesn't come up the result is empty, so the caller's comparison with a
        // name fails instead of the steps hanging on a missing window.
        if (!ui.WaitForTop(u"Add Menu Item"))
            return {};
        // Read before the click, which closes the dialog and takes the edit field with it.
        const std::u16string proposed = ui.Text(IDC_ITEM_TEXT);
        ui.Click(ok ? IDOK : IDCANCEL);
        return proposed;
    }

    std::optional<std::u16string> fromTheTreeAtOk;
    int liveBefore { 0 };
    int liveAtOpen { 0 };
    // Optional, so that a test can destroy the page and build a new one in place, and TearDown can
    // end its life before counting.
    std::optional<CGeneralPage> page;
};

} // namespace

TEST_F(GeneralPage, OpensOnTheExpandedRootAloneAndAddsTopLevelItems)
{
    const INT_PTR result = Run([&](DialogDriver& ui) {
        EXPECT_EQ(ui.TextOf(ui.Top()), u"Ramulet");
        EXPECT_EQ(Outline(ui, IDC_MENU_TREE), u"Ramulet\n");
        EXPECT_EQ(ui.TreeSelectionText(IDC_MENU_TREE), u"");
        EXPECT_EQ(MoveButtons(ui), (std::array<bool, 4> { false, false, false, false }));
        for (const int hidden : { IDC_COPY_ITEM, IDC_PASTE_ITEM })
            EXPECT_TRUE(!ui.IsVisible(hidden) && !ui.IsEnabled(hidden));
        // Without a selection Edit and Delete have nothing to act on: greyed.
        EXPECT_FALSE(ui.IsEnabled(IDC_EDIT_ITEM));
        EXPECT_FALSE(ui.IsEnabled(IDC_DELETE_ITEM));
        EXPECT_EQ(Add(ui), u"Item1");
        EXPECT_EQ(Add(ui), u"Item2");
        EXPECT_EQ(Add(ui, false), u"Item3");
        EXPECT_EQ(Outline(ui, IDC_MENU_TREE), u"Ramulet (open)\n  Item1\n  Item2\n");
        Close(ui, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(DescribeItems(page->m_items), u"Item1 copy=Item1 url= target= reserved= closed\n"
                                            u"Item2 copy=Item2 url= target= reserved= closed\n");
}

TEST_F(GeneralPage, AddProposesTheLowestNumberNoNodeBearsIgnoringCase)
{
    struct Case {
        CMenuItemArray items;
        const char16_t* proposed;
    };
    // In the second case ITEM1 sits two levels down in capitals and Item2 at the top, so 3 is the
    // first free number. In the last one 4294967297 is 2^32 + 1, which would wrap to 1 in 32 bits;
    // the answer has to be Item2 all the same.
    const Case cases[] = {
        { { Item(u"Item1"), Item(u"Item3") }, u"Item2" },
        { { Item(u"Item2"), Item(u"x", { Item(u"y", { Item(u"ITEM1") }) }) }, u"Item3" },
        { { Item(u"item1"), Item(u"iTeM2") }, u"Item3" },
        // Only the exact form counts: no leading zero, space, sign or trailing text.
        { { Item(u"Item01"), Item(u"Item 1"), Item(u"Item+1"), Item(u"Item1x"), Item(u"Item"), Item(u"Item0") }, u"Item1" },
        { { Item(u"Item4294967297"), Item(u"Item1") }, u"Item2" },
    };
    for (const Case& c : cases) {
        // Replacing the page destroys the former one with its items before Run takes the count for
        // this case.
        page.emplace();
        Open(c.items);
        Run([&](DialogDriver& ui) {
            EXPECT_EQ(Add(ui, false), c.proposed);
            Close(ui, IDCANCEL);
        });
    }
}

TEST_F(GeneralPage, ProposesTheNextNumberAfterTenThousandItemsInOneWalk)
{
    CMenuItemArray items;
    // Number i lands at index i - 1, which the changes below build on: index 4999 is Item5000 and
    // index 6999 is Item7000.
    for (int i = 1; i <= 10000; ++i) {
        CString text;
        text.Format(u"Item%d", i);
        items.push_back(Item(text));
    }
    // The last one holds the gap, deep down.
    items[4999].m_strText = u"nested";
    // The number 5000 stays taken, but only by a child and in capitals. A search that skipped the
    // lower levels or minded case would wrongly give Item5000.
    items[4999].m_SubItems.push_back(Item(u"ITEM5000"));
    // This frees 7000, the one number from 1 to 10000 that no node bears any more.
    items[6999].m_strText = u"Seven";
    Open(std::move(items));
    CString proposed;
    Run([&](DialogDriver& ui) {
        // Called directly, without the Add dialog, but on the dialog's thread, because the method
        // reads the tree. Closing then checks 10001 nodes: the ten thousand and the nested one.
        ui.OnDialogThread([&] { proposed = page->GetUniqueItemText(); });
        Close(ui, IDCANCEL);
    });
    EXPECT_EQ(proposed, CString(u"Item7000"));
}

TEST_F(GeneralPage, NamesFreedByDeleteEditOrAMoveAreProposedAgain)
{
    Open({ Item(u"Item1"), Item(u"Item2"), Item(u"Item3"), Item(u"Item4") });
    Run([&](DialogDriver& ui) {
        ui.SelectTreeItem(IDC_MENU_TREE, { u"Ramulet", u"Item1" });
        ui.Click(IDC_DELETE_ITEM);
        // An item is added under the selection, and after a delete the tree picks a node of its
        // own. Selecting the root makes sure that the new Item1 goes to the top level.
        ui.SelectTreeItem(IDC_MENU_TREE, { u"Ramulet" });
        EXPECT_EQ(Add(ui), u"Item1");
        ui.SelectTreeItem(IDC_MENU_TREE, { u"Ramulet", u"Item2" });
        ui.Click(IDC_EDIT_ITEM);
        ASSERT_TRUE(ui.WaitForTop(u"Edit Menu Item"));
        ui.TypeOver(IDC_ITEM_TEXT, u"Two");
        ui.Click(IDOK);
        // Cancelled, so Item2 stays free; the renamed node no longer holds it.
        EXPECT_EQ(Add(ui, false), u"Item2");
        // A move puts copies of the branch's items in new nodes and deletes the old ones.
        ui.SelectTreeItem(IDC_MENU_TREE, { u"Ramulet", u"Item4" });
        // Item4 becomes a child of Item3, its previous sibling, so deleting Item3 next removes
        // both.
        ui.Click(IDC_MOVE_IN);
        ui.SelectTreeItem(IDC_MENU_TREE, { u"Ramulet", u"Item3" });
        ui.Click(IDC_DELETE_ITEM);
        ui.SelectTreeItem(IDC_MENU_TREE, { u"Ramulet", u"Item1" });
        ui.Click(IDC_DELETE_ITEM);
        // Only "Two" is left in the tree. All four numbers are free again and the lowest comes
        // first.
        EXPECT_EQ(Add(ui, false), u"Item1");
        Close(ui, IDCANCEL);
    });
}

TEST_F(GeneralPage, AddUnderASelectedItemExpandsItAndKeepsTheSelection)
{
    Open(SampleMenu());
    Run([&](DialogDriver& ui) {
        EXPECT_EQ(Outline(ui, IDC_MENU_TREE), kSampleOutline);
        ui.SelectTreeItem(IDC_MENU_TREE, { u"Ramulet", u"C" });
        // The new node becomes C's last child, after C1, and C opens to show it.
        EXPECT_EQ(Add(ui), u"Item1");
        EXPECT_EQ(ui.TreeSelectionText(IDC_MENU_TREE), u"C");
        ui.SelectTreeItem(IDC_MENU_TREE, { u"Ramulet", u"A", u"A1" });
        // Kept for comparison: a new child changes nothing about where A1 itself can move, so the
        // buttons must be the same after the add.
        const auto buttons = MoveButtons(ui);
        // Numbers are unique over the whole tree, not per parent. Item1 is already under C, so
        // A1's first child is Item2.
        EXPECT_EQ(Add(ui), u"Item2");
        EXPECT_EQ(ui.TreeSelectionText(IDC_MENU_TREE), u"A1");
        EXPECT_EQ(MoveButtons(ui), buttons);
        ui.SelectTreeItem(IDC_MENU_TREE, { u"Ramulet" });
        EXPECT_EQ(Add(ui), u"Item3");
        EXPECT_EQ(Outline(ui, IDC_MENU_TREE), u"Ramulet (open)\n"
                                              u"  A (open)\n"
                                              u"    A1 (open)\n"
                                              u"      Item2\n"
                                              u"    A2 (open)\n"
                                              u"      A2a\n"
                                              u"    A3\n"
                                              u"  B\n"
                                              u"  C (open)\n"
                                              u"    C1\n"
                                              u"    Item1\n"
                                              u"  Item3\n");
        Close(ui, IDCANCEL);
    });
}

TEST_F(GeneralPage, EditAndDeleteOnTheRootDoNothingAndTheRootStaysOpen)
{
    Open(SampleMenu());
    Run([&](DialogDriver& ui) {
        ui.SelectTreeItem(IDC_MENU_TREE, { u"Ramulet" });
        EXPECT_EQ(MoveButtons(ui), (std::array<bool, 4> { false, false, false, false }));
        EXPECT_FALSE(ui.IsEnabled(IDC_EDIT_ITEM));
        EXPECT_FALSE(ui.IsEnabled(IDC_DELETE_ITEM));
        ui.DoubleClickAt(IDC_MENU_TREE, NodePoint(ui, IDC_MENU_TREE, { u"Ramulet" }));
        EXPECT_EQ(ui.TextOf(ui.Top()), u"Ramulet");
        // The keyboard's collapse is refused for the root, not for an item.
        ui.Focus(IDC_MENU_TREE);
        ui.SelectTreeItem(IDC_MENU_TREE, { u"Ramulet" });
        ui.PressKey(VK_LEFT);
        ui.SelectTreeItem(IDC_MENU_TREE, { u"Ramulet", u"A" });
        ui.PressKey(VK_LEFT);
        EXPECT_EQ(Outline(ui, IDC_MENU_TREE), u"Ramulet (open)\n"
                                              u"  A (closed)\n"
                                              u"    A1\n"
                                              u"    A2 (open)\n"
                                              u"      A2a\n"
                                              u"    A3\n"
                                              u"  B\n"
                                              u"  C (closed)\n"
                                              u"    C1\n");
        Close(ui, IDCANCEL);
    });
}

TEST_F(GeneralPage, EditChangesTheNodeAndItsItemAndDeleteRemovesAWholeBranch)
{
    CMenuItemArray items = SampleMenu();
    items[1].m_strURL = u"http://example.com/b";
    items[1].m_strTarget = u"_blank";
    Open(std::move(items));
    const INT_PTR result = Run([&](DialogDriver& ui) {
        ui.SelectTreeItem(IDC_MENU_TREE, { u"Ramulet", u"B" });
        ui.Click(IDC_EDIT_ITEM);
        ASSERT_TRUE(ui.WaitForTop(u"Edit Menu Item"));
        EXPECT_EQ(ui.Text(IDC_ITEM_TEXT), u"B");
        EXPECT_EQ(ui.Text(IDC_ITEM_URL), u"http://example.com/b");
        ui.TypeOver(IDC_ITEM_TEXT, u"Bee");
        ui.TypeOver(IDC_ITEM_URL, u"http://example.com/bee");
        ui.Click(IDOK);
        // A double click edits too, and leaves the branch folded as it was; Cancel changes nothing.
        ui.DoubleClickAt(IDC_MENU_TREE, NodePoint(ui, IDC_MENU_TREE, { u"Ramulet", u"C" }));
        ASSERT_TRUE(ui.WaitForTop(u"Edit Menu Item"));
        ui.TypeOver(IDC_ITEM_TEXT, u"not this");
        ui.Click(IDCANCEL);
        ASSERT_TRUE(ui.WaitForTop(u"Ramulet"));
        EXPECT_NE(Outline(ui, IDC_MENU_TREE).find(u"  C (closed)\n"), std::u16string::npos) << "the double click folded C";
        ui.SelectTreeItem(IDC_MENU_TREE, { u"Ramulet", u"A" });
        ui.Click(IDC_DELETE_ITEM);
        EXPECT_EQ(ui.TextOf(ui.Top()), u"Ramulet") << "no question is asked";
        Close(ui, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(DescribeItems(page->m_items),
        u"Bee copy=Bee url=http://example.com/bee target=_blank reserved= open\n"
        // The double click that edited C left it folded.
        u"C copy=C url= target= reserved= closed\n"
        u"  C1 copy=C1 url= target= reserved= open\n");
}

// The keys a tree's user reaches for: F2 edits the selected item, Delete removes its branch as the button
// does; on the root neither does anything.
TEST_F(GeneralPage, F2EditsAndDeleteRemovesTheSelectedBranchFromTheTree)
{
    Open(SampleMenu());
    const INT_PTR result = Run([&](DialogDriver& ui) {
        ui.SelectTreeItem(IDC_MENU_TREE, { u"Ramulet", u"B" });
        // Keys go to the window with the focus, and selecting a node doesn't give the tree the
        // focus by itself.
        ui.Focus(IDC_MENU_TREE);
        ui.PressKey(VK_F2);
        ASSERT_TRUE(ui.WaitForTop(u"Edit Menu Item"));
        EXPECT_EQ(ui.Text(IDC_ITEM_TEXT), u"B");
        ui.TypeOver(IDC_ITEM_TEXT, u"Bee");
        ui.Click(IDOK);
        // The edit dialog has to be gone before the next steps, which look for the tree in the
        // window on top.
        ui.WaitForTop(u"Ramulet");
        ui.SelectTreeItem(IDC_MENU_TREE, { u"Ramulet", u"A" });
        ui.Focus(IDC_MENU_TREE);
        ui.PressKey(VK_DELETE);
        EXPECT_EQ(ui.TextOf(ui.Top()), u"Ramulet") << "no question is asked";
        ui.SelectTreeItem(IDC_MENU_TREE, { u"Ramulet" });
        ui.Focus(IDC_MENU_TREE);
        // With the root selected both keys must be ignored. The outline below would show a
        // deletion, and the window on top an edit dialog.
        ui.PressKey(VK_DELETE);
        ui.PressKey(VK_F2);
        EXPECT_EQ(ui.TextOf(ui.Top()), u"Ramulet");
        EXPECT_EQ(Outline(ui, IDC_MENU_TREE), u"Ramulet (open)\n  Bee\n  C (closed)\n    C1\n");
        Close(ui, IDOK);
    });
    EXPECT_EQ(result, IDOK);
}

// The node the buttons act on shows as selected while the focus is on a button: its label is drawn in a
// colour that stands out from the tree's background (the button face, which the tree would use, is
// nearly white in some colour schemes).
TEST_F(GeneralPage, TheSelectedNodeShowsWhileTheTreeHasNoFocus)
{
    Open(SampleMenu());
    Run([&](DialogDriver& ui) {
        ui.SelectTreeItem(IDC_MENU_TREE, { u"Ramulet", u"B" });
        ui.Focus(IDC_MOVE_UP);
        const HWND tree = ui.Item(IDC_MENU_TREE);
        const HTREEITEM selected = ui.FindTreeItem(IDC_MENU_TREE, { u"Ramulet", u"B" });
        const HTREEITEM other = ui.FindTreeItem(IDC_MENU_TREE, { u"Ramulet", u"A", u"A3" });
        // Share of the pixels of the node's label in (nearly) the tree's background colour (with lines beside the
        // nodes, a selection covers the label, not the row).
        const auto background = [&](const color_test::Picture& picture, HTREEITEM item) {
            const RECT row = LabelRect(tree, item);
            const COLORREF window = ::GetSysColor(COLOR_WINDOW);
            int same = 0;
            int all = 0;
            for (int y = row.top; y < std::min<LONG>(row.bottom, picture.height); ++y)
                for (int x = row.left; x < std::min<LONG>(row.right, picture.width); ++x, ++all)
                    same += NearlyEqual(picture.At(x, y), window);
            return all ? static_cast<double>(same) / all : 1.0;
        };
        for (const bool focused : { false, true }) {
            SCOPED_TRACE(focused ? "focused" : "not focused");
            if (focused)
                ui.Focus(IDC_MENU_TREE);
            EXPECT_EQ(ui.HasFocus(IDC_MENU_TREE), focused);
            const color_test::Picture picture = color_test::DrawPrinted(ui, tree);
            EXPECT_LT(background(picture, selected), 0.5);
            EXPECT_GT(background(picture, other), 0.5);
        }
        Close(ui, IDCANCEL);
    });
}

// Under high contrast the node the buttons act on is drawn in the scheme's highlight pair while the focus is
// elsewhere, not in a blend of the scheme's colours (nor in its button face, the window's black).
TEST_F(GeneralPage, UnderHighContrastTheUnfocusedSelectionIsInTheSystemsHighlightPair)
{
    const HighContrastScheme scheme;
    ASSERT_TRUE(scheme.Active());
    Open(SampleMenu());
    Run([&](DialogDriver& ui) {
        ui.SelectTreeItem(IDC_MENU_TREE, { u"Ramulet", u"B" });
        ui.Focus(IDC_MOVE_UP);
        const HWND tree = ui.Item(IDC_MENU_TREE);
        const HTREEITEM selected = ui.FindTreeItem(IDC_MENU_TREE, { u"Ramulet", u"B" });
        const RECT label = LabelRect(tree, selected);
        const color_test::Picture picture = color_test::DrawPrinted(ui, tree);
        int highlight = 0, text = 0, other = 0;
        for (int y = label.top; y < std::min<LONG>(label.bottom, picture.height); ++y) {
            for (int x = label.left; x < std::min<LONG>(label.right, picture.width); ++x) {
                const COLORREF pixel = picture.At(x, y);
                highlight += pixel == HighContrastScheme::kHighlight;
                text += pixel == HighContrastScheme::kHighlightText;
                other += pixel != HighContrastScheme::kHighlight && pixel != HighContrastScheme::kHighlightText;
            }
        }
        EXPECT_GT(highlight, (label.right - label.left) * (label.bottom - label.top) / 2);
        EXPECT_GT(text, 5) << "the label in the highlight text colour";
        // Anti-aliased edges of the letters may mix the two; nothing else is there.
        EXPECT_LT(other, text);
        Close(ui, IDCANCEL);
    });
}

// The tree's icons are of Windows' small-icon size for the tree's resolution (16 pixels at 96 dots per inch, 24
// at 144), and are made again at the new size when the sheet moves to a monitor of another resolution (Windows
// then tells each child window after its parent). A size suite: it runs at 96 and at 144 dots per inch.
class GeneralPageSizes : public GeneralPage {
};

TEST_F(GeneralPageSizes, TheTreesIconsFollowTheWindowsResolution)
{
    const auto iconSize = [](HWND tree) {
        int cx = 0, cy = 0;
        const HIMAGELIST list = reinterpret_cast<HIMAGELIST>(::SendMessageW(tree, TVM_GETIMAGELIST, TVSIL_NORMAL, 0));
        ::ImageList_GetIconSize(list, &cx, &cy);
        EXPECT_EQ(cx, cy);
        EXPECT_EQ(::ImageList_GetImageCount(list), 2);
        return cx;
    };
    const auto sizeFor = [](UINT dpi) { return dpi >= 192 ? 32 : dpi >= 144 ? 24 : dpi >= 120 ? 20 : 16; };
    Open(SampleMenu());
    Run([&](DialogDriver& ui) {
        const HWND tree = ui.Item(IDC_MENU_TREE);
        const UINT other = WindowDpiDouble::Other();
        const UINT system = other == 144 ? 96 : 144;
        EXPECT_EQ(iconSize(tree), sizeFor(system));
        {
            const WindowDpiDouble moved(other);
            ASSERT_TRUE(moved.Active());
            ui.PostAndWait(::GetParent(tree), WM_DPICHANGED_AFTERPARENT, 0, 0);
            EXPECT_EQ(iconSize(tree), sizeFor(other));
        }
        Close(ui, IDCANCEL);
    });
}

TEST_F(GeneralPage, EachMoveButtonMovesTheSelectedBranchAndCollapsesIt)
{
    struct Case {
        Path selected;
        int button;
        const char16_t* outline;
    };
    // Only the moved branch is collapsed, with all its levels: moving A down closes A2 inside it
    // as well. Nodes that are merely passed keep their state, as A2 does when A3 moves up over it.
    const Case cases[] = {
        { { u"Ramulet", u"A", u"A3" }, IDC_MOVE_UP,
            u"Ramulet (open)\n  A (open)\n    A1\n    A3\n    A2 (open)\n      A2a\n  B\n  C (closed)\n    C1\n" },
        { { u"Ramulet", u"A", u"A2" }, IDC_MOVE_UP,
            u"Ramulet (open)\n  A (open)\n    A2 (closed)\n      A2a\n    A1\n    A3\n  B\n  C (closed)\n    C1\n" },
        { { u"Ramulet", u"A", u"A2" }, IDC_MOVE_DOWN,
            u"Ramulet (open)\n  A (open)\n    A1\n    A3\n    A2 (closed)\n      A2a\n  B\n  C (closed)\n    C1\n" },
        { { u"Ramulet", u"A" }, IDC_MOVE_DOWN,
            u"Ramulet (open)\n  B\n  A (closed)\n    A1\n    A2 (closed)\n      A2a\n    A3\n  C (closed)\n    C1\n" },
        // Out: directly after the former parent; the younger sibling stays.
        { { u"Ramulet", u"A", u"A2" }, IDC_MOVE_OUT,
            u"Ramulet (open)\n  A (open)\n    A1\n    A3\n  A2 (closed)\n    A2a\n  B\n  C (closed)\n    C1\n" },
        // In: the last child of the former previous sibling, which opens to show the selection.
        { { u"Ramulet", u"A", u"A2" }, IDC_MOVE_IN,
            u"Ramulet (open)\n  A (open)\n    A1 (open)\n      A2 (closed)\n        A2a\n    A3\n  B\n  C (closed)\n    C1\n" },
        { { u"Ramulet", u"C" }, IDC_MOVE_IN,
            u"Ramulet (open)\n  A (open)\n    A1\n    A2 (open)\n      A2a\n    A3\n  B (open)\n    C (closed)\n      C1\n" },
    };
    for (const Case& c : cases) {
        page.emplace();
        Open(SampleMenu());
        Run([&](DialogDriver& ui) {
            ui.SelectTreeItem(IDC_MENU_TREE, c.selected);
            ui.Click(c.button);
            EXPECT_EQ(Outline(ui, IDC_MENU_TREE), c.outline) << "button " << c.button;
            // The moved branch consists of new nodes, so the selection doesn't survive by itself;
            // it has to be set on the new node.
            EXPECT_EQ(ui.TreeSelectionText(IDC_MENU_TREE), c.selected.back());
            Close(ui, IDCANCEL);
        });
    }
}

TEST_F(GeneralPage, MoveButtonsAreEnabledWhereTheyCanMove)
{
    struct Case {
        Path selected;
        std::array<bool, 4> upDownOutIn;
    };
    // Up and In both need a previous sibling, so they agree in every row. Down needs a next
    // sibling, and Out a parent other than the root. A2a, an only child, can therefore only go
    // out, and C, the last at the top level, only up or in.
    const Case cases[] = {
        { { u"Ramulet", u"A" }, { false, true, false, false } },
        { { u"Ramulet", u"A", u"A1" }, { false, true, true, false } },
        { { u"Ramulet", u"A", u"A2" }, { true, true, true, true } },
        { { u"Ramulet", u"A", u"A3" }, { true, false, true, true } },
        { { u"Ramulet", u"A", u"A2", u"A2a" }, { false, false, true, false } },
        { { u"Ramulet", u"C" }, { true, false, false, true } },
        { { u"Ramulet" }, { false, false, false, false } },
    };
    // One sheet serves all the cases, since selecting a node changes nothing in the tree.
    Open(SampleMenu());
    Run([&](DialogDriver& ui) {
        for (const Case& c : cases) {
            ui.SelectTreeItem(IDC_MENU_TREE, c.selected);
            EXPECT_EQ(MoveButtons(ui), c.upDownOutIn) << std::string(c.selected.back().begin(), c.selected.back().end());
        }
        // After a move the buttons follow the moved node: A3 moved up is now in the middle.
        ui.SelectTreeItem(IDC_MENU_TREE, { u"Ramulet", u"A", u"A3" });
        ui.Click(IDC_MOVE_UP);
        // The children are now A1, A3, A2, so A3 has a neighbour on both sides and a parent to
        // leave.
        EXPECT_EQ(MoveButtons(ui), (std::array<bool, 4> { true, true, true, true }));
        // Deleting the selection lets the tree choose another node; the buttons follow that one.
        ui.Click(IDC_DELETE_ITEM);
        const auto afterDelete = MoveButtons(ui);
        const std::u16string next = ui.TreeSelectionText(IDC_MENU_TREE);
        // Going to the root and back makes the page work out the buttons afresh for the node the
        // tree chose. If the delete had left them stale, the two states would differ. The path
        // expects that node to be a child of A, where A1 and A2 remain.
        ui.SelectTreeItem(IDC_MENU_TREE, { u"Ramulet" });
        ui.SelectTreeItem(IDC_MENU_TREE, { u"Ramulet", u"A", next });
        EXPECT_EQ(MoveButtons(ui), afterDelete) << std::string(next.begin(), next.end());
        Close(ui, IDCANCEL);
    });
}

TEST_F(GeneralPage, DragAndDropFollowsTheMoveRules)
{
    // Where the mouse is let go. A target path is given for Node only and stays empty for the
    // other two.
    enum class Onto { Node, EmptySpace, OutsideTheTree };
    struct Case {
        Path dragged;
        Onto onto;
        Path target;
        const char16_t* outline;
    };
    const Case cases[] = {
        { { u"Ramulet", u"A", u"A2" }, Onto::Node, { u"Ramulet", u"B" },
            u"Ramulet (open)\n  A (open)\n    A1\n    A3\n  B (open)\n    A2 (closed)\n      A2a\n  C (closed)\n    C1\n" },
        // Onto its own parent: the first child.
        { { u"Ramulet", u"A", u"A3" }, Onto::Node, { u"Ramulet", u"A" },
            u"Ramulet (open)\n  A (open)\n    A3\n    A1\n    A2 (open)\n      A2a\n  B\n  C (closed)\n    C1\n" },
        // Onto the root: a top-level item, the first one when it already was one ...
        { { u"Ramulet", u"C" }, Onto::Node, { u"Ramulet" },
            u"Ramulet (open)\n  C (closed)\n    C1\n  A (open)\n    A1\n    A2 (open)\n      A2a\n    A3\n  B\n" },
        // ... else the last one.
        { { u"Ramulet", u"A", u"A2", u"A2a" }, Onto::Node, { u"Ramulet" },
            u"Ramulet (open)\n  A (open)\n    A1\n    A2\n    A3\n  B\n  C (closed)\n    C1\n  A2a\n" },
        // Onto itself, its own descendant, empty space or outside the tree: nothing changes.
        { { u"Ramulet", u"A" }, Onto::Node, { u"Ramulet", u"A" }, kSampleOutline },
        { { u"Ramulet", u"A" }, Onto::Node, { u"Ramulet", u"A", u"A2", u"A2a" }, kSampleOutline },
        { { u"Ramulet", u"A", u"A2" }, Onto::EmptySpace, {}, kSampleOutline },
        { { u"Ramulet", u"A", u"A2" }, Onto::OutsideTheTree, {}, kSampleOutline },
        // The root is never dragged.
        { { u"Ramulet" }, Onto::Node, { u"Ramulet", u"B" }, kSampleOutline },
    };
    for (const Case& c : cases) {
        page.emplace();
        Open(SampleMenu());
        Run([&](DialogDriver& ui) {
            const std::u16string name(c.dragged.back());
            // A1 is never dragged in these cases, so the selection at the end tells whether a move
            // took place.
            ui.SelectTreeItem(IDC_MENU_TREE, { u"Ramulet", u"A", u"A1" });
            RECT client {};
            ::GetClientRect(ui.Item(IDC_MENU_TREE), &client);
            // In the tree's client coordinates. Empty space is taken 4 pixels above the bottom
            // edge, which relies on the sample leaving room below its last node; outside is 40
            // pixels past the right edge.
            POINT to {};
            if (c.onto == Onto::Node)
                to = NodePoint(ui, IDC_MENU_TREE, c.target);
            else if (c.onto == Onto::EmptySpace)
                to = { client.right / 2, client.bottom - 4 };
            else
                to = { client.right + 40, 20 };
            ui.BeginDrag(IDC_MENU_TREE, NodePoint(ui, IDC_MENU_TREE, c.dragged));
            // A path of one name is the root itself.
            const bool root = c.dragged.size() == 1;
            // The page's state belongs to the dialog's thread.
            bool dragging = false;
            bool dragImage = false;
            ui.OnDialogThread([&] {
                dragging = page->m_bDragging;
                dragImage = page->m_pDragImage != nullptr;
            });
            EXPECT_EQ(dragging, !root) << std::string(name.begin(), name.end());
            // The page's window holds the mouse, not the tree, so that the page gets the moves and
            // the release even outside the tree. For the root no drag starts and the page must not
            // take the mouse.
            EXPECT_EQ(ui.CaptureWindow() == ::GetParent(ui.Item(IDC_MENU_TREE)), !root);
            if (!root) {
                EXPECT_TRUE(dragImage);
            }
            // On its way the mouse reports more than one move.
            ui.MoveMouse(IDC_MENU_TREE, { (to.x + 40) / 2, to.y });
            ui.MoveMouse(IDC_MENU_TREE, to);
            const HTREEITEM highlighted = TreeNext(ui.Item(IDC_MENU_TREE), nullptr, TVGN_DROPHILITE);
            if (!root) {
                // The highlight marks whatever node is under the mouse, also where the drop will
                // be refused, as on the dragged node itself or its descendant. Away from the nodes
                // there is none.
                EXPECT_EQ(highlighted, c.onto == Onto::Node ? ui.FindTreeItem(IDC_MENU_TREE, c.target) : nullptr)
                    << std::string(name.begin(), name.end()) << " onto " << static_cast<int>(c.onto);
            }
            ui.ReleaseMouse(IDC_MENU_TREE, to);
            ui.OnDialogThread([&] { dragging = page->m_bDragging; });
            // The clean-up is the same for every outcome: after a refused drop too, the flag, the
            // capture and the highlight must be gone.
            EXPECT_FALSE(dragging);
            EXPECT_EQ(ui.CaptureWindow(), nullptr);
            EXPECT_EQ(TreeNext(ui.Item(IDC_MENU_TREE), nullptr, TVGN_DROPHILITE), nullptr);
            EXPECT_EQ(Outline(ui, IDC_MENU_TREE), c.outline) << std::string(name.begin(), name.end());
            // Taken from the expected outline, so the cases need no flag of their own. After a
            // move the dragged node is selected; otherwise the selection is still A1.
            const bool moved = std::u16string(c.outline) != kSampleOutline;
            EXPECT_EQ(ui.TreeSelectionText(IDC_MENU_TREE), moved ? name : u"A1");
            Close(ui, IDCANCEL);
        });
    }
}

// Escape during a drag ends the drag alone, as it closes an open list alone: the sheet stays open with the
// edits made before it, and the release that follows drops nothing.
TEST_F(GeneralPage, EscapeDuringADragEndsTheDragAndKeepsTheSheet)
{
    Open(SampleMenu());
    const INT_PTR result = Run([&](DialogDriver& ui) {
        ui.SelectTreeItem(IDC_MENU_TREE, { u"Ramulet", u"B" });
        ui.Click(IDC_DELETE_ITEM);
        ui.BeginDrag(IDC_MENU_TREE, NodePoint(ui, IDC_MENU_TREE, { u"Ramulet", u"A", u"A3" }));
        const POINT onto = NodePoint(ui, IDC_MENU_TREE, { u"Ramulet", u"C" });
        ui.MoveMouse(IDC_MENU_TREE, onto);
        ui.PressKey(VK_ESCAPE);
        EXPECT_EQ(ui.TextOf(ui.Top()), u"Ramulet") << "the sheet closed";
        bool dragging = true;
        ui.OnDialogThread([&] { dragging = page->m_bDragging; });
        EXPECT_FALSE(dragging);
        EXPECT_EQ(ui.CaptureWindow(), nullptr);
        EXPECT_EQ(TreeNext(ui.Item(IDC_MENU_TREE), nullptr, TVGN_DROPHILITE), nullptr);
        ui.ReleaseMouse(IDC_MENU_TREE, onto);
        EXPECT_EQ(Outline(ui, IDC_MENU_TREE), u"Ramulet (open)\n  A (open)\n    A1\n    A2 (open)\n      A2a\n    A3\n"
                                              u"  C (closed)\n    C1\n");
        // Escape without a drag is the sheet's Cancel again.
        ExpectOneItemPerNode(ui);
        ui.PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(result, IDCANCEL);
}

// A long menu: an item dragged and held at the tree's bottom edge scrolls the tree on, so that it can be
// dropped onto a node that was out of sight when the drag began.
TEST_F(GeneralPage, ADragHeldAtTheTreesEdgeScrollsIt)
{
    CMenuItemArray items;
    for (int i = 1; i <= 60; ++i) {
        const std::string number = std::to_string(i);
        items.push_back(Item((u"Row" + std::u16string(number.begin(), number.end())).c_str()));
    }
    Open(std::move(items));
    Run([&](DialogDriver& ui) {
        const HWND tree = ui.Item(IDC_MENU_TREE);
        RECT client {};
        ::GetClientRect(tree, &client);
        // The number of the row at the top of the tree (0 for the root).
        const auto topRow = [&] {
            const std::u16string text = ui.TreeItemText(IDC_MENU_TREE, TreeNext(tree, nullptr, TVGN_FIRSTVISIBLE));
            return text.rfind(u"Row", 0) == 0 ? std::stoi(std::string(text.begin() + 3, text.end())) : 0;
        };
        ASSERT_EQ(topRow(), 0);
        ui.BeginDrag(IDC_MENU_TREE, NodePoint(ui, IDC_MENU_TREE, { u"Ramulet", u"Row2" }));
        const POINT edge { (client.right - client.left) / 3, client.bottom - 3 };
        ui.MoveMouse(IDC_MENU_TREE, { edge.x, edge.y - 20 });
        ui.MoveMouse(IDC_MENU_TREE, edge);
        // The tree scrolls on while the pointer rests there, row by row; a bound for a hang, not a measure.
        for (int i = 0; i < 400 && topRow() < 25; ++i)
            ::Sleep(50);
        EXPECT_GE(topRow(), 25) << "the tree did not scroll on";
        // Moved off the edge, it stops; the drop lands on the node now under the pointer.
        const POINT inside { edge.x, (client.bottom - client.top) / 2 };
        ui.MoveMouse(IDC_MENU_TREE, inside);
        const HTREEITEM target = TreeNext(tree, nullptr, TVGN_DROPHILITE);
        ASSERT_NE(target, nullptr);
        const std::u16string onto = ui.TreeItemText(IDC_MENU_TREE, target);
        ui.ReleaseMouse(IDC_MENU_TREE, inside);
        EXPECT_NE(ui.FindTreeItem(IDC_MENU_TREE, { u"Ramulet", onto, u"Row2" }), nullptr) << "dropped elsewhere than onto "
            << std::string(onto.begin(), onto.end());
        // The node dropped onto was out of sight when the drag began.
        EXPECT_GT(std::stoi(std::string(onto.begin() + 3, onto.end())), 20);
        Close(ui, IDCANCEL);
    });
}

// A move button that the move greys out had the focus: the focus goes on to the tree, on the moved node,
// so that the keys go on working without a click.
TEST_F(GeneralPage, TheKeyboardGoesOnAfterAMoveGreysOutTheFocusedButton)
{
    // Pressed with Space on the focused button, or by its access key from the tree (Alt+U, Alt+O).
    struct Case {
        int button;
        Path selected;
        const char16_t* moved;
        char16_t accessKey;
    };
    const Case cases[] = {
        { IDC_MOVE_UP, { u"Ramulet", u"A", u"A2" }, u"A2", 0 },
        { IDC_MOVE_DOWN, { u"Ramulet", u"A", u"A2" }, u"A2", 0 },
        { IDC_MOVE_OUT, { u"Ramulet", u"A", u"A1" }, u"A1", 0 },
        { IDC_MOVE_IN, { u"Ramulet", u"C" }, u"C", 0 },
        { IDC_MOVE_UP, { u"Ramulet", u"A", u"A2" }, u"A2", u'u' },
        { IDC_MOVE_DOWN, { u"Ramulet", u"A", u"A2" }, u"A2", u'o' },
    };
    for (const Case& c : cases) {
        page.emplace();
        Open(SampleMenu());
        Run([&](DialogDriver& ui) {
            ui.SelectTreeItem(IDC_MENU_TREE, c.selected);
            if (c.accessKey) {
                ui.Focus(IDC_MENU_TREE);
                ui.PressAccessKey(c.accessKey);
            } else {
                ui.Focus(c.button);
                ui.PressKey(VK_SPACE);
            }
            EXPECT_FALSE(ui.IsEnabled(c.button)) << c.button;
            EXPECT_TRUE(ui.HasFocus(IDC_MENU_TREE)) << c.button;
            EXPECT_EQ(ui.TreeSelectionText(IDC_MENU_TREE), c.moved);
            // The keys reach the tree: Up selects the node above, Delete deletes it.
            ui.PressKey(VK_UP);
            const std::u16string above = ui.TreeSelectionText(IDC_MENU_TREE);
            EXPECT_NE(above, c.moved) << c.button;
            const std::u16string before = Outline(ui, IDC_MENU_TREE);
            ui.PressKey(VK_DELETE);
            EXPECT_LT(Outline(ui, IDC_MENU_TREE).size(), before.size()) << c.button;
            Close(ui, IDCANCEL);
        });
    }
}

TEST_F(GeneralPage, MovedBranchesComeBackCollapsedFromOk)
{
    Open(SampleMenu());
    const INT_PTR result = Run([&](DialogDriver& ui) {
        ui.Drag(IDC_MENU_TREE, NodePoint(ui, IDC_MENU_TREE, { u"Ramulet", u"A" }),
            NodePoint(ui, IDC_MENU_TREE, { u"Ramulet", u"B" }));
        Close(ui, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    // Each item of the moved branch comes back closed, even leaves such as A1 that were given as
    // open. C1 wasn't moved and stays open, and B opens to show its new child.
    EXPECT_EQ(DescribeItems(page->m_items), u"B copy=B url= target= reserved= open\n"
                                            u"  A copy=A url= target= reserved= closed\n"
                                            u"    A1 copy=A1 url= target= reserved= closed\n"
                                            u"    A2 copy=A2 url= target= reserved= closed\n"
                                            u"      A2a copy=A2a url= target= reserved= closed\n"
                                            u"    A3 copy=A3 url= target= reserved= closed\n"
                                            u"C copy=C url= target= reserved= closed\n"
                                            u"  C1 copy=C1 url= target= reserved= open\n");
}

// The items' texts and nesting, and whether each item with sub-items is open: whether a node without
// children counts as open is the tree control's to say.
std::u16string Shape(const CMenuItemArray& items, size_t depth = 0)
{
    std::u16string out;
    for (const CMenuItem& item : items) {
        out += std::u16string(depth * 2, u' ') + Text(item.m_strText);
        if (!item.m_SubItems.empty())
            out += item.m_bExpanded ? u" (open)" : u" (closed)";
        out += u"\n" + Shape(item.m_SubItems, depth + 1);
    }
    return out;
}

// The user opens and closes nodes with the keyboard, adds under a node, deletes a node's only child and
// moves nodes about; OK gives back what the tree shows (compared in TearDown with the tree at OK).
TEST_F(GeneralPage, OkGivesBackTheTreeAfterOpeningClosingAndEditing)
{
    Open(SampleMenu());
    const INT_PTR result = Run([&](DialogDriver& ui) {
        ui.SelectTreeItem(IDC_MENU_TREE, { u"Ramulet", u"C" });
        ui.Focus(IDC_MENU_TREE);
        ui.PressKey(VK_RIGHT); // C opens
        ui.SelectTreeItem(IDC_MENU_TREE, { u"Ramulet", u"A", u"A2", u"A2a" });
        ui.Click(IDC_DELETE_ITEM); // A2's only child
        ui.SelectTreeItem(IDC_MENU_TREE, { u"Ramulet", u"A" });
        ui.Focus(IDC_MENU_TREE);
        ui.PressKey(VK_LEFT); // A closes
        ui.PressKey(VK_RIGHT); // and opens again
        ui.SelectTreeItem(IDC_MENU_TREE, { u"Ramulet", u"B" });
        Add(ui); // under B, which opens
        ui.SelectTreeItem(IDC_MENU_TREE, { u"Ramulet", u"C", u"C1" });
        ui.Click(IDC_MOVE_OUT); // C keeps no child
        ui.SelectTreeItem(IDC_MENU_TREE, { u"Ramulet", u"A", u"A3" });
        ui.Click(IDC_MOVE_UP);
        ui.Click(IDC_MOVE_UP);
        // Dropped under C1, which opens as the moved node is selected.
        ui.Drag(IDC_MENU_TREE, NodePoint(ui, IDC_MENU_TREE, { u"Ramulet", u"A", u"A1" }),
            NodePoint(ui, IDC_MENU_TREE, { u"Ramulet", u"C1" }));
        ui.SelectTreeItem(IDC_MENU_TREE, { u"Ramulet", u"B" });
        ui.Focus(IDC_MENU_TREE);
        ui.PressKey(VK_LEFT); // B closes
        Close(ui, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Shape(page->m_items), u"A (open)\n"
                                    u"  A3\n"
                                    u"  A2\n"
                                    u"B (closed)\n"
                                    u"  Item1\n"
                                    u"C\n"
                                    u"C1 (open)\n"
                                    u"  A1\n");
}

TEST_F(GeneralPage, OkRightAfterOpeningGivesBackTheSameItems)
{
    CMenuItemArray items = {
        Item(u"Home", { Item(u"News", {}, 0), Item(u"Shop", { Item(u"Cart") }, 0) }),
        Item(u"Contact"),
    };
    items[0].m_strURL = u"./index.html";
    items[0].m_strTarget = u"_top";
    // Must come back empty: the page doesn't carry reserved text into its nodes' items.
    items[0].m_strReserved = u"kept nowhere";
    // Differs from the text on purpose. An item that is never edited keeps its old copy, so OK
    // must not overwrite it with "Home".
    items[0].m_strTextCopy = u"Old home";
    items[1].m_strURL = u"mailto:us@example.com";
    items[1].m_SubItems.push_back(Item(u"Deep", { Item(u"Deeper", { Item(u"Deepest") }) }));
    Open(std::move(items));
    const INT_PTR result = Run([&](DialogDriver& ui) {
        // News was given as closed but has no children, so the outline shows no mark for it. The
        // flag is still kept, as the description after OK shows.
        EXPECT_EQ(Outline(ui, IDC_MENU_TREE), u"Ramulet (open)\n"
                                              u"  Home (open)\n"
                                              u"    News\n"
                                              u"    Shop (closed)\n"
                                              u"      Cart\n"
                                              u"  Contact (open)\n"
                                              u"    Deep (open)\n"
                                              u"      Deeper (open)\n"
                                              u"        Deepest\n");
        Close(ui, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(DescribeItems(page->m_items),
        u"Home copy=Old home url=./index.html target=_top reserved= open\n"
        u"  News copy=News url= target= reserved= closed\n"
        u"  Shop copy=Shop url= target= reserved= closed\n"
        u"    Cart copy=Cart url= target= reserved= open\n"
        u"Contact copy=Contact url=mailto:us@example.com target= reserved= open\n"
        u"  Deep copy=Deep url= target= reserved= open\n"
        u"    Deeper copy=Deeper url= target= reserved= open\n"
        u"      Deepest copy=Deepest url= target= reserved= open\n");
}

TEST_F(GeneralPage, CancelLeavesTheItemsAsTheyWereGiven)
{
    Open(SampleMenu());
    // Described before the sheet opens, so that the comparison doesn't rest on a text written by
    // hand.
    const std::u16string given = DescribeItems(page->m_items);
    const INT_PTR result = Run([&](DialogDriver& ui) {
        ui.SelectTreeItem(IDC_MENU_TREE, { u"Ramulet", u"A" });
        // The delete reaches only the nodes' own items. The page's array is replaced on OK alone,
        // so Cancel finds it untouched.
        ui.Click(IDC_DELETE_ITEM);
        Close(ui, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(DescribeItems(page->m_items), given);
}

namespace {
// The help action is the address of a plain function, which can't capture anything, so the count
// has to live outside the test.
int g_helps = 0;
void CountHelp() { ++g_helps; }
} // namespace

TEST_F(GeneralPage, TheSheetsHelpButtonReachesTheHelpAction)
{
    // Reset here, so that the count is right when the test runs more than once in a process.
    g_helps = 0;
    page->m_pfnHelp = &CountHelp;
    Run([&](DialogDriver& ui) {
        // The button works because Run sets the help flags on both the sheet and the page. The
        // action must run exactly once for one click.
        ui.Click(IDHELP);
        Close(ui, IDCANCEL);
    });
    EXPECT_EQ(g_helps, 1);
}

TEST_F(GeneralPage, TemplateHoldsEveryControlInItsOrderPlaceAndStyle)
{
    const DWORD button = WS_CHILD | WS_TABSTOP;
    const DWORD hidden = WS_VISIBLE;
    Run([&](DialogDriver& ui) {
        const HWND dialog = ::GetParent(ui.Item(IDC_MENU_TREE));
        // The template's caption is the tab's text.
        const auto tabs = reinterpret_cast<HWND>(::SendMessageW(ui.Top(), PSM_GETTABCONTROL, 0, 0));
        wchar_t tab[32] = {};
        TCITEMW item {};
        item.mask = TCIF_TEXT;
        item.pszText = tab;
        item.cchTextMax = 32;
        ::SendMessageW(tabs, TCM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        EXPECT_EQ(std::wstring(tab), L"General");
        ExpectControls(dialog,
            {
                { -1, u"Button", u"Menu Items", { 6, 4, 327, 208 }, BS_GROUPBOX, WS_TABSTOP },
                { IDC_ADD_ITEM, u"Button", u"&Add...", { 275, 17, 50, 14 }, button | WS_VISIBLE, WS_DISABLED },
                // Greyed by the page until an item is chosen.
                { IDC_EDIT_ITEM, u"Button", u"&Edit...", { 275, 35, 50, 14 }, button | WS_VISIBLE, 0 },
                { IDC_DELETE_ITEM, u"Button", u"&Delete", { 275, 53, 50, 14 }, button | WS_VISIBLE, 0 },
                { IDC_MOVE_UP, u"Button", u"Move &Up", { 275, 136, 50, 14 }, button, 0 },
                // Its letter moved off "D", which "&Delete" has.
                { IDC_MOVE_DOWN, u"Button", u"Move D&own", { 275, 154, 50, 14 }, button, 0 },
                { IDC_MENU_TREE, u"SysTreeView32", u"", { 14, 17, 253, 187 },
                    TVS_HASBUTTONS | TVS_HASLINES | TVS_SHOWSELALWAYS | TVS_FULLROWSELECT | WS_TABSTOP,
                    TVS_LINESATROOT | TVS_EDITLABELS | TVS_DISABLEDRAGDROP },
                { IDC_MOVE_OUT, u"Button", u"<<", { 275, 172, 50, 14 }, button, 0 },
                { IDC_MOVE_IN, u"Button", u">>", { 275, 190, 50, 14 }, button, 0 },
                { IDC_COPY_ITEM, u"Button", u"&Copy", { 275, 71, 50, 14 }, button | WS_DISABLED, hidden },
                { IDC_PASTE_ITEM, u"Button", u"&Paste", { 275, 89, 50, 14 }, button | WS_DISABLED, hidden },
            });
        // The tree-view draws its border as a sunken edge.
        const HWND tree = ui.Item(IDC_MENU_TREE);
        EXPECT_TRUE((::GetWindowLongPtrW(tree, GWL_STYLE) & WS_BORDER) || (::GetWindowLongPtrW(tree, GWL_EXSTYLE) & WS_EX_CLIENTEDGE));
        Close(ui, IDCANCEL);
    });
}
