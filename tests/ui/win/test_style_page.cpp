// The Style page driven in a real sheet: what it shows for the settings it is given and what it gives back.
#include "StylePageTest.h"

#include "preview/IconTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::u16string SelectedText(DialogDriver& ui, int id)
{
    const HWND combo = ui.Item(id);
    const int index = static_cast<int>(::SendMessageW(combo, CB_GETCURSEL, 0, 0));
    if (index < 0)
        return u"<none>";
    std::u16string text(static_cast<size_t>(::SendMessageW(combo, CB_GETLBTEXTLEN, index, 0)), u'\0');
    ::SendMessageW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    return text;
}

TEST(StylePage, FontFamilyShowsTheFirstEntryThatBeginsWithItAndKeepsTheStoredText)
{
    struct Case {
        const char16_t* stored;
        const char16_t* shown;
    };
    const Case cases[] = {
        { u"Arial", u"Arial" },
        { u"arial", u"Arial" },
        { u"Verdana, Arial", u"Arial" },
        { u"Liberation", u"Liberation Mono" },
        { u"liberation serif", u"Liberation Serif" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored, c.stored + std::char_traits<char16_t>::length(c.stored)));
        StylePageRun run;
        run.page.m_strFontFamily = c.stored;
        EXPECT_EQ(run.Run([&](DialogDriver& ui) {
            EXPECT_EQ(SelectedText(ui, IDC_FONT_FAMILY), c.shown);
            ui.Click(IDOK);
        }),
            IDOK);
        EXPECT_EQ(run.page.m_strFontFamily, CString(c.stored));
    }
    // Only the user's choice writes the family.
    StylePageRun run;
    run.Run([](DialogDriver& ui) {
        const int index = static_cast<int>(::SendMessageW(ui.Item(IDC_FONT_FAMILY), CB_FINDSTRINGEXACT,
            static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"Liberation Serif")));
        ui.SelectComboIndex(IDC_FONT_FAMILY, index);
        ui.Click(IDOK);
    });
    EXPECT_EQ(run.page.m_strFontFamily, CString(u"Liberation Serif"));
}

