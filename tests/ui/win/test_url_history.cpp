// The URL history as the registry holds it: read when the box opens, written when its dialog closes with OK.
#include "UrlTestDialog.h"

#include "tests/helpers/win/DialogDriver.h"
#include "tests/helpers/win/ImportPatch.h"

#include <gtest/gtest.h>

#include <sddl.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Where the test program's application object keeps its profile.
const wchar_t* const kHistoryKey = L"Software\\Ramulet Tests\\Ramulet Tests\\URL_History";

using Values = std::map<std::wstring, std::wstring>;

Values Seed(const std::vector<std::wstring>& entries)
{
    Values values;
    for (size_t i = 0; i < entries.size(); ++i)
        values[L"URL_History" + std::to_wstring(i)] = entries[i];
    return values;
}

// The key's access list set from SDDL when one is given (Wine keeps the one set, not one given at creation).
void WriteHistory(const Values& values, const wchar_t* accessList = nullptr)
{
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kHistoryKey);
    HKEY key = nullptr;
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, kHistoryKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
        ERROR_SUCCESS);
    if (accessList) {
        PSECURITY_DESCRIPTOR descriptor = nullptr;
        ASSERT_TRUE(::ConvertStringSecurityDescriptorToSecurityDescriptorW(accessList, SDDL_REVISION_1, &descriptor, nullptr));
        const LONG set = ::RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, descriptor);
        ::LocalFree(descriptor);
        ASSERT_EQ(set, ERROR_SUCCESS);
    }
    for (const auto& [name, text] : values)
        ::RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
            static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    ::RegCloseKey(key);
}

// Every value of the key, read back from the registry itself.
Values ReadHistory()
{
    Values values;
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, kHistoryKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return values;
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        DWORD nameLength = 256;
        DWORD type = 0;
        DWORD bytes = 0;
        if (::RegEnumValueW(key, i, name, &nameLength, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS)
            break;
        std::wstring text(bytes / sizeof(wchar_t), L'\0');
        nameLength = 256;
        ::RegEnumValueW(key, i, name, &nameLength, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &bytes);
        EXPECT_EQ(type, static_cast<DWORD>(REG_SZ)) << name;
        EXPECT_TRUE(!text.empty() && text.back() == L'\0') << "stored with its terminating zero: " << name;
        text.resize(text.find(L'\0'));
        values[name] = text;
    }
    ::RegCloseKey(key);
    return values;
}

