// A console reporter that also keeps each run's time per iteration (the fastest of its repetitions), and
// afterwards prints one row per subject and size: its rate, its peer's rate in the same run, and how many
// times longer it took.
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
    };

    void Add(Row row) { m_Rows.push_back(std::move(row)); }
    void ReportRuns(const std::vector<Run>& runs) override;
    void Print(const char* peerName) const;

private:
    std::vector<Row> m_Rows;
    std::map<std::string, double> m_Seconds;
};
