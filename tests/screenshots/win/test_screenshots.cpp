// Pictures of the dialogs, kept in build/artifacts. These run only under the X server of the screenshot
// run (see README); each opens its dialog through the driver and photographs it.
#include "tests/helpers/win/DialogDriver.h"
#include "tests/helpers/win/KeptPicture.h"
#include "tests/platform/win/TestForm.h"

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