TEST(StylePage, FontSizesAreTheTwentySixOfTheListAndAnyOtherSizeStays)
{
    StylePageRun run;
    run.Run([](DialogDriver& ui) {
        const HWND sizes = ui.Item(IDC_FONT_SIZE);
        std::u16string all;
        for (int i = 0; i < static_cast<int>(::SendMessageW(sizes, CB_GETCOUNT, 0, 0)); ++i) {
            char16_t text[8] = {};
            ::SendMessageW(sizes, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
            all += std::u16string(text) + u" ";
        }
        EXPECT_EQ(all, u"6 7 8 9 10 11 12 13 14 15 16 18 20 22 24 26 28 32 36 40 48 56 64 72 80 96 ");
        EXPECT_EQ(ui.ComboSelection(IDC_FONT_SIZE), 4);
        ui.Click(IDOK);
    });
    EXPECT_EQ(run.page.m_nFontSize, 10);

    StylePageRun odd;
    odd.page.m_nFontSize = 17;
    odd.Run([](DialogDriver& ui) {
        EXPECT_EQ(ui.ComboSelection(IDC_FONT_SIZE), -1);
        ui.Click(IDOK);
    });
    EXPECT_EQ(odd.page.m_nFontSize, 17);

    StylePageRun picked;
    picked.Run([](DialogDriver& ui) {
        ui.SelectComboIndex(IDC_FONT_SIZE, 25);
        ui.Click(IDOK);
    });
    EXPECT_EQ(picked.page.m_nFontSize, 96);
}

TEST(StylePage, IconListsHoldTheTableAndSelectTheStoredIcons)
{
    struct Case {
        const char16_t* opened;
        const char16_t* closed;
        int openedIndex;
        int closedIndex;
    };
    const Case cases[] = {
        { u"minus-circle", u"plus-circle", -2, -2 },
        // The search starts after the first entry and wraps back to it.
        { u"500px", u"500PX", 0, 0 },
        { u"no-such-icon", u"no-such-icon-either", 0, 0 },
    };
    for (const Case& c : cases) {
        StylePageRun run;
        run.page.m_strOpenedIcon = c.opened;
        run.page.m_strClosedIcon = c.closed;
        run.Run([&](DialogDriver& ui) {
            const HWND opened = ui.Item(IDC_OPENED_ICON);
            ASSERT_EQ(::SendMessageW(opened, CB_GETCOUNT, 0, 0), GetIconCount());
            EXPECT_EQ(::SendMessageW(ui.Item(IDC_CLOSED_ICON), CB_GETCOUNT, 0, 0), GetIconCount());
            if (c.openedIndex == -2) {
                EXPECT_EQ(SelectedText(ui, IDC_OPENED_ICON), c.opened);
                EXPECT_EQ(SelectedText(ui, IDC_CLOSED_ICON), c.closed);
            } else {
                EXPECT_EQ(ui.ComboSelection(IDC_OPENED_ICON), c.openedIndex);
                EXPECT_EQ(ui.ComboSelection(IDC_CLOSED_ICON), c.closedIndex);
            }
            ui.Click(IDOK);
        });
        EXPECT_EQ(run.page.m_strOpenedIcon, CString(c.opened)) << "kept unless the user picks another";
        EXPECT_EQ(run.page.m_strClosedIcon, CString(c.closed));
    }

    // In table order no name is preceded by another that begins with it, so each finds its own row.
    StylePageRun run;
    run.Run([](DialogDriver& ui) {
        const HWND list = ui.Item(IDC_OPENED_ICON);
        for (int i = 0; i < GetIconCount(); ++i) {
            const int found = static_cast<int>(
                ::SendMessageW(list, CB_FINDSTRING, 0, reinterpret_cast<LPARAM>(GetIconName(i))));
            EXPECT_EQ(found, i) << std::string(GetIconName(i), GetIconName(i) + std::char_traits<char16_t>::length(GetIconName(i)));
        }
        ui.SelectComboIndex(IDC_OPENED_ICON, 635);
        ui.SelectComboIndex(IDC_CLOSED_ICON, 1);
        ui.Click(IDOK);
    });
    EXPECT_EQ(run.page.m_strOpenedIcon, CString(GetIconName(635)));
    EXPECT_EQ(run.page.m_strClosedIcon, CString(GetIconName(1)));
}

TEST(StylePage, StyleAndOverflowAreIndexesOfTheirLists)
{
    StylePageRun run;
    run.page.m_nFontStyle = 7;
    run.page.m_nOverflow = 2;
    run.Run([](DialogDriver& ui) {
        EXPECT_EQ(ui.ComboSelection(IDC_FONT_STYLE), -1);
        EXPECT_EQ(SelectedText(ui, IDC_OVERFLOW), u"scroll");
        ui.Click(IDOK);
    });
    EXPECT_EQ(run.page.m_nFontStyle, -1) << "a stored value outside the list reads back as none";
    EXPECT_EQ(run.page.m_nOverflow, 2);

    const std::u16string styles[] = { u"normal", u"italic", u"bold", u"bold italic" };
    const std::u16string overflows[] = { u"default", u"hidden", u"scroll", u"auto" };
    for (int i = 0; i < 4; ++i) {
        StylePageRun pick;
        pick.Run([&](DialogDriver& ui) {
            ui.SelectComboIndex(IDC_FONT_STYLE, i);
            ui.SelectComboIndex(IDC_OVERFLOW, i);
            EXPECT_EQ(SelectedText(ui, IDC_FONT_STYLE), styles[i]);
            EXPECT_EQ(SelectedText(ui, IDC_OVERFLOW), overflows[i]);
            ui.Click(IDOK);
        });
        EXPECT_EQ(pick.page.m_nFontStyle, i);
        EXPECT_EQ(pick.page.m_nOverflow, i);
    }
}

TEST(StylePage, NumbersInTheirRangeAreTakenAsTypedAndTheArrowsStopAtNinetyNine)
{
    StylePageRun run;
    run.page.m_nBorderWidth = 98;
    run.page.m_nPadding = 4;
    run.page.m_nTextIndent = 5;
    run.page.m_nLineHeight = 6;
    run.page.m_nSublevelIndent = 7;
    run.Run([](DialogDriver& ui) {
        EXPECT_EQ(ui.Text(IDC_BORDER_WIDTH), u"98");
        EXPECT_EQ(ui.Text(IDC_PADDING), u"4");
        ui.Focus(IDC_BORDER_WIDTH);
        ui.PressKey(VK_UP);
        EXPECT_EQ(ui.Text(IDC_BORDER_WIDTH), u"99");
        ui.PressKey(VK_UP);
        EXPECT_EQ(ui.Text(IDC_BORDER_WIDTH), u"99");
        ui.TypeOver(IDC_BORDER_WIDTH, u"150");
        ui.TypeOver(IDC_SUBLEVEL_INDENT, u"-3");
        ui.Click(IDOK);
    });
    EXPECT_EQ(run.page.m_nBorderWidth, 150);
    EXPECT_EQ(run.page.m_nSublevelIndent, -3);
    EXPECT_EQ(run.page.m_nPadding, 4);
    EXPECT_EQ(run.page.m_nTextIndent, 5);
    EXPECT_EQ(run.page.m_nLineHeight, 6);
}

TEST(StylePage, LettersInABoxKeepTheSheetOpenWithTheFocusThere)
{
    StylePageRun run;
    const INT_PTR result = run.Run([](DialogDriver& ui) {
        ui.TypeOver(IDC_PADDING, u"abc");
        ui.Click(IDOK);
        ASSERT_TRUE(ui.WaitForTop(u"Ramulet Tests"));
        EXPECT_EQ(ui.TopText(), u"Please enter an integer.");
        ui.Click(IDOK);
        EXPECT_EQ(ui.TextOf(ui.Top()), u"Ramulet");
        EXPECT_TRUE(ui.HasFocus(IDC_PADDING));
        ui.TypeOver(IDC_PADDING, u"12");
        ui.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(run.page.m_nPadding, 12);
}

// The sizes are taken within what the style sheet can use: a border, a padding and a line height from 0, the
// two indents (margins) from -999, all up to 999. A number outside is refused with the class library's range
// message, the focus goes back into its box, and the sheet stays open; the bounds themselves are taken.
TEST(StylePage, NumbersOutsideTheirRangeAreRefusedWithTheRangeMessage)
{
    struct Case {
        int id;
        const char16_t* outside;
        const char16_t* message;
        const char16_t* bound;
    };
    const Case cases[] = {
        { IDC_BORDER_WIDTH, u"-5", u"Please enter an integer between 0 and 999.", u"0" },
        { IDC_LINE_HEIGHT, u"2147483647", u"Please enter an integer between 0 and 999.", u"999" },
        { IDC_PADDING, u"1000", u"Please enter an integer between 0 and 999.", u"999" },
        { IDC_TEXT_INDENT, u"-1000", u"Please enter an integer between -999 and 999.", u"-999" },
        { IDC_SUBLEVEL_INDENT, u"1000", u"Please enter an integer between -999 and 999.", u"999" },
    };
    StylePageRun run;
    const INT_PTR result = run.Run([&](DialogDriver& ui) {
        for (const Case& c : cases) {
            ui.TypeOver(c.id, c.outside);
            ui.Click(IDOK);
            ASSERT_TRUE(ui.WaitForTop(u"Ramulet Tests"));
            EXPECT_EQ(ui.TopText(), c.message) << c.id;
            ui.Click(IDOK);
            EXPECT_EQ(ui.TextOf(ui.Top()), u"Ramulet");
            EXPECT_TRUE(ui.HasFocus(c.id)) << c.id;
            ui.TypeOver(c.id, c.bound);
        }
        ui.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(run.page.m_nBorderWidth, 0);
    EXPECT_EQ(run.page.m_nLineHeight, 999);
    EXPECT_EQ(run.page.m_nPadding, 999);
    EXPECT_EQ(run.page.m_nTextIndent, -999);
    EXPECT_EQ(run.page.m_nSublevelIndent, 999);
}

TEST(StylePage, ColoursGoToTheirPickersAndBack)
{
    StylePageRun run;
    run.page.m_crBackground = RGB(1, 2, 3);
    run.page.m_crText = RGB(4, 5, 6);
    run.page.m_crTextHover = RGB(7, 8, 9);
    run.page.m_crBorder = RGB(10, 11, 12);
    run.page.m_crIcon = RGB(13, 14, 15);
    run.page.m_crLine = static_cast<COLORREF>(-1);
    run.Run([](DialogDriver& ui) {
        const std::pair<int, COLORREF> shown[] = { { IDC_BACKGROUND_COLOR, RGB(1, 2, 3) }, { IDC_TEXT_COLOR, RGB(4, 5, 6) },
            { IDC_TEXT_HOVER_COLOR, RGB(7, 8, 9) }, { IDC_BORDER_COLOR, RGB(10, 11, 12) },
            { IDC_ICON_COLOR, RGB(13, 14, 15) }, { IDC_LINE_COLOR, static_cast<COLORREF>(-1) } };
        for (const auto& [id, color] : shown) {
            COLORREF inPicker = 0;
            ui.OnDialogThread([&] {
                if (auto* picker = dynamic_cast<CColorPicker*>(CWnd::FromHandlePermanent(ui.Item(id))))
                    inPicker = picker->GetColor();
            });
            EXPECT_EQ(inPicker, color) << id;
        }
        ui.Click(IDOK);
    });
    EXPECT_EQ(run.page.m_crBackground, RGB(1, 2, 3));
    EXPECT_EQ(run.page.m_crText, RGB(4, 5, 6));
    EXPECT_EQ(run.page.m_crTextHover, RGB(7, 8, 9));
    EXPECT_EQ(run.page.m_crBorder, RGB(10, 11, 12));
    EXPECT_EQ(run.page.m_crIcon, RGB(13, 14, 15));
    EXPECT_EQ(run.page.m_crLine, static_cast<COLORREF>(-1));
}

} // namespace
