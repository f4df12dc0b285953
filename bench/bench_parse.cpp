// Site structure parsing against pugixml's DOM parser on the same generated site texts.
#include "platform/Unicode.h"
#include "site/XmlDocument.h"
#include "tests/site/SiteTextGenerator.h"

#include <benchmark/benchmark.h>
#ifdef __has_include
#if __has_include(<pugixml.hpp>)
#include <pugixml.hpp>
#define RAMULET_BENCH_PUGIXML 1
#endif
#endif

#include <map>

namespace {

// Characters of each text: about 1 MB and 10 MB in the UTF-8 form a host would keep on disk.
const std::u16string& SiteText(size_t megabytes)
{
    static std::map<size_t, std::u16string> texts;
    std::u16string& text = texts[megabytes];
    if (text.empty())
        text = CSiteTextGenerator(megabytes).Generate(megabytes * 1000 * 1000 * 24 / 25, 6);
    return text;
}

void Report(benchmark::State& state, const std::u16string& text)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size() * sizeof(char16_t)));
    state.counters["MB_utf8"] = static_cast<double>(Utf16ToUtf8(text).size()) / 1e6;
}

void BM_Parse(benchmark::State& state)
{
    const std::u16string& text = SiteText(state.range(0));
    const CString source(text);
    // A new document each time, as for pugixml below: parsing and taking the tree apart both count.
    for (auto _ : state) {
        CXmlDocument doc;
        doc.Parse(source);
        benchmark::DoNotOptimize(doc.m_Root.GetFirstChild());
    }
    Report(state, text);
}
BENCHMARK(BM_Parse)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// The same document parsing again, as an object does on each SetSiteStructure.
void BM_ParseAgain(benchmark::State& state)
{
    const std::u16string& text = SiteText(state.range(0));
    const CString source(text);
    CXmlDocument doc;
    for (auto _ : state) {
        doc.Parse(source);
        benchmark::DoNotOptimize(doc.m_Root.GetFirstChild());
    }
    Report(state, text);
}
BENCHMARK(BM_ParseAgain)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

#ifdef RAMULET_BENCH_PUGIXML
// pugixml keeps UTF-8 internally: from UTF-16 it converts first, as it would have to from the host's text.
void BM_PugixmlUtf16(benchmark::State& state)
{
    const std::u16string& text = SiteText(state.range(0));
    for (auto _ : state) {
        pugi::xml_document doc;
        doc.load_buffer(text.data(), text.size() * sizeof(char16_t), pugi::parse_default, pugi::encoding_utf16_le);
        benchmark::DoNotOptimize(doc.first_child());
    }
    Report(state, text);
}
BENCHMARK(BM_PugixmlUtf16)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_PugixmlUtf8(benchmark::State& state)
{
    const std::u16string& text = SiteText(state.range(0));
    const std::string utf8 = Utf16ToUtf8(text);
    for (auto _ : state) {
        pugi::xml_document doc;
        doc.load_buffer(utf8.data(), utf8.size(), pugi::parse_default, pugi::encoding_utf8);
        benchmark::DoNotOptimize(doc.first_child());
    }
    Report(state, text);
}
BENCHMARK(BM_PugixmlUtf8)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
#endif

} // namespace

BENCHMARK_MAIN();
