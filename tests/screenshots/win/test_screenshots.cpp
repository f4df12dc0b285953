// Pictures of the dialogs, kept in build/artifacts. These run only under the X server of the screenshot
// run (see README); each opens its dialog through the driver and photographs it.
#include "tests/helpers/win/DialogDriver.h"
#include "tests/helpers/win/KeptPicture.h"
#include "tests/platform/win/TestForm.h"
#include "tests/extension/win/ModuleFixture.h"
#include "extension/HelpFile.h"

#include <gtest/gtest.h>

TEST(Screenshot, PlatformTestDialog)
{
    CTestForm form;
    form.m_strText = u"Liberation Sans stands in for MS Shell Dlg";
    form.m_strTarget = u"_p";
    DialogDriver driver;
    driver.Run([&] { return form.DoModal(); },
        [](DialogDriver& ui) {
            ui.SelectTreeItem(IDC_TREE, { u"Root", u"Child" });
            kept_picture::ExpectSize(ui.Screenshot(u"platform-test-dialog"), ui.TemplateWindowSize(260, 160));
            ui.Click(IDCANCEL);
        });
}

// Help where no program opens PDF files: the message that says so, over the window Help was pressed in.
TEST(Screenshot, HelpCannotOpen)
{
    ::RegDeleteTreeW(HKEY_CLASSES_ROOT, L".pdf");
    ASSERT_NE(RamuletModule(), nullptr);
    DialogDriver driver;
    driver.Run([] {
        OpenHelpFile();
        return INT_PTR(0);
    }, [](DialogDriver& ui) {
        if (!ui.WaitForTop(u"Ramulet"))
            return;
        ui.Screenshot(u"help-cannot-open");
        ui.Click(IDOK);
    });
}
