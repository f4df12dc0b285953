// The General page on menus of 1,000 to 30,000 items beside the same work done with the tree-view's own
// messages in the same sheet on the same template: opening (the items turned into nodes, each with a copy of
// its item), OK (the menu rebuilt), and one drag of a node from the first group to the last and back; and the
// text "Add..." proposes on 10,000 items. The table gives the ratios and the time per item at each size.
#include "ui/GeneralPage.h"

#include "resources/resource.h"

#include "bench/PeerTable.h"
#include "platform/win/Dialog.h"
#include "platform/win/ExtensionModule.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kSizes[] = { 1000, 10000, 30000 };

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

// Runs the sheet with the page and calls measure once the page is up: the sheet's first activation, during
// its making, posts a message that its loop takes once the sheet and its page are made; the sheet then closes
// with OK or Cancel. (A timer would add its own wait, at least 10 ms, to every opening.)
std::function<void()>* g_measure = nullptr;
bool g_ok = false;
bool g_posted = false;
HHOOK g_activation = nullptr;
HHOOK g_messages = nullptr;
const UINT kMeasureNow = ::RegisterWindowMessageW(L"Ramulet benchmark: measure now");

LRESULT CALLBACK PostWhenShown(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE && !g_posted) {
        g_posted = true;
        ::PostMessageW(reinterpret_cast<HWND>(wParam), kMeasureNow, 0, 0);
    }
    return ::CallNextHookEx(g_activation, code, wParam, lParam);
}

LRESULT CALLBACK MeasureWhenTaken(int code, WPARAM wParam, LPARAM lParam)
{
    auto* msg = reinterpret_cast<MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && msg->message == kMeasureNow) {
        if (g_measure)
            (*g_measure)();
        ::PostMessageW(msg->hwnd, WM_COMMAND, g_ok ? IDOK : IDCANCEL, 0);
        msg->message = WM_NULL;
    }
    return ::CallNextHookEx(g_messages, code, wParam, lParam);
}

INT_PTR RunSheet(CPropertyPage& page, bool ok, std::function<void()> measure = {})
{
    g_ok = ok;
    g_measure = measure ? &measure : nullptr;
    g_posted = false;
    g_activation = ::SetWindowsHookExW(WH_CBT, &PostWhenShown, nullptr, ::GetCurrentThreadId());
    g_messages = ::SetWindowsHookExW(WH_GETMESSAGE, &MeasureWhenTaken, nullptr, ::GetCurrentThreadId());
    CPropertySheet sheet(u"Ramulet");
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet.AddPage(&page);
    const INT_PTR result = sheet.DoModal();
    ::UnhookWindowsHookEx(g_messages);
    ::UnhookWindowsHookEx(g_activation);
    g_measure = nullptr;
    return result;
}

// The peer: the page's template in the same sheet, its tree filled with the tree-view's own messages with
// the same nodes (text, images, state and a copy of each item's fields), the same icons; OK copies the
// menu it was given, which is the menu the page gives back.
class CBarePage : public CPropertyPage {
public:
    explicit CBarePage(const CMenuItemArray& menu)
        : CPropertyPage(IDD_GENERAL_PAGE)
        , m_menu(menu)
    {
    }
    ~CBarePage() override
    {
        if (m_images)
            ::ImageList_Destroy(m_images);
    }