std::vector<std::u16string> ListEntries(DialogDriver& ui)
{
    const HWND box = ui.Item(IDC_URL_BOX);
    std::vector<std::u16string> entries;
    const int count = static_cast<int>(::SendMessageW(box, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        std::u16string text(static_cast<size_t>(::SendMessageW(box, CB_GETLBTEXTLEN, i, 0)), u'\0');
        ::SendMessageW(box, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        entries.push_back(text);
    }
    return entries;
}

// Opens the box on the stored history, checks what it lists, types the text and presses OK.
void TypeAndOk(const std::u16string& text, const std::vector<std::u16string>& listed = {})
{
    CUrlTestDialog dlg;
    DialogDriver driver;
    const INT_PTR result = driver.Run([&] { return dlg.DoModal(); }, [&](DialogDriver& ui) {
        EXPECT_EQ(ListEntries(ui), listed);
        ui.TypeOver(IDC_URL_BOX, text);
        ui.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
}

std::vector<std::u16string> Texts(int first, int count)
{
    std::vector<std::u16string> texts;
    for (int i = first; i < first + count; ++i) {
        const std::wstring text = L"http://site" + std::to_wstring(i) + L".example/";
        texts.emplace_back(text.begin(), text.end());
    }
    return texts;
}

TEST(UrlHistory, KeepsSixteenAddressesOldestFirstAndDropsTheOldest)
{
    WriteHistory({});
    TypeAndOk(u"http://first.example/");
    EXPECT_EQ(ReadHistory(), Seed({ L"http://first.example/|" }));

    std::vector<std::wstring> sixteen;
    for (int i = 0; i < 16; ++i)
        sixteen.push_back(L"http://site" + std::to_wstring(i) + L".example/|");
    WriteHistory(Seed(sixteen));
    TypeAndOk(u"http://new.example/", Texts(0, 16));
    std::vector<std::wstring> expected(sixteen.begin() + 1, sixteen.end());
    expected.push_back(L"http://new.example/|");
    EXPECT_EQ(ReadHistory(), Seed(expected));
}

TEST(UrlHistory, AnAddressAlreadyListedInAnyCaseIsNeitherAddedNorMoved)
{
    WriteHistory(Seed({ L"http://a.example/|extra|more", L"http://b.example/" }));
    TypeAndOk(u"  HTTP://A.EXAMPLE/ ", { u"http://a.example/", u"http://b.example/" });
    // Rewritten as listed: each entry keeps its own extra string, the part up to a second bar.
    EXPECT_EQ(ReadHistory(), Seed({ L"http://a.example/|extra", L"http://b.example/|" }));
}

TEST(UrlHistory, StoresNothingForAnEmptyBoxABareSchemeOrAPageLink)
{
    for (const char16_t* text : { u"", u"   ", u"http://", u" http:// ", u"./page.html", u"http://x.example/./a" }) {
        SCOPED_TRACE(std::string(text, text + std::char_traits<char16_t>::length(text)));
        WriteHistory(Seed({ L"http://kept.example/|" }));
        TypeAndOk(text, { u"http://kept.example/" });
        EXPECT_EQ(ReadHistory(), Seed({ L"http://kept.example/|" }));
    }
    // "HTTP://" is not the bare scheme: the comparison is exact.
    WriteHistory({});
    TypeAndOk(u"HTTP://");
    EXPECT_EQ(ReadHistory(), Seed({ L"HTTP://|" }));
}

TEST(UrlHistory, AGapEndsTheListAndTheRewriteLeavesLaterValuesInPlace)
{
    Values stored = Seed({ L"http://zero.example/|" });
    stored[L"URL_History2"] = L"http://two.example/|";
    WriteHistory(stored);
    TypeAndOk(u"http://one.example/", { u"http://zero.example/" });
    Values expected = Seed({ L"http://zero.example/|", L"http://one.example/|" });
    expected[L"URL_History2"] = L"http://two.example/|";
    EXPECT_EQ(ReadHistory(), expected);
}

// A value does not have to fit a fixed buffer: a long address neither ends the list nor is overwritten.
TEST(UrlHistory, ALongAddressSurvivesLoadingAndAdding)
{
    const std::wstring longAddress = L"http://long.example/" + std::wstring(1980, L'a');
    ASSERT_EQ(longAddress.size(), 2000u);
    WriteHistory(Seed({ longAddress + L"|", L"http://after.example/|" }));
    TypeAndOk(u"http://new.example/",
        { std::u16string(longAddress.begin(), longAddress.end()), u"http://after.example/" });
    EXPECT_EQ(ReadHistory(), Seed({ longAddress + L"|", L"http://after.example/|", L"http://new.example/|" }));
}

// Windows grants a key only the access its security descriptor allows, and refuses the whole request when
// any of it is not allowed; Wine grants whatever is asked. The double of RegCreateKeyExW checks the access
// asked for against an existing key's descriptor, as Windows does, before it opens the key.
void* g_realCreateKey = nullptr;

LONG WINAPI CreateKeyAsWindowsDoes(HKEY parent, LPCWSTR path, DWORD reserved, LPWSTR keyClass, DWORD options,
    REGSAM access, SECURITY_ATTRIBUTES* attributes, PHKEY result, LPDWORD disposition)
{
    HKEY existing = nullptr;
    if (::RegOpenKeyExW(parent, path, 0, READ_CONTROL, &existing) == ERROR_SUCCESS) {
        const SECURITY_INFORMATION parts = OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
        DWORD size = 0;
        ::RegGetKeySecurity(existing, parts, nullptr, &size);
        std::vector<BYTE> descriptor(size);
        const LONG read = ::RegGetKeySecurity(existing, parts, descriptor.data(), &size);
        ::RegCloseKey(existing);
        if (read != ERROR_SUCCESS)
            return read;
        HANDLE process = nullptr, token = nullptr;
        ::OpenProcessToken(::GetCurrentProcess(), TOKEN_DUPLICATE | TOKEN_QUERY, &process);
        ::DuplicateToken(process, SecurityImpersonation, &token);
        ::CloseHandle(process);
        GENERIC_MAPPING mapping { KEY_READ, KEY_WRITE, KEY_EXECUTE, KEY_ALL_ACCESS };
        DWORD wanted = access & ~KEY_WOW64_RES;
        ::MapGenericMask(&wanted, &mapping);
        PRIVILEGE_SET privileges {};
        DWORD privilegesSize = sizeof(privileges), granted = 0;
        BOOL allowed = FALSE;
        const BOOL checked = ::AccessCheck(descriptor.data(), token, wanted, &mapping, &privileges, &privilegesSize, &granted, &allowed);
        ::CloseHandle(token);
        if (!checked || !allowed)
            return ERROR_ACCESS_DENIED;
    }
    return reinterpret_cast<decltype(&::RegCreateKeyExW)>(g_realCreateKey)(
        parent, path, reserved, keyClass, options, access, attributes, result, disposition);
}

// A locked-down profile: the history's key lets its user read and write values, but not delete the key or
// change its security, which full access would ask for.
TEST(UrlHistory, AKeyThatAllowsOnlyReadingAndWritingKeepsTheHistory)
{
    WriteHistory(Seed({ L"http://kept.example/|" }), L"D:P(A;;0x2001F;;;WD)");
    ImportPatch patch("advapi32.dll", "RegCreateKeyExW", reinterpret_cast<void*>(&CreateKeyAsWindowsDoes));
    ASSERT_TRUE(patch.Patched());
    g_realCreateKey = patch.Original();
    HKEY key = nullptr;
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, kHistoryKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
        ERROR_ACCESS_DENIED)
        << "the double refuses what the key does not allow";

    TypeAndOk(u"http://new.example/", { u"http://kept.example/" });
    EXPECT_EQ(ReadHistory(), Seed({ L"http://kept.example/|", L"http://new.example/|" }));
}

} // namespace
