// The Select Page dialog, driven as a user would: what it shows, what OK gives back, how it resizes and
// what it remembers in the profile.
#include "resources/resource.h"
#include "site/XmlDocument.h"
#include "ui/SelectPageDlg.h"
#include "tests/helpers/win/DialogDriver.h"

#include "platform/win/WinApp.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Path = std::vector<std::u16string>;

// The names and letter case matter to the tests below: Folder and PAGE are written in capitals,
// Secret sits inside an element that is neither folder nor page, and Contact and contact differ
// only in their first letter. The url tells those two apart.
constexpr const char16_t* kSite = uR"(<site>
<folder name="Products">
<folder name="Coffee">
<page name="Espresso" url="espresso.html"><bookmark name="roast"/></page>
</folder>
<page name="Tea" url="tea.html"/>
</folder>
<Folder name="Shop"><PAGE name="Cart" url="cart.html"/></Folder>
<group name="Hidden"><page name="Secret" url="secret.html"/></group>
<page name="Contact" url="contact.html"/>
<page name="contact" url="second-contact.html"/>
</site>)";

// Google Test builds a new fixture for each test, so a test gets a freshly parsed site and cannot
// see nodes changed by another.
struct SelectPage : testing::Test {
    void SetUp() override
    {
        site.Parse(kSite);
        // A null value deletes the entry. Without this, a folder remembered by an earlier test
        // would be expanded when the next dialog opens.
        AfxGetApp()->WriteProfileString(u"Settings", u"LastExpanded", nullptr);
    }

    // DoModal returns only once the dialog is closed, so the steps have to end by closing it with
    // OK, Cancel or Enter. What DoModal returned comes back as the result. Members such as
    // m_strSelectedName must be set before the call.
    INT_PTR Run(CSelectPageDlg& dlg, const std::function<void(DialogDriver&)>& steps)
    {
        dlg.m_pSiteStructure = &site;
        DialogDriver driver;
        return driver.Run([&] { return dlg.DoModal(); }, steps);
    }

    // Gives false for a path that is not in the tree as well as for a collapsed item, so a false
    // answer alone does not prove that the item exists.
    static bool Expanded(DialogDriver& ui, const Path& path)
    {
        const HTREEITEM item = ui.FindTreeItem(IDC_SITE_TREE, path);
        return item
            && (::SendMessageW(ui.Item(IDC_SITE_TREE), TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), TVIS_EXPANDED)
                & TVIS_EXPANDED);
    }

    // The default stands for a missing entry, which keeps "nothing was remembered" apart from an
    // empty string.
    static CString LastExpanded() { return AfxGetApp()->GetProfileString(u"Settings", u"LastExpanded", u"<none>"); }

    // The dialog is handed the address of this object, so it has to outlive the dialog and stay in
    // place while the dialog runs.
    CXmlDocument site;
};

TEST_F(SelectPage, PreselectsAPageTwoFoldersDeepAndGivesBackItsNode)
{
    CSelectPageDlg dlg;
    // The page is called Espresso in the site; the capitals show that the name is compared without
    // regard to case.
    dlg.m_strSelectedName = u"ESPRESSO";
    const INT_PTR result = Run(dlg, [](DialogDriver& ui) {
        EXPECT_EQ(ui.TreeSelectionText(IDC_SITE_TREE), u"Espresso");
        EXPECT_TRUE(Expanded(ui, { u"Web Site", u"Products" }));
        EXPECT_TRUE(Expanded(ui, { u"Web Site", u"Products", u"Coffee" }));
        EXPECT_TRUE(ui.IsEnabled(IDOK));
        ui.PressKey(VK_RETURN);
    });
    ASSERT_EQ(result, IDOK);
    // Stops the test here on a null node, because the next lines dereference it.
    ASSERT_NE(dlg.m_pSelectedNode, nullptr);
    EXPECT_EQ(dlg.m_pSelectedNode->GetAttribute(u"name"), CString(u"Espresso"));
    EXPECT_EQ(dlg.m_pSelectedNode->GetAttribute(u"url"), CString(u"espresso.html"));
}