    HTREEITEM Insert(HTREEITEM parent, HTREEITEM after, const CMenuItem& item, UINT state)
    {
        auto copy = std::make_unique<CMenuItem>();
        copy->m_strText = item.m_strText;
        copy->m_strTextCopy = item.m_strTextCopy;
        copy->m_strURL = item.m_strURL;
        copy->m_strTarget = item.m_strTarget;
        TVINSERTSTRUCTW insert {};
        insert.hParent = parent;
        insert.hInsertAfter = after;
        insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE | TVIF_PARAM;
        insert.item.iImage = insert.item.iSelectedImage = 1;
        insert.item.state = state;
        insert.item.stateMask = 0xFFFF;
        insert.item.pszText = const_cast<wchar_t*>(AfxW(item.m_strText.GetString()));
        insert.item.lParam = reinterpret_cast<LPARAM>(copy.get());
        const auto node = reinterpret_cast<HTREEITEM>(::SendMessageW(m_tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
        m_copies.push_back(std::move(copy));
        return node;
    }

    HWND m_tree { nullptr };
    HTREEITEM m_hRoot { nullptr };
    CMenuItemArray m_result;

protected:
    BOOL OnInitDialog() override
    {
        CPropertyPage::OnInitDialog();
        m_tree = ::GetDlgItem(m_hWnd, IDC_MENU_TREE);
        m_images = ::ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1);
        for (UINT id : { IDI_MENU_TREE, IDI_MENU_ITEM }) {
            const auto icon = static_cast<HICON>(::LoadImageW(AfxGetOwnInstance(), MAKEINTRESOURCEW(id), IMAGE_ICON, 16, 16, 0));
            ::ImageList_AddIcon(m_images, icon);
            ::DestroyIcon(icon);
        }
        ::SendMessageW(m_tree, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(m_images));
        TVINSERTSTRUCTW root {};
        root.hParent = TVI_ROOT;
        root.hInsertAfter = TVI_LAST;
        root.item.mask = TVIF_TEXT;
        root.item.pszText = const_cast<wchar_t*>(L"Ramulet");
        m_hRoot = reinterpret_cast<HTREEITEM>(::SendMessageW(m_tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&root)));
        std::vector<std::pair<HTREEITEM, const CMenuItem*>> pending;
        for (const CMenuItem& item : m_menu)
            pending.emplace_back(Insert(m_hRoot, TVI_LAST, item, item.m_bExpanded ? TVIS_EXPANDED : 0), &item);
        while (!pending.empty()) {
            const auto [node, source] = pending.back();
            pending.pop_back();
            for (const CMenuItem& child : source->m_SubItems)
                pending.emplace_back(Insert(node, TVI_LAST, child, child.m_bExpanded ? TVIS_EXPANDED : 0), &child);
        }
        ::SendMessageW(m_tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(m_hRoot));
        return TRUE;
    }
    void OnOK() override
    {
        m_result = m_menu;
        CPropertyPage::OnOK();
    }

private:
    const CMenuItemArray& m_menu;
    HIMAGELIST m_images { nullptr };
    std::vector<std::unique_ptr<CMenuItem>> m_copies;
};

const CMenuItemArray& MenuOf(int n)
{
    static std::vector<std::pair<int, std::unique_ptr<CMenuItemArray>>> menus;
    for (const auto& [size, menu] : menus) {
        if (size == n)
            return *menu;
    }
    menus.emplace_back(n, std::make_unique<CMenuItemArray>(MakeMenu(n)));
    return *menus.back().second;
}

// What every opening costs whatever the menu: the sheet with the page's template alone.
void BM_OpenSheetWithTheTemplateAlone(benchmark::State& state)
{
    for (auto _ : state) {
        CPropertyPage page(IDD_GENERAL_PAGE);
        benchmark::DoNotOptimize(RunSheet(page, false));
    }
}

// Open and close, with or without OK; the page (or the peer) is made outside the time.
template <typename Page>
void OpenAndClose(benchmark::State& state, bool ok)
{
    const CMenuItemArray& menu = MenuOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto page = std::make_unique<Page>(menu);
        state.ResumeTiming();
        benchmark::DoNotOptimize(RunSheet(*page, ok));
        page.reset();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

struct CModulePage : CGeneralPage {
    explicit CModulePage(const CMenuItemArray& menu) { m_items = menu; }
};

void BM_OpenGeneralPage(benchmark::State& state) { OpenAndClose<CModulePage>(state, false); }
void BM_OpenGeneralPageAndOk(benchmark::State& state) { OpenAndClose<CModulePage>(state, true); }
void BM_OpenBarePage(benchmark::State& state) { OpenAndClose<CBarePage>(state, false); }
void BM_OpenBarePageAndOk(benchmark::State& state) { OpenAndClose<CBarePage>(state, true); }

HTREEITEM Child(HWND tree, HTREEITEM node, UINT code = TVGN_CHILD)
{
    return reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(node)));
}

// The last child of the first group and the last group: a drag takes the one under the other and back.
std::pair<HTREEITEM, HTREEITEM> DragEnds(HWND tree, HTREEITEM root)
{
    const HTREEITEM first = Child(tree, root);
    HTREEITEM leaf = Child(tree, first);
    for (HTREEITEM next; (next = Child(tree, leaf, TVGN_NEXT));)
        leaf = next;
    HTREEITEM last = first;
    for (HTREEITEM next; (next = Child(tree, last, TVGN_NEXT));)
        last = next;
    return { leaf, last };
}

