// The colour pop-up open over its picker's dialog with a hot cell and its tooltip, kept in
// build/artifacts. Runs only under the X server of the screenshot run.
#include "ColorTestDialog.h"

using namespace color_test;

TEST(Screenshot, ColorPopup)
{
    CColorTestDialog dialog;
    dialog.m_crColor = RGB(0xFF, 0x00, 0xFF);
    DialogDriver driver;
    driver.Run([&] { return dialog.DoModal(); },
        [&](DialogDriver& ui) {
            const HWND dialogWindow = ui.Top();
            const HWND popup = OpenPopup(ui);
            ASSERT_TRUE(popup);
            MoveTo(ui, popup, CellCentre(4 * 14 + 9));
            // Long enough for the cell's tooltip to come up.
            ::Sleep(1500);
            RECT area {};
            RECT popupRect {};
            ::GetWindowRect(dialogWindow, &area);
            ::GetWindowRect(popup, &popupRect);
            ::UnionRect(&area, &area, &popupRect);
            ui.Screenshot(u"color-popup", area);
            Key(ui, popup, VK_ESCAPE);
            ui.Click(IDOK);
        });
}