TEST_F(SelectPage, ShowsOnlyFoldersAndPagesInAnyCaseAndNamesThemInPlace)
{
    CSelectPageDlg dlg;
    Run(dlg, [](DialogDriver& ui) {
        EXPECT_NE(ui.FindTreeItem(IDC_SITE_TREE, { u"Web Site", u"Shop", u"Cart" }), nullptr);
        EXPECT_EQ(ui.FindTreeItem(IDC_SITE_TREE, { u"Web Site", u"Hidden" }), nullptr);
        // Skipping the group drops its content too: Secret must not move up to the root in place
        // of its parent.
        EXPECT_EQ(ui.FindTreeItem(IDC_SITE_TREE, { u"Web Site", u"Secret" }), nullptr);
        // The root is expanded, nothing below it; no item is selected.
        EXPECT_TRUE(Expanded(ui, { u"Web Site" }));
        EXPECT_FALSE(Expanded(ui, { u"Web Site", u"Products" }));
        EXPECT_EQ(ui.TreeSelectionText(IDC_SITE_TREE), u"");
        ui.Click(IDCANCEL);
    });
    // Element names are lower-cased in the shared structure, the skipped element's too.
    std::vector<CString> names;
    // GetNextChild takes no argument, so the position of the walk is kept on the node's side. Do
    // not start a second walk of m_Root inside this loop.
    for (CXmlNode* child = site.m_Root.GetFirstChild(); child; child = site.m_Root.GetNextChild())
        names.push_back(child->m_strName);
    // In document order these are Products, Shop, Hidden, Contact and contact. Shop was written as
    // Folder and is expected as folder.
    EXPECT_EQ(names, (std::vector<CString> { u"folder", u"folder", u"group", u"page", u"page" }));
}

