// The one door to the file system for the host and the module's tool: reading whole or as a reader goes,
// writing beside and replacing (the bytes whole, or as a writer makes them), renaming, deleting, and what an
// entry is. Windows' rules live here once: the long form of every
// path, retries while another program holds a file, a read that stops short of the file's size is an error,
// links recognised by their attribute, and the system's reason in every failure. Paths use "\" between
// folders.
#pragma once

#include "Export.h"
#include "File.h"
#include "String.h"
#include "Types.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Reads a regular file whole, at most limit bytes: why it cannot be read ("it is a folder", "reading stopped
// after 4096 of 8192 bytes: ..."), or an empty string. A file held open by another program is tried again
// for about two seconds.
PLATFORM_API CString AfxReadFileUpTo(const char16_t* path, std::uint64_t limit, std::string& bytes);

// A regular file read as it goes, by the same rules, for a reader that takes only what it needs (an archive
// loading a record): its length is the size it had when it was opened, so that what the reader leaves is
// counted without being read.
class PLATFORM_API CInputFile : public CFile {
public:
    CInputFile() = default;
    ~CInputFile() override;

    // Why the file cannot be read ("it is a folder", "it holds ... bytes, more than the ... it can have"), or
    // an empty string once it is open.
    CString OpenUpTo(const char16_t* path, std::uint64_t limit);
    bool Open(const char16_t*, UINT) override { return false; }
    // Reads the first bytes, which the reads after give again: as many as asked, fewer when the file is shorter.
    UINT ReadStart(void* buffer, UINT count);
    // Fewer bytes than asked only at the length; 0 there, and once a read failed or the file ended early.
    UINT Read(void* buffer, UINT count) override;
    void Write(const void*, UINT) override { throw CFileException(CFileException::diskFull, m_strFileName); }
    DWORD_PTR GetPosition() const override { return static_cast<DWORD_PTR>(m_nDone - m_Start.size()); }
    DWORD_PTR GetLength() const override { return static_cast<DWORD_PTR>(m_nSize); }
    void Close() override;
    // Why the reads stopped before the length ("reading stopped after 4096 of its 8192 bytes: ...", "it ended
    // after ..."), or an empty string.
    const CString& Problem() const { return m_strProblem; }

private:
    // Reads from the system, at most count bytes: how many, 0 with m_strProblem set when it failed.
    UINT ReadSome(BYTE* buffer, UINT count);

    std::intptr_t m_hFile { -1 };
    std::uint64_t m_nSize { 0 };
    std::uint64_t m_nDone { 0 };  // read from the system
    std::vector<BYTE> m_Start;    // read by ReadStart and not given again yet
    CString m_strProblem;
};

struct FileWriteResult {
    enum End { written, failed, interrupted } end;
    CString reason;  // why it failed, without the path
};

// Writes the bytes beside the target ("NAME.writing-" and 16 hexadecimal digits) and puts them in its place
// only once they are complete and on the disk, so that a failure or an interruption leaves an existing file
// as it was and no partial file. goOn, when given, is asked once the new file is complete: false stops the
// write (interrupted) and removes the new file. Leftovers of killed writes to the same target are removed
// first, but only regular files of that name that no run holds open, never a link.
PLATFORM_API FileWriteResult AfxWriteFileBeside(const char16_t* path, std::string_view bytes, bool (*goOn)() = nullptr);

// The same write for a writer that makes its bytes as it goes (an archive storing into it), so that they are
// never all in memory: the new file beside the target takes them as they come, and Commit puts it in place.
// A file given up (destroyed or closed before Commit, or after a failed write) is removed.
class PLATFORM_API CFileBeside : public CFile {
public:
    CFileBeside() = default;
    ~CFileBeside() override;