// One drop as the page makes it: the moved node's copy under the target, the old node deleted, the copy selected.
void BM_DragGeneralPage(benchmark::State& state)
{
    CModulePage page(MenuOf(static_cast<int>(state.range(0))));
    RunSheet(page, false, [&] {
        auto [node, target] = DragEnds(page.m_tree.m_hWnd, page.m_hRoot);
        HTREEITEM back = page.m_tree.GetParentItem(node);
        for (auto _ : state) {
            node = page.MoveItem(node, target, TVI_LAST, TRUE);
            page.m_tree.SelectItem(node);
            std::swap(target, back);
        }
    });
}

// The peer's drop with the tree-view's messages: the node read, inserted under the target, deleted, selected.
void BM_DragBarePage(benchmark::State& state)
{
    const CMenuItemArray& menu = MenuOf(static_cast<int>(state.range(0)));
    CBarePage page(menu);
    RunSheet(page, false, [&] {
        auto [node, target] = DragEnds(page.m_tree, page.m_hRoot);
        HTREEITEM back = Child(page.m_tree, node, TVGN_PARENT);
        for (auto _ : state) {
            TVITEMW old {};
            old.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE | TVIF_PARAM;
            old.hItem = node;
            old.stateMask = 0xFFFF;
            ::SendMessageW(page.m_tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&old));
            const CMenuItem& item = *reinterpret_cast<const CMenuItem*>(old.lParam);
            const HTREEITEM moved = page.Insert(target, TVI_LAST, item, 0);
            ::SendMessageW(page.m_tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(node));
            ::SendMessageW(page.m_tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(moved));
            node = moved;
            std::swap(target, back);
        }
    });
}

// The text "Add..." proposes, with 10,000 items named Item1 to Item10000 open in the page.
void BM_GetUniqueItemText(benchmark::State& state)
{
    CModulePage page(MenuOf(10000));
    RunSheet(page, false, [&] {
        for (auto _ : state)
            benchmark::DoNotOptimize(page.GetUniqueItemText());
    });
    state.SetItemsProcessed(state.iterations() * 10000);
}

// The name under which a run is reported.
std::string RunName(const char* name, int n) { return std::string(name) + "/" + std::to_string(n); }

void RegisterBenchmarks(CPeerTable& table)
{
    benchmark::RegisterBenchmark("BM_OpenSheetWithTheTemplateAlone", BM_OpenSheetWithTheTemplateAlone)->Unit(benchmark::kMillisecond);
    struct Pair {
        const char* subject;
        const char* own;
        void (*ownRun)(benchmark::State&);
        const char* peer;
        void (*peerRun)(benchmark::State&);
    };
    const Pair pairs[] = {
        { "open", "BM_OpenGeneralPage", BM_OpenGeneralPage, "BM_OpenBarePage", BM_OpenBarePage },
        { "open + OK", "BM_OpenGeneralPageAndOk", BM_OpenGeneralPageAndOk, "BM_OpenBarePageAndOk", BM_OpenBarePageAndOk },
        { "drag", "BM_DragGeneralPage", BM_DragGeneralPage, "BM_DragBarePage", BM_DragBarePage },
    };
    for (const Pair& pair : pairs) {
        for (int n : kSizes) {
            benchmark::RegisterBenchmark(pair.own, pair.ownRun)->Arg(n)->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(pair.peer, pair.peerRun)->Arg(n)->Unit(benchmark::kMillisecond);
            // A drag moves one node: its time is per drag, the others' per item.
            const bool drag = pair.ownRun == BM_DragGeneralPage;
            table.Add({ pair.subject, std::to_string(n), RunName(pair.own, n), RunName(pair.peer, n), 0,
                drag ? 1.0 : static_cast<double>(n) });
        }
    }
    // OK against the page's own opening: what OK adds.
    for (int n : kSizes) {
        table.Add({ "OK: open+OK/open", std::to_string(n), RunName("BM_OpenGeneralPageAndOk", n),
            RunName("BM_OpenGeneralPage", n), 0, static_cast<double>(n) });
    }
    benchmark::RegisterBenchmark("BM_GetUniqueItemText", BM_GetUniqueItemText)->Unit(benchmark::kMicrosecond);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    CPeerTable table;
    RegisterBenchmarks(table);
    benchmark::RunSpecifiedBenchmarks(&table);
    table.Print("items (no bytes are counted: the MB/s columns stay empty); a drag's time is per drag", "peer MB/s");
    benchmark::Shutdown();
    return 0;
}
