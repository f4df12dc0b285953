// CHandle: owns one kernel handle (a pipe's end, a process, a thread) and closes it when it goes.
#pragma once

#include "platform/Types.h"

class CHandle {
public:
    CHandle() = default;
    CHandle(const CHandle&) = delete;
    CHandle& operator=(const CHandle&) = delete;
    ~CHandle() { Close(); }
    HANDLE* Receive() { return &m_h; }
    HANDLE Get() const { return m_h; }
    void Close()
    {
        if (m_h)
            ::CloseHandle(m_h);
        m_h = nullptr;
    }

private:
    HANDLE m_h { nullptr };
};
