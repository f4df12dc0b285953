#include "PeerTable.h"

#include <cstdio>

void CPeerTable::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    // Over repetitions the fastest run counts: the one least disturbed by whatever else the machine ran.
    for (const Run& run : runs) {
        if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0)
            continue;
        const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
        const auto [at, added] = m_Seconds.emplace(run.benchmark_name(), seconds);
        if (!added && seconds < at->second)
            at->second = seconds;
    }
}

void CPeerTable::Print(const char* peerName) const
{
    std::printf("\n%-16s %8s %12s %10s %12s %8s\n", "subject", "size", "ns per item", "MB/s", peerName, "ratio");
    for (const Row& row : m_Rows) {
        const auto own = m_Seconds.find(row.own);
        const auto peer = m_Seconds.find(row.peer);
        if (own == m_Seconds.end() || peer == m_Seconds.end())
            continue;
        std::printf("%-16s %8s %12.1f %10.1f %12.1f %8.2f\n", row.subject.c_str(), row.size.c_str(),
            own->second * 1e9 / row.items, row.bytes / own->second / 1e6, row.bytes / peer->second / 1e6,
            own->second / peer->second);
    }
}
