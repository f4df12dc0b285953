/*
 * Replaces files in a folder by renaming, with a journal that makes the whole set undoable.
 * PlanSwitch only reads the target and works out which folders are missing and which old file each
 * name replaces. RunSwitch writes that plan to the journal, moves the files and commits by
 * deleting the journal. As long as the journal exists, the switch counts as unfinished, and Undo
 * can reverse it from the plan and from what lies on disk, either at once or in a later command
 * through UndoSwitch.
 */
#include "PublishSwitch.h"

#include "FileBytes.h"
#include "HostError.h"
#include "Interrupt.h"
#include "SystemError.h"
#include "WindowsPath.h"
#include "platform/Unicode.h"

#include <exception>
#include <map>
#include <nlohmann/json.hpp>

namespace {

[[noreturn]] void Fail(const char16_t* format, const CString& path, const CString& detail = CString())
{
    CString message;
    message.Format(format, path, detail);
    throw HostError { message };
}

struct Entry {
    CString name;
    bool folder;
};

// The entries of a folder whose names equal the given one when letter case is ignored, as Windows compares.
class CFolderListing {
public:
    std::vector<Entry> Named(const CString& folder, const CString& name)
    {
        // Listings are kept for the life of the object, so each plan needs a fresh one. A folder
        // without entries is listed again each time.
        std::vector<Entry>& entries = m_Folders[folder];
        if (entries.empty())
            entries = List(folder);
        std::vector<Entry> matches;
        for (const Entry& entry : entries) {
            if (CompareStringOrdinal(Wide(entry.name), -1, Wide(name), -1, TRUE) == CSTR_EQUAL)
                matches.push_back(entry);
        }
        return matches;
    }

private:
    // A folder that cannot be searched, such as a missing one, gives an empty list.
    static std::vector<Entry> List(const CString& folder)
    {
        std::vector<Entry> entries;
        WIN32_FIND_DATAW found {};
        HANDLE search = FindFirstFileW(Wide(JoinPath(folder, u"*")), &found);
        if (search == INVALID_HANDLE_VALUE)
            return entries;
        do {
            entries.push_back({ CString(reinterpret_cast<const char16_t*>(found.cFileName)),
                (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 });
        } while (FindNextFileW(search, &found));
        FindClose(search);
        return entries;
    }

    std::map<CString, std::vector<Entry>> m_Folders;
};

// The one entry of the folder that the name reaches, if any; two that differ only in case are refused.
std::optional<Entry> OnlyEntry(CFolderListing& listing, const CString& folder, const CString& name)
{
    const std::vector<Entry> matches = listing.Named(folder, name);
    // A rename by name could not tell which of the two it would reach, so the plan stops here.
    if (matches.size() > 1) {
        CString message;
        message.Format(u"%s: holds both \"%s\" and \"%s\", which Windows takes for one name; rename or remove one "
                       u"of them and publish again",
            folder, matches[0].name, matches[1].name);
        throw HostError { message };
    }
    if (matches.empty())
        return std::nullopt;
    return matches[0];
}

// Keeps one entry for a folder shared by several files. "Img" and "img" count as the same folder,
// and the spelling that came first stays.
void AddFolder(std::vector<CString>& folders, const CString& folder)
{
    for (const CString& known : folders) {
        if (CompareStringOrdinal(Wide(known), -1, Wide(folder), -1, TRUE) == CSTR_EQUAL)
            return;
    }
    folders.push_back(folder);
}

// Creates the folders of a relative path below the base, each after its parent.
bool CreateFolders(const CString& base, const CString& relative)
{
    // For "a\b\c" this makes "a" and "a\b", and the last line makes "a\b\c". Failures in the loop
    // are ignored because the folder may exist already; the final call decides the result, and an
    // existing folder counts as success.
    for (int at = relative.Find(u'\\'); at >= 0; at = relative.Find(u'\\', at + 1))
        CreateDirectoryW(Wide(JoinPath(base, relative.Left(at))), nullptr);
    return CreateDirectoryW(Wide(JoinPath(base, relative)), nullptr) || IsFolder(JoinPath(base, relative));
}

CString FolderPart(const CString& name)
{
    const int slash = name.ReverseFind(u'\\');
    return slash < 0 ? CString() : name.Left(slash);
}

std::string Utf8(const CString& text) { return Utf16ToUtf8(text.View()); }

// Names are stored as UTF-8. An empty "old" records that the file is new, so an undo has nothing
// to put back for it. ReadJournal must accept the number written here.
std::string JournalText(const SwitchPlan& plan)
{
    nlohmann::json journal { { "journal", 1 }, { "folders", nlohmann::json::array() }, { "files", nlohmann::json::array() } };
    for (const CString& folder : plan.folders)
        journal["folders"].push_back(Utf8(folder));
    for (const SwitchPlan::File& file : plan.files)
        journal["files"].push_back({ { "name", Utf8(file.name) }, { "old", Utf8(file.old) } });
    return journal.dump(1);
}

// Gives nothing when the journal cannot be read, is not valid JSON, lacks a field or carries
// another number. UndoSwitch then reports failure and leaves the staging folder alone, since the
// old files may still be in it.
std::optional<SwitchPlan> ReadJournal(const CString& path)
{
    try {
        const nlohmann::json journal = nlohmann::json::parse(ReadFileBytes(path, u"publish journal"));
        if (journal.at("journal") != 1)
            return std::nullopt;
        SwitchPlan plan;
        for (const auto& folder : journal.at("folders"))
            plan.folders.push_back(Utf8ToUtf16(folder.get<std::string>()));
        for (const auto& file : journal.at("files"))
            plan.files.push_back({ Utf8ToUtf16(file.at("name").get<std::string>()),
                Utf8ToUtf16(file.at("old").get<std::string>()) });
        return plan;
    } catch (const HostError&) {
    } catch (const nlohmann::json::exception&) {
    }
    return std::nullopt;
}

// Each move into or out of the target is a point where a test may stop the host.
class CMoves {
public:
    void Move(const CString& from, const CString& to, const CString& target)
    {
        CString point;
        point.Format(u"rename %d", ++m_nDone);
        TestPause(point);
        // Checked before the rename, so an interruption falls between two moves and leaves each
        // file wholly in one place.
        StopIfInterrupted();
        // Without flags the rename fails if the destination exists, so the old file has to be
        // moved out before the new one comes in.
        if (!MoveFileExW(Wide(from), Wide(to), 0))
            Fail(u"%s: cannot replace the file: %s", target, FileErrorText(GetLastError(), target));
    }

private:
    int m_nDone { 0 };
};

void MoveFiles(const CString& target, CStagingFolder& staging, const SwitchPlan& plan)
{
    for (const CString& folder : plan.folders) {
        StopIfInterrupted();
        // The error is taken before IsFolder asks again and replaces it.
        const CString path = JoinPath(target, folder);
        const DWORD error = CreateDirectoryW(Wide(path), nullptr) ? ERROR_SUCCESS : GetLastError();
        if (error != ERROR_SUCCESS && !IsFolder(path))
            Fail(u"%s: cannot create the folder: %s", path, FileErrorText(error, path));
    }
    CMoves moves;
    // If "js\menu.js" replaces "JS\Menu.js", the old file goes from the target's "JS\Menu.js" to
    // "js\menu.js" among the old files, then the staged "js\menu.js" moves into the target. Both
    // places in the staging folder use the new name, which is where Undo looks for them.
    for (const SwitchPlan::File& file : plan.files) {
        const CString inTarget = JoinPath(target, file.name);
        if (!file.old.IsEmpty())
            moves.Move(JoinPath(target, file.old), JoinPath(staging.OldFiles(), file.name), inTarget);
        moves.Move(JoinPath(staging.NewFiles(), file.name), inTarget, inTarget);
    }
    TestPause(u"commit");
    // The last point at which an interruption still leads to an undo; the caller deletes the
    // journal next.
    StopIfInterrupted();
}

// Works from which files exist, not from a count of moves done, so it fits a switch stopped at any
// point and can be repeated after a partial undo. If the old file was moved out but the new one is
// still staged, only the old one is moved. True means that the files are back, even if the journal
// could not be deleted.
bool Undo(const CString& target, CStagingFolder& staging, const SwitchPlan& plan)
{
    bool all = true;
    for (auto file = plan.files.rbegin(); file != plan.files.rend(); ++file) {
        const CString staged = JoinPath(staging.NewFiles(), file->name);
        const CString inTarget = JoinPath(target, file->name);
        const CString kept = JoinPath(staging.OldFiles(), file->name);
        // A staged file that is gone was moved in: it goes back first, then the old one returns.
        if (!Exists(staged) && Exists(inTarget) && !MoveFileExW(Wide(inTarget), Wide(staged), 0)) {
            all = false;
            // The new file still occupies the name, so the old one stays in the staging folder for
            // a later try.
            continue;
        }
        if (!file->old.IsEmpty() && Exists(kept) && !MoveFileExW(Wide(kept), Wide(JoinPath(target, file->old)), 0))
            all = false;
    }
    // Children go before their parents. RemoveDirectoryW removes only empty folders, so one that
    // has gained other content stays, and that does not count as a failure.
    for (auto folder = plan.folders.rbegin(); folder != plan.folders.rend(); ++folder)
        RemoveDirectoryW(Wide(JoinPath(target, *folder)));
    // The journal goes only once nothing in the staging folder is needed any more.
    if (all && DeleteFileW(Wide(staging.Journal())))
        staging.Remove();
    return all;
}

} // namespace

SwitchPlan PlanSwitch(const CString& target, const std::vector<CString>& names)
{
    SwitchPlan plan;
    CFolderListing listing;
    for (const CString& name : names) {
        // Down the folders of the name: an existing one is used as the target spells it.
        CString folder = target;
        CString spelled;
        // Once one level is missing, everything below it is missing too, and the listing is not
        // asked again for this name.
        bool folderExists = true;
        int start = 0;
        for (int slash = name.Find(u'\\'); slash >= 0; slash = name.Find(u'\\', start)) {
            const CString component = name.Mid(start, slash - start);
            const std::optional<Entry> entry = folderExists ? OnlyEntry(listing, folder, component) : std::nullopt;
            if (entry && !entry->folder)
                Fail(u"%s: a file stands where a published folder belongs", JoinPath(folder, entry->name));
            folderExists = entry.has_value();
            const CString actual = entry ? entry->name : component;
            spelled = spelled.IsEmpty() ? actual : JoinPath(spelled, actual);
            folder = JoinPath(folder, actual);
            // For "img\icons\a.png" with no "img" in the target, this adds "img" and then
            // "img\icons", which gives the parent-first order that MoveFiles and Undo rely on.
            if (!folderExists)
                AddFolder(plan.folders, name.Left(slash));
            start = slash + 1;
        }
        const CString leaf = name.Mid(start);
        const std::optional<Entry> entry = folderExists ? OnlyEntry(listing, folder, leaf) : std::nullopt;
        if (entry && entry->folder)
            Fail(u"%s: a folder stands where a published file belongs", JoinPath(folder, entry->name));
        // With "JS\Menu.js" in the target, the name "js\menu.js" gets "JS\Menu.js" as its old
        // file. No entry leaves the old name empty.
        plan.files.push_back({ name, entry ? (spelled.IsEmpty() ? entry->name : JoinPath(spelled, entry->name)) : CString() });
    }
    return plan;
}

void RunSwitch(const CString& target, CStagingFolder& staging, const SwitchPlan& plan)
{
    // The sub-folders for the old files are made before the journal exists, so a failure here has
    // no move to undo.
    for (const SwitchPlan::File& file : plan.files) {
        const CString folder = FolderPart(file.name);
        if (!folder.IsEmpty() && !CreateFolders(staging.OldFiles(), folder))
            Fail(u"%s: cannot prepare a folder: %s", JoinPath(staging.OldFiles(), folder), SystemErrorText(GetLastError()));
    }
    const std::string journal = JournalText(plan);
    // Has to be written before the first move; otherwise a kill in between would leave moved files
    // with no record of where they belong.
    WriteFileBytes(staging.Journal(), journal.data(), journal.size(), u"publish journal");
    try {
        MoveFiles(target, staging, plan);
        // This deletion is the commit. It stands inside the try block so that a journal that
        // cannot be removed leads to an undo as well.
        if (!DeleteFileW(Wide(staging.Journal())))
            Fail(u"%s: cannot remove the publish journal: %s", staging.Journal(), SystemErrorText(GetLastError()));
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        if (!Undo(target, staging, plan)) {
            CString message;
            // Rethrown only to get at the message of a HostError; any other failure adds no text
            // of its own.
            try {
                std::rethrow_exception(failure);
            } catch (const HostError& e) {
                message = e.message + u"; ";
            } catch (...) {
            }
            message += u"not every old file could be put back: they are kept in " + staging.Path()
                + u", and the next command that touches the folder tries again";
            throw HostError { message };
        }
        std::rethrow_exception(failure);
    }
    // The new files are in place for good. A kill from here on leaves a staging folder without a
    // journal, which UndoSwitch simply removes.
    TestPause(u"cleanup");
    staging.Remove();
}

bool UndoSwitch(const CString& target, CStagingFolder& staging)
{
    // No journal means that the moves never began or that the switch was committed; either way the
    // target needs no change.
    if (!Exists(staging.Journal())) {
        staging.Remove();
        return true;
    }
    const std::optional<SwitchPlan> plan = ReadJournal(staging.Journal());
    return plan && Undo(target, staging, *plan);
}
