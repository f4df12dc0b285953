#include "host/common/SystemError.h"

#include "host/files/FileOperations.h"
#include "host/files/WindowsPath.h"

#include <iterator>
#include <wincodec.h>

namespace {

struct Phrase {
    DWORD code;
    const char16_t* text;
};

// The failures a command meets with its files, in the host's own words.
const Phrase kSystemErrors[] = {
    { ERROR_FILE_NOT_FOUND, u"no such file" },
    { ERROR_PATH_NOT_FOUND, u"the folder does not exist" },
    { ERROR_ACCESS_DENIED, u"permission denied" },
    { ERROR_SHARING_VIOLATION, u"another program has the file open" },
    { ERROR_LOCK_VIOLATION, u"another program has locked the file" },
    { ERROR_DISK_FULL, u"the disk is full" },
    { ERROR_HANDLE_DISK_FULL, u"the disk is full" },
    { ERROR_WRITE_PROTECT, u"the disk is write-protected" },
    { ERROR_FILE_EXISTS, u"a file of that name exists" },
    { ERROR_ALREADY_EXISTS, u"a file or folder of that name exists" },
    { ERROR_INVALID_NAME, u"the name is not valid here" },
    { ERROR_FILENAME_EXCED_RANGE, u"the path is too long" },
    { ERROR_DIRECTORY, u"it is not a folder" },
    { ERROR_DIR_NOT_EMPTY, u"the folder is not empty" },
    { ERROR_NOT_ENOUGH_MEMORY, u"not enough memory" },
    { ERROR_OUTOFMEMORY, u"not enough memory" },
    { ERROR_NOT_SAME_DEVICE, u"the files are on different drives" },
    { ERROR_CANNOT_MAKE, u"the folder or file cannot be made" },
    { kThroughLinkError, u"the path runs through a link to somewhere else" },
};

const Phrase kHresults[] = {
    { static_cast<DWORD>(E_OUTOFMEMORY), u"not enough memory" },
    { static_cast<DWORD>(E_INVALIDARG), u"an argument was not accepted" },
    { static_cast<DWORD>(E_NOTIMPL), u"the operation is not supported" },
    { static_cast<DWORD>(E_FAIL), u"the operation failed" },
    { static_cast<DWORD>(REGDB_E_CLASSNOTREG), u"the component is not installed" },
    { static_cast<DWORD>(CO_E_NOTINITIALIZED), u"COM is not initialised" },
    { static_cast<DWORD>(WINCODEC_ERR_COMPONENTNOTFOUND), u"the imaging component has no encoder for it" },
    { static_cast<DWORD>(WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT), u"the picture's pixel format is not supported" },
};

const char16_t* Find(const Phrase* table, size_t count, DWORD code)
{
    for (size_t i = 0; i < count; ++i) {
        if (table[i].code == code)
            return table[i].text;
    }
    return nullptr;
}

// The system's own text for codes the tables do not hold, without its full stop and line end.
CString SystemMessage(DWORD code)
{
    wchar_t buffer[512] = {};
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, buffer,
        512, nullptr);
    CString text(reinterpret_cast<const char16_t*>(buffer), static_cast<int>(n));
    text.TrimRight();
    if (!text.IsEmpty() && text[text.GetLength() - 1] == u'.')
        text = text.Left(text.GetLength() - 1);
    return text;
}

} // namespace

CString SystemErrorText(DWORD error)
{
    if (const char16_t* text = Find(kSystemErrors, std::size(kSystemErrors), error))
        return text;
    CString text = SystemMessage(error);
    CString code;
    code.Format(u"error %u", static_cast<unsigned>(error));
    return text.IsEmpty() ? code : text + u" (" + code + u")";
}

CString FileErrorText(DWORD error, const CString& path)
{
    const DWORD attributes = GetFileAttributesW(Wide(LongPath(path)));
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & FILE_ATTRIBUTE_READONLY))
        return u"a folder of that name stands there";
    // Wine shows a Unix folder without write permission as read-only.
    const CString folder = ParentPath(FullPath(path));
    const DWORD folderAttributes = folder.IsEmpty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(Wide(LongPath(folder)));
    if (error == ERROR_ACCESS_DENIED && folderAttributes != INVALID_FILE_ATTRIBUTES && (folderAttributes & FILE_ATTRIBUTE_READONLY))
        return u"the folder " + folder + u" is read-only";
    if (exists && (attributes & FILE_ATTRIBUTE_READONLY))
        return attributes & FILE_ATTRIBUTE_DIRECTORY ? u"the folder is read-only" : u"the file is read-only";
    return SystemErrorText(error);
}

CString HresultText(HRESULT result)
{
    if (HRESULT_FACILITY(result) == FACILITY_WIN32)
        return SystemErrorText(HRESULT_CODE(result));
    if (const char16_t* text = Find(kHresults, std::size(kHresults), static_cast<DWORD>(result)))
        return text;
    CString text = SystemMessage(static_cast<DWORD>(result));
    CString code;
    code.Format(u"0x%08X", static_cast<unsigned>(result));
    return text.IsEmpty() ? code : text + u" (" + code + u")";
}
