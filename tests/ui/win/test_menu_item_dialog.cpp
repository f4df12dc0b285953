// The menu item dialog driven as a user would: how it opens on each kind of link and target, what its
// lists and buttons do to the link and the target, the Select Page dialog it runs, and the URL history.
#include "MenuItemsKit.h"

#include "resources/resource.h"
#include "site/XmlDocument.h"
#include "ui/MenuItemDlg.h"

#include <gtest/gtest.h>

using namespace menu_test;

namespace {

// The site the dialogs are opened on. "home" is the current page, so its bookmarks fill the
// Bookmark list when the link names no other page of the site. The two bookmarks of "coffee" stand
// out of alphabetical order and differ in case, so a list reading "|Beans|roast|" shows that the
// dialog sorts them. "coffee" sits in a folder, which adds a level to its path in the Select Page
// tree.
constexpr const char16_t* kSite = uR"(<site>
<folder name="Products">
<page name="coffee" url="./coffee.html"><bookmark name="roast"/><bookmark name="Beans"/></page>
</folder>
<page name="home" url="./index.html" current_page="TRUE"><bookmark name="top"/><bookmark name="news"/></page>
<page name="contact" url="./contact.html"/>
</site>)";

constexpr const char16_t* kNoPage = u"Click 'Select' to choose a page";
// The key under HKEY_CURRENT_USER where the dialog keeps typed addresses. The two history tests
// delete it first, so that an address left by an earlier dialog can't pass for their own result.
const wchar_t* const kHistoryKey = L"Software\\Ramulet Tests\\Ramulet Tests\\URL_History";

struct MenuItemDialog : testing::Test {
    void SetUp() override { site.Parse(kSite); }

    // Shows the dialog modally while the steps drive it, and returns what DoModal returned. The
    // steps have to end by closing the dialog with OK or Cancel, or DoModal doesn't return.
    // Results are read from the dialog object afterwards, once OK has written its members. An
    // ASSERT inside the steps leaves the lambda, not the test.
    INT_PTR Run(CMenuItemDlg& dlg, const std::function<void(DialogDriver&)>& steps)
    {
        // The dialog gets a pointer to the fixture's document, not a copy, so the site must be
        // parsed before this call and stay as it is while the dialog is open.
        dlg.m_pSiteStructure = &site;
        DialogDriver driver;
        return driver.Run([&] { return dlg.DoModal(); }, steps);
    }

