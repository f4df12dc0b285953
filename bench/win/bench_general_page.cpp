// The General page on large menus: opening it (the items turned into tree nodes) and its OK (the items
// rebuilt from the tree), per item, beside inserting the same nodes straight into a bare tree-view; and the
// proposed text of "Add..." on 10,000 items, which takes one walk of the tree.
#include "ui/GeneralPage.h"

#include "resources/resource.h"

#include "platform/win/Dialog.h"

#include <benchmark/benchmark.h>

#include <functional>

namespace {

// A menu of n items: groups of ten under top-level items, named Item1, Item2 and so on in tree order.
CMenuItemArray MakeMenu(int count)
{
    CMenuItemArray items;
    int number = 0;
    while (number < count) {
        CMenuItem& group = items.emplace_back();
        group.m_strText.Format(u"Item%d", ++number);
        group.m_strURL = u"https://www.example.com/";
        for (int i = 0; i < 9 && number < count; ++i) {
            CMenuItem& item = group.m_SubItems.emplace_back();
            item.m_strText.Format(u"Item%d", ++number);
            item.m_strURL = u"./page.html";
        }
    }
    return items;
}

// Runs the sheet with the page and calls measure once the page is up, when the sheet is first activated; the
// sheet then closes with OK or Cancel. (A timer would add its own wait, at least 10 ms, to every opening.)
std::function<void()>* g_measure = nullptr;
bool g_ok = false;
HHOOK g_hook = nullptr;
LRESULT CALLBACK MeasureWhenShown(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE) {
        if (g_measure)
            (*g_measure)();
        ::PostMessageW(reinterpret_cast<HWND>(wParam), WM_COMMAND, g_ok ? IDOK : IDCANCEL, 0);
    }
    return ::CallNextHookEx(g_hook, code, wParam, lParam);
}

INT_PTR RunSheet(CPropertyPage& page, bool ok, std::function<void()> measure = {})
{
    g_ok = ok;
    g_measure = measure ? &measure : nullptr;
    g_hook = ::SetWindowsHookExW(WH_CBT, &MeasureWhenShown, nullptr, ::GetCurrentThreadId());
    CPropertySheet sheet(u"Ramulet");
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet.AddPage(&page);
    const INT_PTR result = sheet.DoModal();
    ::UnhookWindowsHookEx(g_hook);
    g_measure = nullptr;
    return result;
}

// What every opening costs whatever the menu: the sheet with the page's template alone.
void BM_OpenSheetWithTheTemplateAlone(benchmark::State& state)
{
    for (auto _ : state) {
        CPropertyPage page(IDD_GENERAL_PAGE);
        benchmark::DoNotOptimize(RunSheet(page, false));
    }
}
BENCHMARK(BM_OpenSheetWithTheTemplateAlone)->Unit(benchmark::kMillisecond);

// Open and close without OK: the page fills its tree from the items, the tree destroys the nodes' items.
void BM_OpenGeneralPage(benchmark::State& state)
{
    const CMenuItemArray menu = MakeMenu(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        CGeneralPage page;
        page.m_items = menu;
        state.ResumeTiming();
        benchmark::DoNotOptimize(RunSheet(page, false));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OpenGeneralPage)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same, closed with OK: the extra time is the rebuilding of m_items from the tree.
void BM_OpenGeneralPageAndOk(benchmark::State& state)
{
    const CMenuItemArray menu = MakeMenu(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        CGeneralPage page;
        page.m_items = menu;
        state.ResumeTiming();
        benchmark::DoNotOptimize(RunSheet(page, true));
        state.PauseTiming();
        if (static_cast<int64_t>(page.m_items.size()) * 10 < state.range(0))
            state.SkipWithError("OK gave back fewer items than it was given");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OpenGeneralPageAndOk)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The peer: a bare tree-view in a bare window, given the same nodes with text, images and a pointer
// each, the top level expanded, then destroyed.
void BM_FillBareTree(benchmark::State& state)
{
    AfxInitCommonControls();
    const CMenuItemArray menu = MakeMenu(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const HWND parent = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 500, 400, nullptr, nullptr, nullptr, nullptr);
        const HWND tree = ::CreateWindowExW(0, WC_TREEVIEWW, L"",
            WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_SHOWSELALWAYS, 0, 0, 400, 300, parent, nullptr,
            nullptr, nullptr);
        TVINSERTSTRUCTW insert {};
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE | TVIF_PARAM;
        insert.item.iImage = insert.item.iSelectedImage = 1;
        insert.item.stateMask = TVIS_EXPANDED;
        insert.hParent = TVI_ROOT;
        insert.item.pszText = const_cast<wchar_t*>(L"Ramulet");
        const HTREEITEM root = reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
        for (const CMenuItem& group : menu) {
            insert.hParent = root;
            insert.item.state = TVIS_EXPANDED;
            insert.item.pszText = const_cast<wchar_t*>(AfxW(group.m_strText.GetString()));
            insert.item.lParam = reinterpret_cast<LPARAM>(&group);
            const HTREEITEM node = reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
            for (const CMenuItem& item : group.m_SubItems) {
                insert.hParent = node;
                insert.item.state = TVIS_EXPANDED;
                insert.item.pszText = const_cast<wchar_t*>(AfxW(item.m_strText.GetString()));
                insert.item.lParam = reinterpret_cast<LPARAM>(&item);
                ::SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert));
            }
        }
        ::SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
        ::DestroyWindow(parent);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FillBareTree)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The text "Add..." proposes, with 10,000 items named Item1 to Item10000 open in the page.
void BM_GetUniqueItemText(benchmark::State& state)
{
    CGeneralPage page;
    page.m_items = MakeMenu(10000);
    RunSheet(page, false, [&] {
        for (auto _ : state)
            benchmark::DoNotOptimize(page.GetUniqueItemText());
    });
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_GetUniqueItemText)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
