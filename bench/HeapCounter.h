// Counts the heap a piece of code takes: every allocation of a benchmark program passes through the counter,
// which adds only while a counter runs, so the timed benchmarks pay one branch. A sanitizer build keeps its
// own allocator and counts nothing.
#pragma once

class CHeapCounter {
public:
    // Whether this build counts at all.
    static bool Available();
    CHeapCounter();
    ~CHeapCounter();
    CHeapCounter(const CHeapCounter&) = delete;
    CHeapCounter& operator=(const CHeapCounter&) = delete;

    // Usable bytes taken and not given back between construction and Stop (or now).
    long long Bytes() const;
    void Stop();

private:
    long long m_nStart;
    long long m_nStopped { 0 };
    bool m_bStopped { false };
};
