// A console reporter that also keeps each run's time per iteration over all repetitions, and afterwards
// prints one row per subject and size: its rate, its peer's rate, and the ratio of the median times (our
// time over the peer's, lower is better), with the lowest and highest ratio of the repetitions paired in
// the order they ran. Run with --benchmark_enable_random_interleaving=true, so that each repetition of a
// subject and of its peer meet the machine in the same state.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class CPeerTable : public benchmark::ConsoleReporter {
public:
    struct Row {
        std::string subject; // as printed
        std::string size;    // as printed, e.g. "1 MB" or "1000"
        std::string own;     // benchmark names as reported
        std::string peer;
        double bytes;        // processed per iteration, for the rates
        double items;        // per iteration, for the time per item
        std::string minus {}; // a run whose time is taken off the own one's, as a start that both pay
    };

    void Add(Row row) { m_Rows.push_back(std::move(row)); }
    void ReportRuns(const std::vector<Run>& runs) override;
    // rates names what the rates count, peerName the peer's column.
    void Print(const char* rates, const char* peerName) const;

private:
    std::vector<Row> m_Rows;
    std::map<std::string, std::vector<double>> m_Seconds;
};