    // The entries of a list, one a line.
    static std::u16string Entries(DialogDriver& ui, int id)
    {
        // A bar follows each entry, the last included, so a blank entry can be seen: blank, "news"
        // and "top" give "|news|top|", and a list without entries gives an empty string.
        const HWND list = ui.Item(id);
        std::u16string out;
        const int count = static_cast<int>(::SendMessageW(list, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            // CB_GETLBTEXT is told no buffer length, so entries must stay below 256 characters
            // with their terminator.
            wchar_t text[256] = {};
            ::SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            out += std::u16string(reinterpret_cast<const char16_t*>(text)) + u"|";
        }
        return out;
    }

    // What the user sees of the link and the target: the Link To entry, the label, which of the boxes
    // sharing the link row shows, with its text, and what can be used.
    static std::u16string Shown(DialogDriver& ui)
    {
        // Builds one string so that a case can state the whole state of the dialog and a mismatch
        // prints it in full. The order of the parts is fixed; the expected texts in the tests
        // depend on it to the character.
        std::u16string out = u"link to=" + ui.Text(IDC_ITEM_LINK_TYPE) + u"; label=" + ui.Text(IDC_ITEM_LINK_LABEL);
        const struct {
            int id;
            const char16_t* name;
        } row[] = { { IDC_ITEM_URL, u"url" }, { IDC_ITEM_PAGE, u"page" }, { IDC_ITEM_FILE_NAME, u"file" },
            { IDC_ITEM_SMART_LINK, u"smart" } };
        for (const auto& box : row) {
            if (ui.IsVisible(box.id))
                out += u"; " + std::u16string(box.name) + (ui.IsEnabled(box.id) ? u"=" : u"(disabled)=") + ui.Text(box.id);
        }
        // For these two buttons visibility alone is recorded, not whether they are enabled.
        for (const auto& button : { std::pair { IDC_ITEM_SELECT_PAGE, u"select" }, std::pair { IDC_ITEM_BROWSE, u"browse" } }) {
            if (ui.IsVisible(button.first))
                out += u"; " + std::u16string(button.second);
        }
        // Target, value and bookmark are written in every state, with "(disabled)" after the text.
        // A disabled box can still hold text, as in "value=_blank(disabled)".
        out += u"; target=" + ui.Text(IDC_ITEM_TARGET) + (ui.IsEnabled(IDC_ITEM_TARGET) ? u"" : u"(disabled)");
        out += u"; value=" + ui.Text(IDC_ITEM_VALUE) + (ui.IsEnabled(IDC_ITEM_VALUE) ? u"" : u"(disabled)");
        out += u"; bookmark=" + ui.Text(IDC_ITEM_BOOKMARK) + (ui.IsEnabled(IDC_ITEM_BOOKMARK) ? u"" : u"(disabled)");
        return out;
    }

    // Links the item to a page of the site with "&Select..." and one of the page's bookmarks, then OK.
    static void LinkWithSelect(DialogDriver& ui, const Path& page, int bookmark)
    {
        ui.SelectComboIndex(IDC_ITEM_LINK_TYPE, CMenuItemDlg::kInternalPage);
        ui.Click(IDC_ITEM_SELECT_PAGE);
        ASSERT_TRUE(ui.WaitForTop(u"Select Page"));
        ui.SelectTreeItem(IDC_SITE_TREE, page);
        ui.Click(IDOK);
        ASSERT_TRUE(ui.WaitForTop(u"Add Menu Item"));
        ui.SelectComboIndex(IDC_ITEM_BOOKMARK, bookmark);
        ui.Click(IDOK);
    }

    // The URL history holds no entry of this name.
    static testing::AssertionResult NoHistoryEntry(const wchar_t* name)
    {
        wchar_t value[64] = {};
        DWORD size = sizeof(value);
        if (::RegGetValueW(HKEY_CURRENT_USER, kHistoryKey, name, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "kept: " << std::string(value, value + wcslen(value));
    }

    // Owned by the fixture and outlives the dialogs, which are locals of the tests and point to
    // it.
    CXmlDocument site;
};

} // namespace

TEST_F(MenuItemDialog, OpensOnEachKindOfLink)
{
    struct Case {
        const char16_t* url;
        const char16_t* target;
        const char16_t* shown;
        const char16_t* bookmarks;
    };
    // The cases also fix how links are told apart. Scheme, target and bookmark are matched without
    // regard to case: "MailTo:" is an e-mail link, "_BLANK" shows as "_blank", "#News" finds
    // "news". "../shop/./coffee.html" still finds the page "coffee" despite the folder in front.
    // In "./coffee.html#nope" the page is known but the bookmark isn't, so it becomes a web
    // address, yet the Bookmark list holds the entries of "coffee" and is disabled.
    const Case cases[] = {
        { u"", u"", u"link to=None; label=&URL:; url(disabled)=; target=Open in the same browser window(disabled); "
                   u"value=(disabled); bookmark=(disabled)",
            u"|news|top|" },
        { u"http://www.example.com/", u"_BLANK",
            u"link to=Web Site; label=&URL:; url=http://www.example.com/; target=Open in a new browser window; "
            u"value=_blank(disabled); bookmark=(disabled)",
            u"|news|top|" },
        { u"MailTo:someone@example.com", u"frame1",
            u"link to=E-mail Address; label=T&o:; url=MailTo:someone@example.com; "
            u"target=Open in another window or frame(disabled); value=frame1; bookmark=(disabled)",
            u"|news|top|" },
        { u"file://C:/docs/price list.pdf", u"",
            u"link to=File; label=Filename:; file=C:/docs/price list.pdf; browse; "
            u"target=Open in the same browser window; value=(disabled); bookmark=(disabled)",
            u"|news|top|" },
        { u"smartlink://previous", u"_self",
            u"link to=Smart Link; label=Type:; target=Open in the same browser window; value=_self(disabled); "
            u"bookmark=(disabled)",
            u"|news|top|" },
        // A page of the site by its file name, with and without one of its bookmarks.
        { u"./coffee.html", u"",
            u"link to=Internal Web Page; label=&Page:; page=coffee; select; target=Open in the same browser window; "
            u"value=(disabled); bookmark=",
            u"|Beans|roast|" },
        { u"../shop/./coffee.html#ROAST", u"main",
            u"link to=Internal Web Page; label=&Page:; page=coffee; select; "
            u"target=Open in another window or frame; value=main; bookmark=roast",
            u"|Beans|roast|" },
        // A bookmark of the page being edited.
        { u"#News", u"",
            u"link to=Internal Web Page; label=&Page:; page=Click 'Select' to choose a page; select; "
            u"target=Open in the same browser window; value=(disabled); bookmark=news",
            u"|news|top|" },
        // An unknown page or bookmark, or a relative address: a web address. Without a "#" the Bookmark list
        // is left as the dialog opened it.
        { u"./unknown.html", u"",
            u"link to=Web Site; label=&URL:; url=./unknown.html; target=Open in the same browser window; "
            u"value=(disabled); bookmark=",
            u"|news|top|" },
        { u"./coffee.html#nope", u"",
            u"link to=Web Site; label=&URL:; url=./coffee.html#nope; target=Open in the same browser window; "
            u"value=(disabled); bookmark=(disabled)",
            u"|Beans|roast|" },
        { u"#nope", u"",
            u"link to=Web Site; label=&URL:; url=#nope; target=Open in the same browser window; value=(disabled); "
            u"bookmark=(disabled)",
            u"|news|top|" },
        { u"products.html", u"",
            u"link to=Web Site; label=&URL:; url=products.html; target=Open in the same browser window; "
            u"value=(disabled); bookmark=",
            u"|news|top|" },
    };
    for (const Case& c : cases) {
        CMenuItemDlg dlg;
        // Adding is the default mode; this switches the caption to "Edit Menu Item".
        dlg.m_bAddMode = FALSE;
        dlg.m_strText = u"Item";
        dlg.m_strURL = c.url;
        dlg.m_strTarget = c.target;
        // Kept for the failure messages, which narrow it character by character. That works
        // because the links in the cases are plain ASCII.
        const std::u16string name(c.url);
        const INT_PTR result = Run(dlg, [&](DialogDriver& ui) {
            EXPECT_EQ(ui.TextOf(ui.Top()), u"Edit Menu Item");
            EXPECT_EQ(Shown(ui), c.shown) << std::string(name.begin(), name.end());
            EXPECT_EQ(Entries(ui, IDC_ITEM_BOOKMARK), c.bookmarks) << std::string(name.begin(), name.end());
            ui.Click(IDOK);
        });
        EXPECT_EQ(result, IDOK);
        // Nothing changed: the link comes back as it came, the empty one included.
        EXPECT_EQ(dlg.m_strURL, CString(c.url));
        EXPECT_EQ(dlg.m_strText, CString(u"Item"));
    }
}

// With no link set, the dialog opens on "None". The Link To list then has three entries; the
// e-mail, file and smart link kinds get an entry of their own when the dialog opens on such a
// link.
TEST_F(MenuItemDialog, AddingOpensOnNoLinkWithTheProposedText)
{
    CMenuItemDlg dlg;
    dlg.m_strText = u"Item4";
    const INT_PTR result = Run(dlg, [&](DialogDriver& ui) {
        EXPECT_EQ(ui.TextOf(ui.Top()), u"Add Menu Item");
        EXPECT_EQ(ui.Text(IDC_ITEM_TEXT), u"Item4");
        EXPECT_EQ(Entries(ui, IDC_ITEM_LINK_TYPE), u"Web Site|Internal Web Page|None|");
        // The order matters to the other tests, which choose by index: 0 is the same window, 1 a
        // new window, 2 another window or frame.
        EXPECT_EQ(Entries(ui, IDC_ITEM_TARGET),
            u"Open in the same browser window|Open in a new browser window|Open in another window or frame|");
        EXPECT_EQ(Entries(ui, IDC_ITEM_VALUE), u"_blank|_self|_parent|_top|");
        EXPECT_EQ(Shown(ui), u"link to=None; label=&URL:; url(disabled)=; target=Open in the same browser window(disabled); "
                             u"value=(disabled); bookmark=(disabled)");
        ui.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_strText, CString(u"Item4"));
    EXPECT_EQ(dlg.m_strURL, CString());
    // The Target box displays "same browser window" here, but it is disabled without a link, and
    // OK gives an empty target rather than "_self".
    EXPECT_EQ(dlg.m_strTarget, CString());
}

// The target is matched against the entries of the Value box and OK returns the text of that box.
// So "_SELF" comes back as "_self", while an empty target stays empty although it shows the same
// choice. "contentFrame" matches no entry and is returned as typed.
TEST_F(MenuItemDialog, OpensOnEachTargetWithItsChoiceAndGivesTheValueBoxsEntryBack)
{
    struct Case {
        const char16_t* target;
        const char16_t* choice;
        bool valueEnabled;
        const char16_t* value;
        const char16_t* back;
    };
    const Case cases[] = {
        { u"", u"Open in the same browser window", false, u"", u"" },
        { u"_SELF", u"Open in the same browser window", false, u"_self", u"_self" },
        { u"_Blank", u"Open in a new browser window", false, u"_blank", u"_blank" },
        { u"contentFrame", u"Open in another window or frame", true, u"contentFrame", u"contentFrame" },
        // The beginning of an entry shows, and comes back, as the whole entry.
        { u"_p", u"Open in another window or frame", true, u"_parent", u"_parent" },
        { u"_TOP", u"Open in another window or frame", true, u"_top", u"_top" },
    };
    for (const Case& c : cases) {
        CMenuItemDlg dlg;
        dlg.m_strText = u"Item";
        // A link is needed here, because "None" disables the Target box and empties the target on
        // OK.
        dlg.m_strURL = u"http://example.com/";
        dlg.m_strTarget = c.target;
        Run(dlg, [&](DialogDriver& ui) {
            EXPECT_EQ(ui.Text(IDC_ITEM_TARGET), c.choice);
            EXPECT_EQ(ui.IsEnabled(IDC_ITEM_VALUE), c.valueEnabled);
            EXPECT_EQ(ui.Text(IDC_ITEM_VALUE), c.value);
            ui.Click(IDOK);
        });
        EXPECT_EQ(dlg.m_strTarget, CString(c.back));
    }
}

// Choosing a target by hand writes the Value box: the same window sets "_self" and locks the box,
// another window or frame clears it and opens it for typing.
TEST_F(MenuItemDialog, TargetChoicesSetTheValueBox)
{
    CMenuItemDlg dlg;
    dlg.m_strText = u"Item";
    dlg.m_strURL = u"http://example.com/";
    dlg.m_strTarget = u"_blank";
    const INT_PTR result = Run(dlg, [&](DialogDriver& ui) {
        ui.SelectComboIndex(IDC_ITEM_TARGET, 2);
        EXPECT_TRUE(ui.IsEnabled(IDC_ITEM_VALUE));
        // The "_blank" the dialog opened with must be gone, or it would be taken for the name of a
        // frame.
        EXPECT_EQ(ui.Text(IDC_ITEM_VALUE), u"");
        ui.SelectComboIndex(IDC_ITEM_TARGET, 0);
        EXPECT_FALSE(ui.IsEnabled(IDC_ITEM_VALUE));
        EXPECT_EQ(ui.Text(IDC_ITEM_VALUE), u"_self");
        // Clears the "_self" set by the choice before, so the typed name stands alone in the box.
        ui.SelectComboIndex(IDC_ITEM_TARGET, 2);
        ui.Type(IDC_ITEM_VALUE, u"sidebar");
        ui.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_strTarget, CString(u"sidebar"));

    // Another window or frame left empty gives an empty target.
    CMenuItemDlg empty;
    empty.m_strText = u"Item";
    empty.m_strURL = u"http://example.com/";
    empty.m_strTarget = u"_blank";
    Run(empty, [&](DialogDriver& ui) {
        ui.SelectComboIndex(IDC_ITEM_TARGET, 2);
        ui.Click(IDOK);
    });
    EXPECT_EQ(empty.m_strTarget, CString());
}

// The link is its part before "#" plus the chosen bookmark. From "./coffee.html#roast", choosing
// "Beans" keeps "./coffee.html" and appends "#Beans"; choosing the blank entry leaves
// "./coffee.html". A link to the current page has nothing before the "#", so "#top" becomes
// "#news".
TEST_F(MenuItemDialog, BookmarksCutReplaceOrAppendTheLinksBookmark)
{
    struct Case {
        const char16_t* url;
        const char16_t* bookmark; // the entry chosen; empty for the blank one
        const char16_t* back;
    };
    const Case cases[] = {
        { u"./coffee.html#roast", u"", u"./coffee.html" },
        { u"./coffee.html", u"", u"./coffee.html" },
        { u"./coffee.html", u"roast", u"./coffee.html#roast" },
        { u"./coffee.html#roast", u"Beans", u"./coffee.html#Beans" },
        { u"#top", u"news", u"#news" },
    };
    for (const Case& c : cases) {
        CMenuItemDlg dlg;
        dlg.m_strText = u"Item";
        dlg.m_strURL = c.url;
        Run(dlg, [&](DialogDriver& ui) {
            // The blank entry sorts first.
            const auto index = *c.bookmark ? ::SendMessageW(ui.Item(IDC_ITEM_BOOKMARK), CB_FINDSTRINGEXACT,
                                                  static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(c.bookmark))
                                            : 0;
            // The search began before the first entry and so covered the whole list. In blank,
            // "Beans", "roast" it gives 2 for "roast"; in blank, "news", "top" it gives 1 for
            // "news". Choosing by index also works for the blank entry, which has no text to
            // search for.
            ui.SelectComboIndex(IDC_ITEM_BOOKMARK, static_cast<int>(index));
            EXPECT_EQ(ui.Text(IDC_ITEM_LINK_TYPE), u"Internal Web Page");
            ui.Click(IDOK);
        });
        EXPECT_EQ(dlg.m_strURL, CString(c.back)) << std::string(c.url, c.url + CString(c.url).GetLength());
    }
}

// Choosing another kind of link while the dialog is open. "Web Site" keeps the old link as the
// text of the URL box, even a page or mail link. "Internal Web Page" drops it and waits for a
// page, and "None" drops both the link and the target.
TEST_F(MenuItemDialog, LinkToChoicesReplaceTheLink)
{
    struct Case {
        const char16_t* url;
        // The index in the Link To list: 0 is "Web Site", 1 "Internal Web Page", 2 "None". The
        // cases that open on a mail, file or smart link use the same numbers, so the extra entry
        // of those links must not come before these three.
        int choice;
        const char16_t* shown;
        const char16_t* back;
        const char16_t* target;
    };
    // Where no page has been picked, the box shows its prompt but the link returned is empty: the
    // prompt must never get into the link.
    const Case cases[] = {
        { u"http://example.com/", 1,
            u"link to=Internal Web Page; label=&Page:; page=Click 'Select' to choose a page; select; "
            u"target=Open in a new browser window; value=_blank(disabled); bookmark=",
            u"", u"_blank" },
        { u"http://example.com/", 2,
            u"link to=None; label=&URL:; url(disabled)=; target=Open in the same browser window(disabled); "
            u"value=(disabled); bookmark=(disabled)",
            u"", u"" },
        { u"./coffee.html#roast", 0,
            u"link to=Web Site; label=&URL:; url=./coffee.html#roast; target=Open in a new browser window; "
            u"value=_blank(disabled); bookmark=(disabled)",
            u"./coffee.html#roast", u"_blank" },
        // The e-mail, file and smart links' own entry goes once another kind is chosen.
        { u"mailto:a@example.com", 0,
            u"link to=Web Site; label=&URL:; url=mailto:a@example.com; target=Open in a new browser window; "
            u"value=_blank(disabled); bookmark=(disabled)",
            u"mailto:a@example.com", u"_blank" },
        { u"smartlink://back", 2,
            u"link to=None; label=&URL:; target=Open in the same browser window(disabled); value=(disabled); "
            u"bookmark=(disabled)",
            u"", u"" },
        { u"file://C:/a.pdf", 1,
            u"link to=Internal Web Page; label=&Page:; page=Click 'Select' to choose a page; select; "
            u"target=Open in a new browser window; value=_blank(disabled); bookmark=",
            u"", u"_blank" },
    };
    for (const Case& c : cases) {
        CMenuItemDlg dlg;
        dlg.m_strText = u"Item";
        dlg.m_strURL = c.url;
        // A target other than the default, so that keeping it and clearing it can be told apart:
        // choices 0 and 1 return "_blank", choice 2 returns an empty string.
        dlg.m_strTarget = u"_blank";
        Run(dlg, [&](DialogDriver& ui) {
            ui.SelectComboIndex(IDC_ITEM_LINK_TYPE, c.choice);
            EXPECT_EQ(Shown(ui), c.shown) << c.choice;
            EXPECT_EQ(Entries(ui, IDC_ITEM_LINK_TYPE), u"Web Site|Internal Web Page|None|");
            // The focus goes to what the user fills in next; the URL box of "None" is disabled.
            if (c.choice != 2) {
                // A page is picked through "Select...", as the page box is read-only, so the focus
                // skips that box.
                EXPECT_TRUE(ui.HasFocus(c.choice == 1 ? IDC_ITEM_SELECT_PAGE : IDC_ITEM_URL));
            }
            ui.Click(IDOK);
        });
        EXPECT_EQ(dlg.m_strURL, CString(c.back));
        EXPECT_EQ(dlg.m_strTarget, CString(c.target));
    }
}

// OK follows the text box as it changes: disabled while the box is empty, enabled as soon as it
// holds a character. Spaces count and aren't trimmed, so two spaces come back as two spaces.
TEST_F(MenuItemDialog, OkNeedsATextAndSpacesAreOne)
{
    CMenuItemDlg dlg;
    dlg.m_strText = u"Item1";
    const INT_PTR result = Run(dlg, [&](DialogDriver& ui) {
        EXPECT_TRUE(ui.IsEnabled(IDOK));
        ui.TypeOver(IDC_ITEM_TEXT, u"");
        EXPECT_FALSE(ui.IsEnabled(IDOK));
        // Enter stands for OK and must do nothing while OK is disabled; the caption checked next
        // shows that the dialog is still open.
        ui.PressKey(VK_RETURN);
        EXPECT_EQ(ui.TextOf(ui.Top()), u"Add Menu Item");
        ui.Type(IDC_ITEM_TEXT, u"  ");
        EXPECT_TRUE(ui.IsEnabled(IDOK));
        ui.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_strText, CString(u"  "));

    // No text at all: OK has to be disabled from the start, before any change in the box could
    // have triggered it.
    CMenuItemDlg blank;
    Run(blank, [&](DialogDriver& ui) {
        EXPECT_FALSE(ui.IsEnabled(IDOK));
        ui.Click(IDCANCEL);
    });
}

// Runs a second modal dialog on top of the first. Each opening or closing is followed by a wait
// for the expected caption, because the steps that come next act on whichever dialog is on top.
TEST_F(MenuItemDialog, SelectRunsTheSelectPageDialogAndTakesThePagesUrl)
{
    CMenuItemDlg dlg;
    dlg.m_strText = u"Item";
    const INT_PTR result = Run(dlg, [&](DialogDriver& ui) {
        ui.SelectComboIndex(IDC_ITEM_LINK_TYPE, 1);
        ui.Click(IDC_ITEM_SELECT_PAGE);
        ASSERT_TRUE(ui.WaitForTop(u"Select Page"));
        // No page is linked yet, so nothing is selected in the tree.
        EXPECT_EQ(ui.TreeSelectionText(IDC_SITE_TREE), u"");
        // The path starts at the root entry "Web Site" and goes through the folder, by the names
        // shown in the tree.
        ui.SelectTreeItem(IDC_SITE_TREE, { u"Web Site", u"Products", u"coffee" });
        ui.Click(IDOK);
        ASSERT_TRUE(ui.WaitForTop(u"Add Menu Item"));
        EXPECT_EQ(Shown(ui), u"link to=Internal Web Page; label=&Page:; page=coffee; select; "
                             u"target=Open in the same browser window; value=(disabled); bookmark=");
        // Taking the page refills the list, which until then held the bookmarks of the current
        // page, "news" and "top".
        EXPECT_EQ(Entries(ui, IDC_ITEM_BOOKMARK), u"|Beans|roast|");
        // Opened again, it shows the chosen page; Cancel there changes nothing.
        ui.Click(IDC_ITEM_SELECT_PAGE);
        ASSERT_TRUE(ui.WaitForTop(u"Select Page"));
        EXPECT_EQ(ui.TreeSelectionText(IDC_SITE_TREE), u"coffee");
        // A different page is selected before Cancel, since cancelling on "coffee" itself would
        // prove nothing.
        ui.SelectTreeItem(IDC_SITE_TREE, { u"Web Site", u"contact" });
        ui.Click(IDCANCEL);
        ASSERT_TRUE(ui.WaitForTop(u"Add Menu Item"));
        // Index 2 is "roast", after the blank entry and "Beans". The result "./coffee.html#roast"
        // shows both that Cancel left the page alone and that the bookmark was added to its
        // address.
        ui.SelectComboIndex(IDC_ITEM_BOOKMARK, 2);
        ui.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_strURL, CString(u"./coffee.html#roast"));
}

TEST_F(MenuItemDialog, OkAddsTheTypedAddressToTheHistoryThatTheNextDialogOffers)
{
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kHistoryKey);
    CMenuItemDlg first;
    first.m_strText = u"Item";
    Run(first, [&](DialogDriver& ui) {
        ui.SelectComboIndex(IDC_ITEM_LINK_TYPE, 0);
        ui.Type(IDC_ITEM_URL, u"https://www.example.org/");
        ui.Click(IDOK);
    });
    EXPECT_EQ(first.m_strURL, CString(u"https://www.example.org/"));
    CMenuItemDlg second;
    second.m_strText = u"Item";
    second.m_strURL = u"./coffee.html";
    Run(second, [&](DialogDriver& ui) {
        EXPECT_EQ(Entries(ui, IDC_ITEM_URL), u"https://www.example.org/|");
        ui.Click(IDOK);
    });
    wchar_t value[64] = {};
    DWORD size = sizeof(value);
    EXPECT_EQ(::RegGetValueW(HKEY_CURRENT_USER, kHistoryKey, L"URL_History0", RRF_RT_REG_SZ, nullptr, value, &size),
        ERROR_SUCCESS);
    EXPECT_EQ(std::wstring(value), L"https://www.example.org/|");
    EXPECT_TRUE(NoHistoryEntry(L"URL_History1")) << "a page's link is not a web address to keep";
}

// A site whose pages are linked by their bare file names: their links hold no "./", and a page of the site
// is still no address the user typed.
TEST_F(MenuItemDialog, APageLinkWithoutDotSlashStaysOutOfTheHistory)
{
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kHistoryKey);
    site.Parse(uR"(<site><page name="about" url="about.html"><bookmark name="team"/></page></site>)");
    CMenuItemDlg dlg;
    dlg.m_strText = u"Team";
    Run(dlg, [&](DialogDriver& ui) { LinkWithSelect(ui, { u"Web Site", u"about" }, 1); });
    EXPECT_EQ(dlg.m_strURL, CString(u"about.html#team"));
    EXPECT_TRUE(NoHistoryEntry(L"URL_History0"));
}

// The arrow keys walk the Link To list: each entry shows in the list, but the typed address stays and the
// focus stays in the list until the user leaves it, closes it or presses OK; only then is the entry chosen.
TEST_F(MenuItemDialog, ArrowKeysWalkTheLinkToListWithoutChoosing)
{
    const std::u16string webAddress = u"link to=Web Site; label=&URL:; url=https://www.example.org/; "
                                      u"target=Open in the same browser window; value=(disabled); bookmark=(disabled)";
    CMenuItemDlg dlg;
    dlg.m_bAddMode = FALSE;
    dlg.m_strText = u"Item";
    dlg.m_strURL = u"https://www.example.org/";
    const INT_PTR result = Run(dlg, [&](DialogDriver& ui) {
        ASSERT_EQ(Shown(ui), webAddress);
        ui.Focus(IDC_ITEM_LINK_TYPE);
        ui.PressKey(VK_DOWN);
        EXPECT_EQ(ui.Text(IDC_ITEM_LINK_TYPE), u"Internal Web Page");
        EXPECT_TRUE(ui.HasFocus(IDC_ITEM_LINK_TYPE));
        ui.PressKey(VK_DOWN);
        EXPECT_EQ(ui.Text(IDC_ITEM_LINK_TYPE), u"None");
        EXPECT_TRUE(ui.HasFocus(IDC_ITEM_LINK_TYPE));
        ui.PressKey(VK_UP);
        ui.PressKey(VK_UP);
        // Back where it was, and leaving the list changes nothing.
        ui.PressKey(VK_TAB);
        ui.PostAndWait(ui.Top(), WM_NULL, 0, 0);
        EXPECT_EQ(Shown(ui), webAddress);

        // Walked to a page of the site and left with Tab: that entry is chosen before the focus moves, so
        // Tab goes on to the Page box that it shows instead of the URL box.
        ui.Focus(IDC_ITEM_LINK_TYPE);
        ui.PressKey(VK_DOWN);
        ui.PressKey(VK_TAB);
        ui.PostAndWait(ui.Top(), WM_NULL, 0, 0);
        EXPECT_EQ(Shown(ui), u"link to=Internal Web Page; label=&Page:; page=Click 'Select' to choose a page; select; "
                             u"target=Open in the same browser window; value=(disabled); bookmark=");
        EXPECT_TRUE(ui.HasFocus(IDC_ITEM_PAGE));

        // The open list walked with the arrow keys and closed with Enter: the entry is chosen as the list
        // closes, and the dialog stays open.
        ui.Focus(IDC_ITEM_LINK_TYPE);
        ui.PressKey(VK_UP);
        ui.PressKey(VK_TAB);
        ui.PostAndWait(ui.Top(), WM_NULL, 0, 0);
        ui.Focus(IDC_ITEM_LINK_TYPE);
        ui.PostAndWait(ui.Item(IDC_ITEM_LINK_TYPE), CB_SHOWDROPDOWN, TRUE, 0);
        ui.PressKey(VK_DOWN);
        EXPECT_TRUE(ui.IsVisible(IDC_ITEM_URL)) << "chosen while the list was open";
        ui.PressKey(VK_RETURN);
        ui.PostAndWait(ui.Top(), WM_NULL, 0, 0);
        EXPECT_EQ(ui.TextOf(ui.Top()), u"Edit Menu Item");
        EXPECT_TRUE(ui.IsVisible(IDC_ITEM_SELECT_PAGE));
        EXPECT_TRUE(ui.HasFocus(IDC_ITEM_SELECT_PAGE));

        // Walked to "None" and confirmed with Enter, which is OK.
        ui.Focus(IDC_ITEM_LINK_TYPE);
        ui.PressKey(VK_DOWN);
        ui.PressKey(VK_RETURN);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_strURL, CString());
    EXPECT_EQ(dlg.m_strTarget, CString());
}

// Tab leaves the Link To list for the first control of the entry it shows: in a new item, Up from "None"
// and Tab reach the Page box, Up twice and Tab the URL box, not OK past the boxes that were still disabled.
TEST_F(MenuItemDialog, TabFromLinkToGoesOnToWhatTheShownEntryEnables)
{
    struct Case {
        int ups;
        int focus;
        const char16_t* linkTo;
    };
    for (const Case& c : { Case { 1, IDC_ITEM_PAGE, u"Internal Web Page" }, Case { 2, IDC_ITEM_URL, u"Web Site" } }) {
        CMenuItemDlg dlg;
        dlg.m_strText = u"Item";
        const INT_PTR result = Run(dlg, [&](DialogDriver& ui) {
            ui.Focus(IDC_ITEM_LINK_TYPE);
            for (int i = 0; i < c.ups; ++i)
                ui.PressKey(VK_UP);
            ui.PressKey(VK_TAB);
            ui.PostAndWait(ui.Top(), WM_NULL, 0, 0);
            EXPECT_EQ(ui.Text(IDC_ITEM_LINK_TYPE), c.linkTo);
            EXPECT_TRUE(ui.HasFocus(c.focus)) << c.ups;
            EXPECT_FALSE(ui.HasFocus(IDOK)) << c.ups;
            ui.Click(IDCANCEL);
        });
        EXPECT_EQ(result, IDCANCEL);
    }
}

// A link made with "&Select..." (the page's url as the site gives it, here without "./", and a bookmark)
// reopens as that page with that bookmark, comes back from OK as it was, and stays out of the URL history.
TEST_F(MenuItemDialog, ALinkMadeWithSelectReopensAsItWasMade)
{
    site.Parse(uR"(<site><folder name="Company"><page name="About us" url="about.html"><bookmark name="team"/></page></folder>)"
               uR"(<page name="Home" url="index.html" current_page="true"><bookmark name="news"/><bookmark name="top"/></page>)"
               uR"(</site>)");
    struct Case {
        Path page;
        int bookmark;
        const char16_t* link;
        const char16_t* shown;
    };
    const Case cases[] = {
        { { u"Web Site", u"Company", u"About us" }, 1, u"about.html#team",
            u"link to=Internal Web Page; label=&Page:; page=About us; select; target=Open in the same browser window; "
            u"value=(disabled); bookmark=team" },
        { { u"Web Site", u"Home" }, 0, u"index.html",
            u"link to=Internal Web Page; label=&Page:; page=Home; select; target=Open in the same browser window; "
            u"value=(disabled); bookmark=" },
        { { u"Web Site", u"Home" }, 2, u"index.html#top",
            u"link to=Internal Web Page; label=&Page:; page=Home; select; target=Open in the same browser window; "
            u"value=(disabled); bookmark=top" },
    };
    for (const Case& c : cases) {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kHistoryKey);
        const std::u16string name(c.link);
        CMenuItemDlg made;
        made.m_strText = u"Item";
        Run(made, [&](DialogDriver& ui) { LinkWithSelect(ui, c.page, c.bookmark); });
        ASSERT_EQ(made.m_strURL, CString(c.link));
        CMenuItemDlg reopened;
        reopened.m_bAddMode = FALSE;
        reopened.m_strText = u"Item";
        reopened.m_strURL = made.m_strURL;
        Run(reopened, [&](DialogDriver& ui) {
            EXPECT_EQ(Shown(ui), c.shown) << std::string(name.begin(), name.end());
            ui.Click(IDOK);
        });
        EXPECT_EQ(reopened.m_strURL, CString(c.link));
        EXPECT_TRUE(NoHistoryEntry(L"URL_History0")) << std::string(name.begin(), name.end());
    }
    // A bookmark chosen on the reopened page link goes into the link.
    CMenuItemDlg dlg;
    dlg.m_bAddMode = FALSE;
    dlg.m_strText = u"Item";
    dlg.m_strURL = u"index.html";
    Run(dlg, [&](DialogDriver& ui) {
        ui.SelectComboIndex(IDC_ITEM_BOOKMARK, 1);
        ui.Click(IDOK);
    });
    EXPECT_EQ(dlg.m_strURL, CString(u"index.html#news"));
}

// Without a site (or one without pages) there is nothing to select: "Select..." is greyed, and choosing
// "Internal Web Page" leaves the focus on a control that takes keys.
TEST_F(MenuItemDialog, SelectIsGreyedWhenTheSiteHasNoPages)
{
    for (const char16_t* text : { u"", u"<site><folder name=\"Empty\"/></site>" }) {
        site.Parse(text);
        CMenuItemDlg dlg;
        dlg.m_strText = u"Item";
        Run(dlg, [&](DialogDriver& ui) {
            ui.SelectComboIndex(IDC_ITEM_LINK_TYPE, CMenuItemDlg::kInternalPage);
            EXPECT_TRUE(ui.IsVisible(IDC_ITEM_SELECT_PAGE));
            EXPECT_FALSE(ui.IsEnabled(IDC_ITEM_SELECT_PAGE));
            const HWND focus = ui.FocusWindow();
            EXPECT_TRUE(focus && ::IsWindowEnabled(focus) && ::IsWindowVisible(focus));
            ui.Click(IDCANCEL);
        });
    }
    // With pages it is there to use.
    site.Parse(kSite);
    CMenuItemDlg dlg;
    dlg.m_strText = u"Item";
    Run(dlg, [&](DialogDriver& ui) {
        ui.SelectComboIndex(IDC_ITEM_LINK_TYPE, CMenuItemDlg::kInternalPage);
        EXPECT_TRUE(ui.IsEnabled(IDC_ITEM_SELECT_PAGE));
        ui.Click(IDCANCEL);
    });
}

// A file link's name is never read back into the link and "Browse..." has no action: the name shows
// read-only and the button greyed, so that nothing typed is dropped without a word.
TEST_F(MenuItemDialog, AFileLinksNameShowsReadOnlyAndComesBackUnchanged)
{
    CMenuItemDlg dlg;
    dlg.m_bAddMode = FALSE;
    dlg.m_strText = u"Prices";
    dlg.m_strURL = u"file://C:/docs/prices.pdf";
    const INT_PTR result = Run(dlg, [&](DialogDriver& ui) {
        EXPECT_TRUE(::GetWindowLongPtrW(ui.Item(IDC_ITEM_FILE_NAME), GWL_STYLE) & ES_READONLY);
        EXPECT_TRUE(ui.IsVisible(IDC_ITEM_BROWSE));
        EXPECT_FALSE(ui.IsEnabled(IDC_ITEM_BROWSE));
        ui.Type(IDC_ITEM_FILE_NAME, u"x");
        EXPECT_EQ(ui.Text(IDC_ITEM_FILE_NAME), u"C:/docs/prices.pdf");
        ui.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_strURL, CString(u"file://C:/docs/prices.pdf"));
}

TEST_F(MenuItemDialog, TemplateHoldsEveryControlInItsOrderPlaceAndStyle)
{
    // A combo box hands its scroll bar to its list.
    const DWORD list = CBS_DROPDOWNLIST | WS_TABSTOP;
    const DWORD editable = CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_TABSTOP;
    // Labels centred in their row, so that they stand level with their boxes' text.
    const DWORD label = SS_LEFT | SS_CENTERIMAGE;
    const DWORD button = WS_TABSTOP;
    CMenuItemDlg dlg;
    dlg.m_strText = u"Item";
    dlg.m_strURL = u"http://example.com/";
    Run(dlg, [&](DialogDriver& ui) {
        RECT client {};
        ::GetClientRect(ui.Top(), &client);
        RECT size { 0, 0, 300, 193 };
        ::MapDialogRect(ui.Top(), &size);
        EXPECT_TRUE(client.right == size.right && client.bottom == size.bottom);
        const DWORD frame = static_cast<DWORD>(::GetWindowLongPtrW(ui.Top(), GWL_STYLE));
        EXPECT_EQ(frame & (WS_CAPTION | WS_SYSMENU | WS_POPUP), DWORD(WS_CAPTION | WS_SYSMENU | WS_POPUP));
        EXPECT_EQ(frame & (WS_THICKFRAME | WS_MAXIMIZEBOX), 0u);
        ExpectControls(ui.Top(),
            {
                { -1, u"Static", u"Te&xt:", { 12, 16, 49, 12 }, label, WS_TABSTOP },
                { IDC_ITEM_TEXT, u"Edit", u"Item", { 62, 16, 225, 12 }, ES_AUTOHSCROLL | WS_TABSTOP, 0 },
                { -1, u"Static", u"&Link To:", { 12, 53, 49, 12 }, label, WS_TABSTOP },
                { IDC_ITEM_LINK_TYPE, u"ComboBox", nullptr, { 62, 53, 100, 50 }, list, CBS_SORT },
                { IDC_ITEM_LINK_LABEL, u"Static", u"&URL:", { 12, 70, 49, 12 }, label, WS_TABSTOP },
                { IDC_ITEM_URL, u"ComboBox", nullptr, { 62, 70, 225, 72 }, editable, CBS_SORT },
                { IDC_ITEM_PAGE, u"Edit", u"", { 62, 70, 225, 12 },
                    ES_AUTOHSCROLL | ES_READONLY | WS_TABSTOP, WS_VISIBLE },
                { IDC_ITEM_SELECT_PAGE, u"Button", u"&Select...", { 237, 87, 50, 14 }, button, WS_VISIBLE },
                { IDC_ITEM_TARGET_LABEL, u"Static", u"&Target:", { 12, 125, 49, 12 }, label, WS_TABSTOP },
                { IDC_ITEM_TARGET, u"ComboBox", nullptr, { 62, 125, 140, 67 }, list | CBS_AUTOHSCROLL, CBS_SORT },
                { IDC_ITEM_VALUE_LABEL, u"Static", u"&Value:", { 210, 125, 22, 12 }, label, WS_TABSTOP },
                { IDC_ITEM_VALUE, u"ComboBox", nullptr, { 237, 125, 50, 67 }, editable, CBS_SORT },
                { IDOK, u"Button", u"OK", { 189, 173, 50, 14 }, BS_DEFPUSHBUTTON | button, 0 },
                { IDCANCEL, u"Button", u"Cancel", { 244, 173, 50, 14 }, button, BS_DEFPUSHBUTTON },
                { -1, u"Button", u"General", { 6, 3, 288, 34 }, BS_GROUPBOX, WS_TABSTOP },
                { -1, u"Button", u"Target Window or Frame", { 6, 111, 288, 54 }, BS_GROUPBOX, WS_TABSTOP },
                { -1, u"Button", u"Link", { 6, 40, 288, 67 }, BS_GROUPBOX, WS_TABSTOP },
                { IDC_ITEM_BROWSE, u"Button", u"&Browse...", { 237, 87, 50, 14 }, button, WS_VISIBLE },
                { IDC_ITEM_FILE_NAME, u"Edit", u"", { 62, 70, 225, 12 }, ES_AUTOHSCROLL | WS_TABSTOP, WS_VISIBLE },
                { IDC_ITEM_SMART_LINK, u"ComboBox", nullptr, { 62, 70, 225, 30 }, list, WS_VISIBLE },
                { -1, u"Static", u"Book&mark:", { 12, 87, 49, 12 }, label, WS_TABSTOP },
                { IDC_ITEM_BOOKMARK, u"ComboBox", nullptr, { 62, 87, 100, 75 }, list | CBS_SORT, 0 },
            });
        EXPECT_EQ(Entries(ui, IDC_ITEM_SMART_LINK),
            u"Parent Page|Child Page|Next Page|Previous Page |Back|Close the current browser window|"
            u"Print the current page|Reload Page|");
        ui.Click(IDCANCEL);
    });
}