TEST_F(SelectPage, OkAndDoubleClickKeepTheDialogOpenOnAFolderOrTheRoot)
{
    CSelectPageDlg dlg;
    const INT_PTR result = Run(dlg, [](DialogDriver& ui) {
        ui.SelectTreeItem(IDC_SITE_TREE, { u"Web Site", u"Products" });
        // m_bAllowFolders is left alone here, so a folder cannot be accepted; the test after this
        // one sets it.
        EXPECT_FALSE(ui.IsEnabled(IDOK));
        // The message takes the item in the rectangle it fills.
        RECT item {};
        const HTREEITEM folder = ui.FindTreeItem(IDC_SITE_TREE, { u"Web Site", u"Products" });
        // The handle goes into the first bytes of the rectangle, 4 or 8 of its 16 depending on the
        // platform. Copying the bytes avoids writing a handle through a pointer of the wrong type.
        std::memcpy(&item, &folder, sizeof(folder));
        ::SendMessageW(ui.Item(IDC_SITE_TREE), TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&item));
        // TRUE in the message above asks for the rectangle of the text alone, so its middle is on
        // the label and not on the empty part of the row.
        ui.DoubleClickAt(IDC_SITE_TREE, { (item.left + item.right) / 2, (item.top + item.bottom) / 2 });
        EXPECT_NE(ui.Top(), nullptr);
        EXPECT_TRUE(Expanded(ui, { u"Web Site", u"Products" })) << "the tree's own double-click still toggles";
        // OK on the root would do nothing: it is greyed there, as before anything is chosen.
        ui.SelectTreeItem(IDC_SITE_TREE, { u"Web Site" });
        EXPECT_FALSE(ui.IsEnabled(IDOK));
        // Going to a page and back to the root shows that the button follows the selection both
        // ways, and is not merely left as it was on opening.
        ui.SelectTreeItem(IDC_SITE_TREE, { u"Web Site", u"Products", u"Tea" });
        EXPECT_TRUE(ui.IsEnabled(IDOK));
        ui.SelectTreeItem(IDC_SITE_TREE, { u"Web Site" });
        EXPECT_FALSE(ui.IsEnabled(IDOK));
        ui.PressKey(VK_RETURN);
        EXPECT_NE(ui.Top(), nullptr);
        ui.Click(IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(SelectPage, AFolderCanBeChosenWhenAllowed)
{
    CSelectPageDlg dlg;
    dlg.m_bAllowFolders = 1;
    const INT_PTR result = Run(dlg, [](DialogDriver& ui) {
        ui.SelectTreeItem(IDC_SITE_TREE, { u"Web Site", u"Shop" });
        EXPECT_TRUE(ui.IsEnabled(IDOK));
        ui.Click(IDOK);
    });
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_pSelectedNode->GetAttribute(u"name"), CString(u"Shop"));
}

TEST_F(SelectPage, SelectedNameChoosesTheRootThePlaceholderOrTheFirstOfTwins)
{
    // One opening of the dialog: the name and the remembered folder it starts from, then the
    // selected text and the expanded path expected. A null lastExpanded removes the entry; an
    // empty path means that Shop must be collapsed.
    struct Case {
        const char16_t* selectedName;
        const char16_t* lastExpanded;
        const char16_t* selection;
        Path expanded;
    };
    // The placeholder text counts as no name, so the remembered folder is expanded, and "coffee"
    // finds Coffee. A name that is given but not found does not fall back on that folder: "No such
    // page" leaves Shop collapsed.
    const Case cases[] = {
        { u"web SITE", u"Coffee", u"Web Site", {} },
        { u"contact", nullptr, u"Contact", {} },
        { u"Click 'Select' to choose a page", u"coffee", u"", { u"Web Site", u"Products", u"Coffee" } },
        { u"", u"Shop", u"", { u"Web Site", u"Shop" } },
        { u"No such page", u"Shop", u"", {} },
        { u"", u"No such folder", u"", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "selected name #" << (&c - cases));
        AfxGetApp()->WriteProfileString(u"Settings", u"LastExpanded", c.lastExpanded);
        CSelectPageDlg dlg;
        dlg.m_strSelectedName = c.selectedName;
        const INT_PTR result = Run(dlg, [&](DialogDriver& ui) {
            EXPECT_EQ(ui.TreeSelectionText(IDC_SITE_TREE), c.selection);
            if (!c.expanded.empty())
                EXPECT_TRUE(Expanded(ui, c.expanded));
            else
                EXPECT_FALSE(Expanded(ui, { u"Web Site", u"Shop" }));
            // OK does something only on a page: greyed otherwise, and Enter keeps the dialog open.
            EXPECT_EQ(ui.IsEnabled(IDOK), CString(c.selection) == u"Contact");
            // Enter closes the dialog just in the Contact case. In the others it is still on top
            // and has to be cancelled, or DoModal would not return.
            ui.PressKey(VK_RETURN);
            if (ui.Top())
                ui.Click(IDCANCEL);
        });
        if (CString(c.selection) == u"Contact") {
            ASSERT_EQ(result, IDOK);
            // Both twins match "contact" when case is ignored; contact.html belongs to the first,
            // second-contact.html to the other.
            EXPECT_EQ(dlg.m_pSelectedNode->GetAttribute(u"url"), CString(u"contact.html"));
        } else {
            EXPECT_EQ(result, IDCANCEL);
        }
    }
}

TEST_F(SelectPage, ResizingMovesAndGrowsAsTheMapSaysAndNeverBelowTheOpeningSize)
{
    CSelectPageDlg dlg;
    Run(dlg, [](DialogDriver& ui) {
        // These rectangles from the opening size are the base for the checks below, so they must
        // be taken before the first resize.
        const RECT window = ui.TopWindowRect();
        const RECT tree = ui.ItemRect(IDC_SITE_TREE);
        const RECT ok = ui.ItemRect(IDOK);
        const RECT cancel = ui.ItemRect(IDCANCEL);
        const RECT grip = ui.ItemRect(CSizingDialog::kGripperId);
        const RECT client = ui.TopClientRect();
        // The grip sits in the bottom-right corner of the client area.
        EXPECT_EQ(grip.right, client.right);
        EXPECT_EQ(grip.bottom, client.bottom);

        // With 40 more in width and 30 more in height, the tree keeps its top-left corner and
        // takes up the growth, while the buttons and the grip move by (40, 30) and keep their
        // size.
        ui.SetWindowSize(window.right - window.left + 40, window.bottom - window.top + 30);
        const RECT grownTree = ui.ItemRect(IDC_SITE_TREE);
        EXPECT_EQ(grownTree.left, tree.left);
        EXPECT_EQ(grownTree.top, tree.top);
        EXPECT_EQ(grownTree.right, tree.right + 40);
        EXPECT_EQ(grownTree.bottom, tree.bottom + 30);
        for (const auto& [id, before] : { std::pair { IDOK, ok }, { IDCANCEL, cancel }, { CSizingDialog::kGripperId, grip } }) {
            const RECT after = ui.ItemRect(id);
            EXPECT_EQ(after.left, before.left + 40) << id;
            EXPECT_EQ(after.top, before.top + 30) << id;
            EXPECT_EQ(after.right - after.left, before.right - before.left) << id;
            EXPECT_EQ(after.bottom - after.top, before.bottom - before.top) << id;
        }

        // The request is 50 below the opening size, not below the grown one. An opening width of
        // 400 would ask for 350 and still give 400, and the tree's right edge returns to where it
        // began.
        ui.SetWindowSize(window.right - window.left - 50, window.bottom - window.top - 50);
        const RECT shrunk = ui.TopWindowRect();
        EXPECT_EQ(shrunk.right - shrunk.left, window.right - window.left);
        EXPECT_EQ(shrunk.bottom - shrunk.top, window.bottom - window.top);
        EXPECT_EQ(ui.ItemRect(IDC_SITE_TREE).right, tree.right);

        ui.Maximize();
        // The grip is hidden while the window is maximized and has to come back on restore.
        EXPECT_FALSE(ui.IsVisible(CSizingDialog::kGripperId));
        ui.Restore();
        EXPECT_TRUE(ui.IsVisible(CSizingDialog::kGripperId));
        ui.Click(IDCANCEL);
    });
}

// Opened with nothing chosen, OK is greyed until a page is; opened on a page, it is not.
TEST_F(SelectPage, OkIsGreyedUntilAPageIsChosen)
{
    for (const char16_t* name : { u"", u"Tea" }) {
        CSelectPageDlg dlg;
        dlg.m_strSelectedName = name;
        const INT_PTR result = Run(dlg, [&](DialogDriver& ui) {
            // The expected state is worked out from the name: the empty one starts greyed, Tea
            // starts enabled. The conversion to std::string is for the failure message and suits
            // these plain ASCII names.
            EXPECT_EQ(ui.IsEnabled(IDOK), *name != 0) << std::string(name, name + std::char_traits<char16_t>::length(name));
            ui.SelectTreeItem(IDC_SITE_TREE, { u"Web Site", u"Contact" });
            EXPECT_TRUE(ui.IsEnabled(IDOK));
            ui.Click(IDOK);
        });
        EXPECT_EQ(result, IDOK);
    }
}

// A folder opened with the Right arrow, as a person does, is remembered: the tree reports it selected too.
TEST_F(SelectPage, RemembersAFolderOpenedWithTheKeyboard)
{
    CSelectPageDlg dlg;
    Run(dlg, [&](DialogDriver& ui) {
        ui.SelectTreeItem(IDC_SITE_TREE, { u"Web Site", u"Shop" });
        // The key goes to the window with the focus, so the tree needs it before the Right arrow
        // is pressed.
        ui.Focus(IDC_SITE_TREE);
        ui.PressKey(VK_RIGHT);
        EXPECT_TRUE(Expanded(ui, { u"Web Site", u"Shop" }));
        // Read while the dialog is still open: the folder is stored when it expands, not when the
        // dialog closes, so Cancel does not lose it.
        EXPECT_EQ(LastExpanded(), CString(u"Shop"));
        ui.Click(IDCANCEL);
    });
}

TEST_F(SelectPage, RemembersAFolderExpandedWhateverOtherStatesTheReportHas)
{
    // The tree's report, as it sends it when an item has been expanded or collapsed.
    auto report = [](DialogDriver& ui, const Path& path, UINT action, UINT state) {
        const HWND tree = ui.Item(IDC_SITE_TREE);
        NMTREEVIEWW change {};
        change.hdr = { tree, static_cast<UINT_PTR>(IDC_SITE_TREE), TVN_ITEMEXPANDEDW };
        change.action = action;
        change.itemNew.mask = TVIF_STATE | TVIF_HANDLE | TVIF_PARAM;
        change.itemNew.hItem = ui.FindTreeItem(IDC_SITE_TREE, path);
        change.itemNew.state = state;
        // The report goes to the dialog, as the tree's parent, on the dialog's own thread. It is a
        // local captured by reference and must stay alive until the message has been handled.
        ui.OnDialogThread([&] { ::SendMessageW(ui.Top(), WM_NOTIFY, IDC_SITE_TREE, reinterpret_cast<LPARAM>(&change)); });
    };
    CSelectPageDlg dlg;
    Run(dlg, [&](DialogDriver& ui) {
        report(ui, { u"Web Site", u"Products" }, TVE_COLLAPSE, 0);
        EXPECT_EQ(LastExpanded(), CString(u"<none>"));
        report(ui, { u"Web Site" }, TVE_EXPAND, TVIS_EXPANDED);
        EXPECT_EQ(LastExpanded(), CString(u"<none>"));
        report(ui, { u"Web Site", u"Products" }, TVE_EXPAND, TVIS_EXPANDED);
        EXPECT_EQ(LastExpanded(), CString(u"Products"));
        // With the other states an expansion reports (selected, expanded once) too.
        report(ui, { u"Web Site", u"Shop" }, TVE_EXPAND, TVIS_EXPANDED | TVIS_SELECTED | TVIS_EXPANDEDONCE);
        // The state sent is 0x20 | 0x02 | 0x40 = 0x62, so a handler that compared it with
        // TVIS_EXPANDED (0x20) for equality would miss it and Products would remain.
        EXPECT_EQ(LastExpanded(), CString(u"Shop"));
        ui.Click(IDCANCEL);
    });
}

} // namespace
