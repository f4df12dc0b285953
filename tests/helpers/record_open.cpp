// Stands in for a PDF viewer in the test prefix: writes the path it was asked to open beside itself. A program
// without a console, as a viewer is: a console program would bring a console up beside the dialog under test.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring out(self);
    out = out.substr(0, out.rfind(L'\\') + 1) + L"opened.txt";
    const std::wstring tmp = out + L".tmp";
    FILE* f = _wfopen(tmp.c_str(), L"wb");
    if (!f)
        return 1;
    if (argv && argc > 1)
        std::fwrite(argv[1], sizeof(wchar_t), wcslen(argv[1]), f);
    std::fclose(f);
    MoveFileW(tmp.c_str(), out.c_str());
    LocalFree(argv);
    return 0;
}