    // Why the target cannot be written (its name, a folder there, read-only, the new file not made), or an
    // empty string once the new file is open.
    CString OpenBeside(const char16_t* target);
    bool Open(const char16_t*, UINT) override { return false; }
    UINT Read(void*, UINT) override { return 0; }
    // Throws CFileException when the bytes cannot be written; Reason() says why, and every later write fails.
    void Write(const void* buffer, UINT count) override;
    DWORD_PTR GetPosition() const override { return static_cast<DWORD_PTR>(m_nWritten); }
    DWORD_PTR GetLength() const override { return static_cast<DWORD_PTR>(m_nWritten); }
    // Gives the write up.
    void Close() override;
    // The bytes on the disk and in the target's place; goOn, when given, is asked once they are on the disk
    // (false stops the write and removes the new file).
    FileWriteResult Commit(bool (*goOn)() = nullptr);
    // Why a write failed, without the path; empty while none did.
    const CString& Reason() const { return m_strReason; }

private:
    bool Put(const BYTE* bytes, size_t size);
    // Removes the new file and keeps the reason for the error.
    void GiveUp(int error);

    CString m_strTarget;
    CString m_strTemporary;
    std::intptr_t m_hFile { -1 };
    std::uint64_t m_nWritten { 0 };
    CString m_strReason;
};

// Why a file cannot be written under that name: its last component stands for a device ("con", "aux.txt"),
// or a ":" after the drive would name a stream of another file. Empty when it can.
PLATFORM_API CString AfxWriteNameProblem(const CString& path);

// Sixteen hexadecimal digits that no other run picks, for the names of temporary files and folders.
PLATFORM_API CString AfxUniqueNameSuffix();

#ifdef _WIN32
// ERROR_REPARSE_POINT_ENCOUNTERED, which the compiler's headers lack.
inline constexpr DWORD kThroughLinkError = 4395;

// The absolute form of a path as Windows resolves it, "\" between folders, no separator at the end ("C:\"
// keeps its own).
PLATFORM_API CString AfxFullPath(const CString& path);
// The form of a full path that Windows takes past 260 characters ("\\?\C:\..." or "\\?\UNC\...").
PLATFORM_API CString AfxLongPath(const CString& path);

// Each returns false with GetLastError() set when it failed, after about two seconds of retries while
// another program holds the entry. Removing a folder also waits for names that a deleted but still open file
// leaves behind (ERROR_DIR_NOT_EMPTY).
PLATFORM_API bool AfxRenameEntry(const CString& from, const CString& to, bool replace);
PLATFORM_API bool AfxDeleteEntry(const CString& file);
PLATFORM_API bool AfxRemoveFolder(const CString& folder);
// Creates the folder; true as well when a folder of that name is there already.
PLATFORM_API bool AfxCreateFolder(const CString& folder);

// The entry's attributes, INVALID_FILE_ATTRIBUTES when it cannot be looked at. A link reports
// FILE_ATTRIBUTE_REPARSE_POINT on Windows, whatever it points to.
PLATFORM_API DWORD AfxEntryAttributes(const CString& path);
// Whether the entry is a link (symbolic link, junction, mount point) by Windows' rule, its attribute, or,
// where the system does not mark it (Wine marks no link to a file), because it resolves elsewhere than its
// folder and name say.
PLATFORM_API bool AfxIsLink(const CString& path);
// The path as the file system resolves it, every link followed: the volume and the path on it; empty when
// it cannot be opened.
PLATFORM_API CString AfxResolvedPath(const CString& path);
// The same for a handle already open: what the system resolved it to when it was opened.
PLATFORM_API CString AfxResolvedPathOfHandle(HANDLE handle);

struct FolderEntry {
    CString name;
    DWORD attributes;
};
// Calls found(entry) for each entry of the folder but "." and ".."; false when the folder cannot be listed.
PLATFORM_API bool AfxListFolderEntries(const CString& folder, void (*found)(const FolderEntry&, void*), void* context);
template <typename Found> bool AfxListFolder(const CString& folder, Found found)
{
    return AfxListFolderEntries(folder, [](const FolderEntry& entry, void* context) { (*static_cast<Found*>(context))(entry); }, &found);
}

// A Win32 error as a short phrase ("the disk is full"), the system's own text for codes without one.
PLATFORM_API CString AfxSystemErrorText(DWORD error);
// Why the file at the path could not be written, made or replaced: the error in words, and for a refusal
// of a file that carries the read-only attribute, that. A folder's read-only attribute is never named:
// Windows sets it on Documents and other customised folders and does not refuse writes for it.
PLATFORM_API CString AfxFileErrorText(DWORD error, const CString& path);
#endif
