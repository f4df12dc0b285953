// The access letters of a window's visible controls (the letter after a single "&" that Alt and the letter
// reach), and those that more than one control claims.
#pragma once

#include <windows.h>

#include <cwctype>
#include <map>
#include <string>
#include <vector>

namespace access_letters {

// The lower-case letter after the first single "&", or 0.
inline wchar_t LetterOf(const std::wstring& text)
{
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != L'&')
            continue;
        if (text[i + 1] == L'&') {
            ++i;
            continue;
        }
        return static_cast<wchar_t>(std::towlower(text[i + 1]));
    }
    return 0;
}

// "x: &Text, Te&xt" for every letter two visible controls of the window (its descendants, a sheet's page
// with the sheet's buttons) share. Texts are read by messages, so any thread may ask.
inline std::vector<std::wstring> SharedLetters(HWND top)
{
    std::map<wchar_t, std::vector<std::wstring>> claims;
    struct Walk {
        std::map<wchar_t, std::vector<std::wstring>>* claims;
    } walk { &claims };
    ::EnumChildWindows(
        top,
        [](HWND child, LPARAM param) -> BOOL {
            wchar_t className[32] = {};
            ::GetClassNameW(child, className, 32);
            const LONG_PTR style = ::GetWindowLongPtrW(child, GWL_STYLE);
            const bool isStatic = _wcsicmp(className, L"Static") == 0;
            const bool isButton = _wcsicmp(className, L"Button") == 0;
            if (!::IsWindowVisible(child) || !(isStatic || isButton) || (isStatic && (style & SS_NOPREFIX)))
                return TRUE;
            wchar_t text[256] = {};
            DWORD_PTR length = 0;
            ::SendMessageTimeoutW(child, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, &length);
            if (const wchar_t letter = LetterOf(text))
                (*reinterpret_cast<Walk*>(param)->claims)[letter].push_back(text);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&walk));
    std::vector<std::wstring> shared;
    for (const auto& [letter, texts] : claims) {
        if (texts.size() < 2)
            continue;
        std::wstring line(1, letter);
        line += L":";
        for (const std::wstring& text : texts)
            line += L" " + text;
        shared.push_back(line);
    }
    return shared;
}

inline std::string Narrow(const std::vector<std::wstring>& lines)
{
    std::string out;
    for (const std::wstring& line : lines) {
        for (wchar_t ch : line)
            out += ch < 0x80 ? static_cast<char>(ch) : '?';
        out += '\n';
    }
    return out;
}

} // namespace access_letters
