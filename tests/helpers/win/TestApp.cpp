// The test process's application object: profile entries land in the test prefix's registry.
#include "platform/win/WinApp.h"

namespace {

struct TestApp : CWinApp {
    TestApp()
        : CWinApp(u"Ramulet Tests")
    {
        SetRegistryKey(u"Ramulet Tests");
    }
};

TestApp g_testApp;

} // namespace
