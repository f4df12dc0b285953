#include "ModuleFixture.h"

#include "platform/File.h"
#include "extension/HelpFile.h"
#include "tests/helpers/win/DialogDriver.h"

#include <filesystem>
#include <fstream>

namespace {

void SetClassesValue(const std::wstring& key, const std::wstring& value)
{
    HKEY handle = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &handle, nullptr),
        ERROR_SUCCESS);
    RegSetValueExW(handle, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
        static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(handle);
}

std::wstring ReadWide(const std::wstring& path)
{
    std::string bytes;
    ReadWholeFile(reinterpret_cast<const char16_t*>(path.c_str()), bytes);
    return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
}

} // namespace

// The shell is asked to open the PDF that has the module's base name, beside the module.
TEST(HelpFile, OpensThePdfBesideTheModule)
{
    const std::wstring folder = ProgramFolder();
    const std::wstring document = folder + L"Ramulet.pdf";
    const std::wstring opened = folder + L"opened.txt";
    DeleteFileW(opened.c_str());
    // The built document may be there already; it is left as it is.
    const bool standIn = GetFileAttributesW(document.c_str()) == INVALID_FILE_ATTRIBUTES;
    if (standIn)
        std::ofstream(std::filesystem::path(document), std::ios::binary) << "%PDF-1.4\n";
    SetClassesValue(L".pdf", L"RamuletTest.Pdf");
    SetClassesValue(L"RamuletTest.Pdf\\shell\\open\\command", L"\"" + folder + L"record_open.exe\" \"%1\"");

    ASSERT_NE(RamuletModule(), nullptr);
    OpenHelpFile();

    for (int i = 0; i < 900 && GetFileAttributesW(opened.c_str()) == INVALID_FILE_ATTRIBUTES; ++i)
        Sleep(50);
    const std::wstring asked = ReadWide(opened);
    EXPECT_EQ(_wcsicmp(asked.c_str(), document.c_str()), 0) << std::string(asked.begin(), asked.end());

    RegDeleteTreeW(HKEY_CLASSES_ROOT, L"RamuletTest.Pdf");
    RegDeleteTreeW(HKEY_CLASSES_ROOT, L".pdf");
    if (standIn)
        DeleteFileW(document.c_str());
    DeleteFileW(opened.c_str());
}

// Where no program opens PDF files, Help says so over the window it was pressed in, naming the document.
TEST(HelpFile, SaysWhyWhenNoProgramOpensTheDocument)
{
    const std::wstring document = ProgramFolder() + L"Ramulet.pdf";
    const bool standIn = GetFileAttributesW(document.c_str()) == INVALID_FILE_ATTRIBUTES;
    if (standIn)
        std::ofstream(std::filesystem::path(document), std::ios::binary) << "%PDF-1.4\n";
    RegDeleteTreeW(HKEY_CLASSES_ROOT, L".pdf");
    ASSERT_NE(RamuletModule(), nullptr);

    std::u16string text;
    DialogDriver driver;
    driver.Run([] {
        OpenHelpFile();
        return INT_PTR(0);
    }, [&](DialogDriver& ui) {
        ASSERT_TRUE(ui.WaitForTop(u"Ramulet"));
        text = ui.TopText();
        ui.Click(IDOK);
    });
    EXPECT_NE(text.find(u"The help document could not be opened: no program is set up to open PDF files."), std::u16string::npos)
        << std::string(text.begin(), text.end());
    EXPECT_NE(text.find(reinterpret_cast<const char16_t*>(document.c_str())), std::u16string::npos);
    if (standIn)
        DeleteFileW(document.c_str());
}

// Where Windows has no program for PDF files (the double of its classes), Help says so and starts nothing, though
// the prefix has one: Wine's own classes send PDF files to winebrowser, which hands them on to xdg-open whether or
// not anything there opens them, and its shell reports success.
TEST(HelpFile, SaysSoWhereWindowsHasNoProgramForPdfFilesThoughWinesClassesHaveOne)
{
    const std::wstring folder = ProgramFolder();
    const std::wstring document = folder + L"Ramulet.pdf";
    const std::wstring opened = folder + L"opened.txt";
    DeleteFileW(opened.c_str());
    const bool standIn = GetFileAttributesW(document.c_str()) == INVALID_FILE_ATTRIBUTES;
    if (standIn)
        std::ofstream(std::filesystem::path(document), std::ios::binary) << "%PDF-1.4\n";
    // The program that stands in for winebrowser writes down what it is given.
    SetClassesValue(L".pdf", L"RamuletTest.Pdf");
    SetClassesValue(L"RamuletTest.Pdf\\shell\\open\\command", L"\"" + folder + L"record_open.exe\" \"%1\"");
    SetEnvironmentVariableW(L"RAMULET_TEST_WINDOWS_SHELL", L"no-program=.pdf");
    ASSERT_NE(RamuletModule(), nullptr);

    std::u16string text;
    DialogDriver driver;
    driver.Run([] {
        OpenHelpFile();
        return INT_PTR(0);
    }, [&](DialogDriver& ui) {
        ASSERT_TRUE(ui.WaitForTop(u"Ramulet"));
        text = ui.TopText();
        ui.Click(IDOK);
    });
    SetEnvironmentVariableW(L"RAMULET_TEST_WINDOWS_SHELL", nullptr);
    EXPECT_NE(text.find(u"The help document could not be opened: no program is set up to open PDF files."), std::u16string::npos)
        << std::string(text.begin(), text.end());
    EXPECT_NE(text.find(reinterpret_cast<const char16_t*>(document.c_str())), std::u16string::npos);
    // Nothing was started: the message comes before the shell is asked.
    EXPECT_EQ(GetFileAttributesW(opened.c_str()), INVALID_FILE_ATTRIBUTES);

    RegDeleteTreeW(HKEY_CLASSES_ROOT, L"RamuletTest.Pdf");
    RegDeleteTreeW(HKEY_CLASSES_ROOT, L".pdf");
    if (standIn)
        DeleteFileW(document.c_str());
}
