// Page texts and the stored record for large menus, against a plain copy of the same number of bytes.
// Also reports the heap that a loaded tree holds per item.
#include "extension/CorvaneExtension.h"
#include "platform/Archive.h"
#include "tests/model/RecordBytes.h"

#include "HeapCounter.h"
#include "PeerTable.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSizes[] = { 1000, 10000, 100000 };
constexpr int kFanOut = 10;

// A menu of n items: ten sections, each item with up to ten children, breadth first. Items with
// children are folder labels; the rest link to pages, some to a new window, some with texts to escape.
std::unique_ptr<CCorvaneExtension> MakeMenu(int n)
{
    auto ext = std::make_unique<CCorvaneExtension>();
    ext->m_Items.clear();
    std::vector<CMenuItem*> items;
    items.reserve(n);
    ext->m_Items.reserve(kFanOut);
    for (int i = 0; i < n; ++i) {
        CMenuItemArray& list = i < kFanOut ? ext->m_Items : items[(i - kFanOut) / kFanOut]->m_SubItems;
        if (list.capacity() < kFanOut)
            list.reserve(kFanOut);
        list.emplace_back();
        CMenuItem& item = list.back();
        item.m_strText.Format(i % 5 ? u"Page %d" : u"\u00DCber Page %d & more", i);
        items.push_back(&item);
    }
    for (int i = 0; i < n; ++i) {
        CMenuItem& item = *items[i];
        item.m_bExpanded = i % 2;
        if (!item.m_SubItems.empty())
            continue;
        item.m_strURL.Format(u"https://www.example.com/section%d/page%d.html", i % 97, i);
        if (i % 7 == 0)
            item.m_strTarget = u"_blank";
    }
    return ext;
}

struct Menu {
    std::unique_ptr<CCorvaneExtension> ext;
    size_t htmlBytes;
    size_t cssBytes;
    std::vector<BYTE> record;
};

Menu& MenuOf(int n)
{
    static std::map<int, Menu> menus;
    auto found = menus.find(n);
    if (found == menus.end()) {
        Menu menu { MakeMenu(n), 0, 0, {} };
        menu.htmlBytes = menu.ext->GetHtml(nullptr).GetLength() * sizeof(char16_t);
        menu.cssBytes = menu.ext->GetCSS().GetLength() * sizeof(char16_t);
        menu.record = StoredRecord(*menu.ext);
        found = menus.emplace(n, std::move(menu)).first;
    }
    return found->second;
}

void BM_GetHtml(benchmark::State& state)
{
    Menu& menu = MenuOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(menu.ext->GetHtml(nullptr));
    state.SetBytesProcessed(state.iterations() * menu.htmlBytes);
}

void BM_GetCSS(benchmark::State& state)
{
    Menu& menu = MenuOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(menu.ext->GetCSS());
    state.SetBytesProcessed(state.iterations() * menu.cssBytes);
}

void BM_StoreRecord(benchmark::State& state)
{
    Menu& menu = MenuOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CMemFile memory;
        CArchive ar(&memory, CArchive::store);
        menu.ext->Serialize(ar);
        ar.Close();
        benchmark::DoNotOptimize(memory.Data().data());
    }
    state.SetBytesProcessed(state.iterations() * menu.record.size());
}

void BM_LoadRecord(benchmark::State& state)
{
    Menu& menu = MenuOf(static_cast<int>(state.range(0)));
    CMemFile memory(menu.record.data(), menu.record.size());
    CCorvaneExtension target;
    for (auto _ : state) {
        state.PauseTiming();
        target.m_Items.clear();
        memory.SeekToBegin();
        state.ResumeTiming();
        CArchive ar(&memory, CArchive::load);
        target.Serialize(ar);
    }
    state.SetBytesProcessed(state.iterations() * menu.record.size());
}

// The floor for producing a text: the same number of bytes copied into a buffer allocated beforehand.
void BM_PeerCopy(benchmark::State& state, size_t bytes)
{
    std::vector<char> source(bytes, 'x');
    std::vector<char> target(bytes);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

// The name under which a run is reported: benchmark name, "/", the menu size.
std::string RunName(const char* prefix, const char* subject, int n)
{
    std::string name(prefix);
    name.append(subject).append("/").append(std::to_string(n));
    return name;
}

void RegisterBenchmarks(CPeerTable& table)
{
    struct Subject {
        const char* name;
        void (*run)(benchmark::State&);
        size_t (*bytes)(const Menu&);
    };
    const Subject subjects[] = {
        { "GetHtml", BM_GetHtml, [](const Menu& m) { return m.htmlBytes; } },
        { "GetCSS", BM_GetCSS, [](const Menu& m) { return m.cssBytes; } },
        { "StoreRecord", BM_StoreRecord, [](const Menu& m) { return m.record.size(); } },
        { "LoadRecord", BM_LoadRecord, [](const Menu& m) { return m.record.size(); } },
    };
    for (const Subject& subject : subjects) {
        for (int n : kSizes) {
            const size_t bytes = subject.bytes(MenuOf(n));
            const std::string peer = RunName("Peer", subject.name, n);
            benchmark::RegisterBenchmark(subject.name, subject.run)->Arg(n)->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(peer.c_str(), BM_PeerCopy, bytes)->Unit(benchmark::kMicrosecond);
            table.Add({ subject.name, std::to_string(n), RunName("", subject.name, n), peer, static_cast<double>(bytes),
                static_cast<double>(n) });
        }
    }
}

void PrintHeapPerItem()
{
    if (!CHeapCounter::Available()) {
        std::printf("\nheap bytes are counted only in a build without sanitizers (make bench)\n");
        return;
    }
    std::printf("\n%8s %18s %18s %14s\n", "items", "heap bytes/item", "stored bytes/item", "difference");
    for (int n : kSizes) {
        const Menu& menu = MenuOf(n);
        CMemFile memory(menu.record.data(), menu.record.size());
        CCorvaneExtension target;
        target.m_Items.clear();
        // What the tree holds once the archive is gone.
        CHeapCounter counter;
        {
            CArchive ar(&memory, CArchive::load);
            target.Serialize(ar);
        }
        counter.Stop();
        const double heap = static_cast<double>(counter.Bytes()) / n;
        const double stored = static_cast<double>(menu.record.size()) / n;
        std::printf("%8d %18.1f %18.1f %14.1f\n", n, heap, stored, heap - stored);
    }
    std::printf("sizeof(CMenuItem) = %zu\n", sizeof(CMenuItem));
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
    table.Print("peer MB/s");
    PrintHeapPerItem();
    benchmark::Shutdown();
    return 0;
}
