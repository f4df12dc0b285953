#include "ModuleFixture.h"

#include "platform/File.h"
#include "extension/HelpFile.h"
#include "tests/helpers/win/DialogDriver.h"

#include <filesystem>
#include <fstream>

namespace {

// Writes the default value of a key, creating the key and its missing parents, so a nested path
// such as shell\open\command needs one call.
void SetClassesValue(const std::wstring& key, const std::wstring& value)
{
    HKEY handle = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &handle, nullptr),
        ERROR_SUCCESS);
    // The size is in bytes and includes the terminator: "RamuletTest.Pdf" has 15 characters, so 16
    // * 2 = 32 bytes.
    RegSetValueExW(handle, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
        static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(handle);
}

std::wstring ReadWide(const std::wstring& path)
{
    // The file holds raw UTF-16 without a terminator, so the length comes from the byte count: 40
    // bytes give 20 characters.
    std::string bytes;
    ReadWholeFile(reinterpret_cast<const char16_t*>(path.c_str()), bytes);
    return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
}

// The help document beside the module: the built one, left as it is, or a stand-in for the test's time.
class CHelpDocument {
public:
    CHelpDocument()
        : m_path(ProgramFolder() + L"Ramulet.pdf")
        , m_standIn(GetFileAttributesW(m_path.c_str()) == INVALID_FILE_ATTRIBUTES)
    {
        if (m_standIn)
            std::ofstream(std::filesystem::path(m_path), std::ios::binary) << "%PDF-1.4\n";
    }
    CHelpDocument(const CHelpDocument&) = delete;
    CHelpDocument& operator=(const CHelpDocument&) = delete;
    ~CHelpDocument()
    {
        if (m_standIn)
            DeleteFileW(m_path.c_str());
    }
    const std::wstring& Path() const { return m_path; }

private:
    std::wstring m_path;
    bool m_standIn;
};

// PDF files opened in the prefix by a program that writes down the path it is given into opened.txt beside the
// tests, while the object lives.
class CRecordingPdfProgram {
public:
    CRecordingPdfProgram()
        : m_opened(ProgramFolder() + L"opened.txt")
    {
        DeleteFileW(m_opened.c_str());
        SetClassesValue(L".pdf", L"RamuletTest.Pdf");
        SetClassesValue(L"RamuletTest.Pdf\\shell\\open\\command", L"\"" + ProgramFolder() + L"record_open.exe\" \"%1\"");
    }
    CRecordingPdfProgram(const CRecordingPdfProgram&) = delete;
    CRecordingPdfProgram& operator=(const CRecordingPdfProgram&) = delete;
    ~CRecordingPdfProgram()
    {
        RegDeleteTreeW(HKEY_CLASSES_ROOT, L"RamuletTest.Pdf");
        RegDeleteTreeW(HKEY_CLASSES_ROOT, L".pdf");
        DeleteFileW(m_opened.c_str());
    }
    const std::wstring& Opened() const { return m_opened; }

private:
    std::wstring m_opened;
};

} // namespace

// The shell is asked to open the PDF that has the module's base name, beside the module.
TEST(HelpFile, OpensThePdfBesideTheModule)
{
    const CHelpDocument document;
    const CRecordingPdfProgram program;
    ASSERT_NE(RamuletModule(), nullptr);
    OpenHelpFile();

    for (int i = 0; i < 900 && GetFileAttributesW(program.Opened().c_str()) == INVALID_FILE_ATTRIBUTES; ++i)
        Sleep(50);
    const std::wstring asked = ReadWide(program.Opened());
    EXPECT_EQ(_wcsicmp(asked.c_str(), document.Path().c_str()), 0) << std::string(asked.begin(), asked.end());
}

namespace {

// Help's message where nothing opens the document, read and answered.
std::u16string HelpMessage()
{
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
    return text;
}

} // namespace

// Where no program opens PDF files, Help says so over the window it was pressed in, naming the document.
TEST(HelpFile, SaysWhyWhenNoProgramOpensTheDocument)
{
    const CHelpDocument document;
    RegDeleteTreeW(HKEY_CLASSES_ROOT, L".pdf");
    ASSERT_NE(RamuletModule(), nullptr);
    const std::u16string text = HelpMessage();
    EXPECT_NE(text.find(u"The help document could not be opened: no program is set up to open PDF files."), std::u16string::npos)
        << std::string(text.begin(), text.end());
    EXPECT_NE(text.find(reinterpret_cast<const char16_t*>(document.Path().c_str())), std::u16string::npos);
}

// Where Windows has no program for PDF files (the double of its classes), Help says so and starts nothing, though
// the prefix has one: Wine's own classes send PDF files to winebrowser, which hands them on to xdg-open whether or
// not anything there opens them, and its shell reports success.
TEST(HelpFile, SaysSoWhereWindowsHasNoProgramForPdfFilesThoughWinesClassesHaveOne)
{
    const CHelpDocument document;
    // The program that stands in for winebrowser.
    const CRecordingPdfProgram program;
    SetEnvironmentVariableW(L"RAMULET_TEST_WINDOWS_SHELL", L"no-program=.pdf");
    ASSERT_NE(RamuletModule(), nullptr);
    const std::u16string text = HelpMessage();
    SetEnvironmentVariableW(L"RAMULET_TEST_WINDOWS_SHELL", nullptr);
    EXPECT_NE(text.find(u"The help document could not be opened: no program is set up to open PDF files."), std::u16string::npos)
        << std::string(text.begin(), text.end());
    EXPECT_NE(text.find(reinterpret_cast<const char16_t*>(document.Path().c_str())), std::u16string::npos);
    // Nothing was started: the message comes before the shell is asked.
    EXPECT_EQ(GetFileAttributesW(program.Opened().c_str()), INVALID_FILE_ATTRIBUTES);
}
