// The library's exceptions, thrown by value and caught by reference.
#pragma once

#include "String.h"

class PLATFORM_API CException {
public:
    virtual ~CException() = default;
};

class PLATFORM_API CArchiveException : public CException {
public:
    // Numbered as the class library numbers them.
    enum Cause { none = 0, endOfFile = 3 };

    CArchiveException(Cause cause, const CString& fileName, DWORD_PTR position)
        : m_cause(cause)
        , m_strFileName(fileName)
        , m_nPosition(position)
    {
    }

    Cause m_cause;
    CString m_strFileName;
    // Bytes of the file that had been consumed when the archive failed.
    DWORD_PTR m_nPosition;
};

class PLATFORM_API CFileException : public CException {
public:
    // Every failed write or close is reported as a full disk.
    enum Cause { none = 0, diskFull = 13 };

    CFileException(Cause cause, const CString& fileName)
        : m_cause(cause)
        , m_strFileName(fileName)
    {
    }

    Cause m_cause;
    CString m_strFileName;
};

// A refusal that has already been reported to the user; data exchange ends with it.
class PLATFORM_API CUserException : public CException {
};
