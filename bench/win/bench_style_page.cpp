// Opening the Style tab, which a person waits for: the page with its font list and two 636-entry icon lists
// filled and selected, beside the same sheet on the same template whose lists are filled with the combo box's
// own messages; and painting every entry of an icon list beside drawing the names alone.
#include "output/StyleValues.h"
#include "preview/IconTable.h"
#include "resources/resource.h"
#include "ui/StylePage.h"

#include "bench/PeerTable.h"
#include "platform/win/Dialog.h"

#include <benchmark/benchmark.h>

#include <functional>

namespace {

// Closes the sheet as soon as it is shown, so that one iteration is: make it, open the page, close it.
HHOOK g_hook = nullptr;
LRESULT CALLBACK CloseWhenShown(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE)
        ::PostMessageW(reinterpret_cast<HWND>(wParam), WM_COMMAND, IDCANCEL, 0);
    return ::CallNextHookEx(g_hook, code, wParam, lParam);
}

void BM_OpenStylePage(benchmark::State& state)
{
    g_hook = ::SetWindowsHookExW(WH_CBT, &CloseWhenShown, nullptr, ::GetCurrentThreadId());
    for (auto _ : state) {
        CStylePage page;
        page.m_strFontFamily = u"Arial";
        page.m_nFontSize = 10;
        page.m_strOpenedIcon = u"minus-circle";
        page.m_strClosedIcon = u"plus-circle";
        CPropertySheet sheet(u"Ramulet");
        sheet.AddPage(&page);
        benchmark::DoNotOptimize(sheet.DoModal());
    }
    ::UnhookWindowsHookEx(g_hook);
}
BENCHMARK(BM_OpenStylePage)->Unit(benchmark::kMillisecond);

// Where the page's time goes: the same sheet with the page's template alone (its 41 controls, the two short
// lists of its list data), without the page's own work (fonts, icons, pickers).
void BM_OpenSheetWithTheTemplateAlone(benchmark::State& state)
{
    g_hook = ::SetWindowsHookExW(WH_CBT, &CloseWhenShown, nullptr, ::GetCurrentThreadId());
    for (auto _ : state) {
        CPropertyPage page(IDD_STYLE_PAGE);
        CPropertySheet sheet(u"Ramulet");
        sheet.AddPage(&page);
        benchmark::DoNotOptimize(sheet.DoModal());
    }
    ::UnhookWindowsHookEx(g_hook);
}
BENCHMARK(BM_OpenSheetWithTheTemplateAlone)->Unit(benchmark::kMillisecond);

int CALLBACK AddFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM list)
{
    ::SendMessageW(reinterpret_cast<HWND>(list), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(font->lfFaceName));
    return 1;
}

// The peer: the page's template in the same sheet, its font family, font size and icon lists filled and
// selected with the combo box's own messages, its spin ranges set; the pickers stay the template's buttons.
class CBareStylePage : public CPropertyPage {
public:
    CBareStylePage()
        : CPropertyPage(IDD_STYLE_PAGE)
    {
    }

protected:
    BOOL OnInitDialog() override
    {
        CPropertyPage::OnInitDialog();
        const HWND fonts = ::GetDlgItem(m_hWnd, IDC_FONT_FAMILY);
        const HDC dc = ::GetDC(fonts);
        ::EnumFontsW(dc, nullptr, &AddFace, reinterpret_cast<LPARAM>(fonts));
        ::ReleaseDC(fonts, dc);
        ::SendMessageW(fonts, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"Arial"));
        const HWND sizes = ::GetDlgItem(m_hWnd, IDC_FONT_SIZE);
        for (const FontSize& size : kFontSizes) {
            wchar_t text[8];
            ::wsprintfW(text, L"%d", size.points);
            const LRESULT index = ::SendMessageW(sizes, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
            if (size.points == 10)
                ::SendMessageW(sizes, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        }
        for (int id : { IDC_OPENED_ICON, IDC_CLOSED_ICON }) {
            const HWND list = ::GetDlgItem(m_hWnd, id);
            ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
            for (int i = 0; i < GetIconCount(); ++i)
                ::SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(GetIconName(i)));
            ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
            ::SendMessageW(list, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                reinterpret_cast<LPARAM>(id == IDC_OPENED_ICON ? u"minus-circle" : u"plus-circle"));
        }
        ::EnumChildWindows(
            m_hWnd,
            [](HWND child, LPARAM) {
                wchar_t name[32] = {};
                ::GetClassNameW(child, name, 32);
                if (::lstrcmpiW(name, UPDOWN_CLASSW) == 0)
                    ::SendMessageW(child, UDM_SETRANGE32, 0, 999);
                return TRUE;
            },
            0);
        return TRUE;
    }
};

