#include "PeerTable.h"

#include <algorithm>
#include <cstdio>

namespace {

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

void CPeerTable::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0)
            continue;
        m_Seconds[run.benchmark_name()].push_back(run.real_accumulated_time / static_cast<double>(run.iterations));
    }
}

void CPeerTable::Print(const char* rates, const char* peerName) const
{
    std::printf("\nmedians of the repetitions; rates in %s; ratio = our time over the peer's\n", rates);
    std::printf("%-18s %8s %12s %10s %12s %8s %15s\n", "subject", "size", "ns per item", "MB/s", peerName, "ratio",
        "paired range");
    for (const Row& row : m_Rows) {
        const auto own = m_Seconds.find(row.own);
        const auto peer = m_Seconds.find(row.peer);
        const auto minus = row.minus.empty() ? m_Seconds.end() : m_Seconds.find(row.minus);
        if (own == m_Seconds.end() || peer == m_Seconds.end() || (!row.minus.empty() && minus == m_Seconds.end()))
            continue;
        const double taken = minus == m_Seconds.end() ? 0 : Median(minus->second);
        const double seconds = Median(own->second) - taken;
        const double peerSeconds = Median(peer->second);
        double low = 0;
        double high = 0;
        const size_t pairs = std::min(own->second.size(), peer->second.size());
        for (size_t i = 0; i < pairs; ++i) {
            const double ratio = (own->second[i] - taken) / peer->second[i];
            low = i == 0 ? ratio : std::min(low, ratio);
            high = i == 0 ? ratio : std::max(high, ratio);
        }
        std::printf("%-18s %8s %12.1f %10.1f %12.1f %8.2f %7.2f-%-7.2f\n", row.subject.c_str(), row.size.c_str(),
            seconds * 1e9 / row.items, row.bytes / seconds / 1e6, row.bytes / peerSeconds / 1e6, seconds / peerSeconds,
            low, high);
    }
}