void BM_OpenBareStylePage(benchmark::State& state)
{
    g_hook = ::SetWindowsHookExW(WH_CBT, &CloseWhenShown, nullptr, ::GetCurrentThreadId());
    for (auto _ : state) {
        CBareStylePage page;
        CPropertySheet sheet(u"Ramulet");
        sheet.AddPage(&page);
        benchmark::DoNotOptimize(sheet.DoModal());
    }
    ::UnhookWindowsHookEx(g_hook);
}
BENCHMARK(BM_OpenBareStylePage)->Unit(benchmark::kMillisecond);

// Every entry of an icon list drawn through the page's owner-draw request, into one memory bitmap.
struct DrawTarget {
    DrawTarget()
    {
        dc = ::CreateCompatibleDC(nullptr);
        BITMAPINFO info {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = 200;
        info.bmiHeader.biHeight = -CIconCombo::kItemHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        old = ::SelectObject(dc, bitmap);
    }
    ~DrawTarget()
    {
        ::SelectObject(dc, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
    }
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
};

// Opens the sheet and runs the measure from inside its loop, once the page is up.
std::function<void(HWND)>* g_measure = nullptr;
void CALLBACK MeasureInLoop(HWND, UINT, UINT_PTR timer, DWORD)
{
    ::KillTimer(nullptr, timer);
    const HWND sheet = ::FindWindowW(nullptr, L"Ramulet");
    (*g_measure)(sheet);
    ::PostMessageW(sheet, WM_COMMAND, IDCANCEL, 0);
}

void WithOpenPage(std::function<void(HWND)> measure)
{
    g_measure = &measure;
    ::SetTimer(nullptr, 0, 0, &MeasureInLoop);
    CStylePage page;
    CPropertySheet sheet(u"Ramulet");
    sheet.AddPage(&page);
    sheet.DoModal();
}

void BM_PaintIconList(benchmark::State& state)
{
    WithOpenPage([&](HWND sheet) {
        HWND page = nullptr;
        ::EnumChildWindows(
            sheet,
            [](HWND child, LPARAM found) {
                if (::GetDlgCtrlID(child) != IDC_OPENED_ICON)
                    return TRUE;
                *reinterpret_cast<HWND*>(found) = ::GetParent(child);
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&page));
        if (!page) {
            state.SkipWithError("the Style page did not open");
            return;
        }
        const HWND icons = ::GetDlgItem(page, IDC_OPENED_ICON);
        const HFONT font = reinterpret_cast<HFONT>(::SendMessageW(icons, WM_GETFONT, 0, 0));
        DrawTarget target;
        ::SelectObject(target.dc, font);
        for (auto _ : state) {
            for (int i = 0; i < GetIconCount(); ++i) {
                DRAWITEMSTRUCT item { ODT_COMBOBOX, IDC_OPENED_ICON, static_cast<UINT>(i), ODA_DRAWENTIRE, 0, icons,
                    target.dc, { 0, 0, 200, CIconCombo::kItemHeight }, 0 };
                ::SendMessageW(page, WM_DRAWITEM, IDC_OPENED_ICON, reinterpret_cast<LPARAM>(&item));
            }
        }
    });
    state.SetItemsProcessed(state.iterations() * GetIconCount());
}
BENCHMARK(BM_PaintIconList)->Unit(benchmark::kMillisecond);

// The peer: the same entries as a plain list draws them, the name on the window colour.
void BM_PaintNamesOnly(benchmark::State& state)
{
    DrawTarget target;
    ::SelectObject(target.dc, ::GetStockObject(DEFAULT_GUI_FONT));
    for (auto _ : state) {
        for (int i = 0; i < GetIconCount(); ++i) {
            RECT rect { 0, 0, 200, CIconCombo::kItemHeight };
            ::FillRect(target.dc, &rect, ::GetSysColorBrush(COLOR_WINDOW));
            ::DrawTextW(target.dc, reinterpret_cast<LPCWSTR>(GetIconName(i)), -1, &rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        }
    }
    state.SetItemsProcessed(state.iterations() * GetIconCount());
}
BENCHMARK(BM_PaintNamesOnly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    CPeerTable table;
    table.Add({ "open", "", "BM_OpenStylePage", "BM_OpenBareStylePage", 0, 1 });
    table.Add({ "template alone", "", "BM_OpenSheetWithTheTemplateAlone", "BM_OpenBareStylePage", 0, 1 });
    table.Add({ "paint icon list", "", "BM_PaintIconList", "BM_PaintNamesOnly", 0, 636 });
    benchmark::RunSpecifiedBenchmarks(&table);
    table.Print("items (MB/s are not counted here)", "peer MB/s");
    benchmark::Shutdown();
    return 0;
}
