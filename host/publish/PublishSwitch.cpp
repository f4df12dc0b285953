#include "host/publish/PublishSwitch.h"

#include "host/files/FileBytes.h"
#include "host/files/FileNames.h"
#include "host/files/OwnFiles.h"
#include "host/common/Console.h"
#include "host/common/HostError.h"
#include "host/common/Interrupt.h"
#include "host/common/SystemError.h"
#include "host/files/WindowsPath.h"
#include "platform/Unicode.h"

#include <algorithm>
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
    static std::vector<Entry> List(const CString& folder)
    {
        std::vector<Entry> entries;
        AfxListFolder(folder, [&](const FolderEntry& entry) {
            entries.push_back({ entry.name, (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 });
        });
        return entries;
    }

    std::map<CString, std::vector<Entry>> m_Folders;
};

// The one entry of the folder that the name reaches, if any; two that differ only in case are refused.
std::optional<Entry> OnlyEntry(CFolderListing& listing, const CString& folder, const CString& name)
{
    const std::vector<Entry> matches = listing.Named(folder, name);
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
    for (int at = relative.Find(u'\\'); at >= 0; at = relative.Find(u'\\', at + 1))
        AfxCreateFolder(JoinPath(base, relative.Left(at)));
    return AfxCreateFolder(JoinPath(base, relative));
}

CString FolderPart(const CString& name)
{
    const int slash = name.ReverseFind(u'\\');
    return slash < 0 ? CString() : name.Left(slash);
}

std::string Utf8(const CString& text) { return Utf16ToUtf8(text.View()); }

// Journal 2 says what each new file holds; journal 1, of earlier versions, did not.
constexpr int kJournalVersion = 2;
// Larger than the journal of a publish of some twenty thousand files: a bigger one is not read at all.
constexpr std::uint64_t kMaxJournalBytes = 4 << 20;

std::string JournalText(const SwitchPlan& plan)
{
    nlohmann::json journal { { "journal", kJournalVersion }, { "folders", nlohmann::json::array() },
        { "files", nlohmann::json::array() } };
    for (const CString& folder : plan.folders)
        journal["folders"].push_back(Utf8(folder));
    for (const SwitchPlan::File& file : plan.files) {
        journal["files"].push_back({ { "name", Utf8(file.name) }, { "old", Utf8(file.old) }, { "size", file.wrote->size },
            { "sha256", file.wrote->sha256 } });
    }
    return journal.dump(1);
}

bool IsDigest(const std::string& text)
{
    return text.size() == 64 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// Why a name from a journal could reach outside the target or into the publish's own files, or empty.
CString NameOutsideProblem(const CString& name)
{
    int start = 0;
    for (int slash = name.Find(u'\\');; slash = name.Find(u'\\', start)) {
        const CString component = name.Mid(start, (slash < 0 ? name.GetLength() : slash) - start);
        const CString problem = NameProblem(component);
        if (!problem.IsEmpty())
            return problem;
        if (start == 0 && IsStagingName(component))
            return u"the name is the publish's own";
        if (slash < 0)
            return CString();
        start = slash + 1;
    }
}

struct JournalReading {
    std::optional<SwitchPlan> plan;
    CString problem;  // why there is none
};

// The journal, each of its names checked to stay inside the target before anything moves.
JournalReading ReadJournal(const CString& path)
{
    std::string text;
    const CString unreadable = AfxReadFileUpTo(path, kMaxJournalBytes, text);
    if (!unreadable.IsEmpty())
        return { std::nullopt, unreadable };
    SwitchPlan plan;
    try {
        const nlohmann::json journal = nlohmann::json::parse(text);
        const int version = journal.at("journal").get<int>();
        if (version != 1 && version != kJournalVersion)
            return { std::nullopt, u"it is not a journal this program can read" };
        for (const auto& folder : journal.at("folders"))
            plan.folders.push_back(Utf8ToUtf16(folder.get<std::string>()));
        for (const auto& file : journal.at("files")) {
            SwitchPlan::File entry { Utf8ToUtf16(file.at("name").get<std::string>()), Utf8ToUtf16(file.at("old").get<std::string>()),
                std::nullopt };
            if (version == kJournalVersion) {
                entry.wrote = FileIdentity { file.at("size").get<std::uint64_t>(), file.at("sha256").get<std::string>() };
                if (!IsDigest(entry.wrote->sha256))
                    return { std::nullopt, u"it is not a journal this program can read" };
            }
            plan.files.push_back(entry);
        }
    } catch (const nlohmann::json::exception&) {
        return { std::nullopt, u"it is not a journal this program can read" };
    }
    std::vector<CString> names = plan.folders;
    for (const SwitchPlan::File& file : plan.files) {
        names.push_back(file.name);
        if (!file.old.IsEmpty())
            names.push_back(file.old);
    }
    for (const CString& name : names) {
        const CString problem = NameOutsideProblem(name);
        if (!problem.IsEmpty())
            return { std::nullopt, u"it names \"" + name + u"\" (" + problem + u")" };
    }
    // A switch replaces a file by one of the same name and moves each name once.
    for (size_t i = 0; i < plan.files.size(); ++i) {
        const SwitchPlan::File& file = plan.files[i];
        if (!file.old.IsEmpty() && !SameNameText(file.old, file.name))
            return { std::nullopt, u"it would put \"" + file.old + u"\" in the place of \"" + file.name + u"\"" };
        for (size_t j = 0; j < i; ++j) {
            if (SameNameText(plan.files[j].name, file.name))
                return { std::nullopt, u"it names \"" + file.name + u"\" twice" };
        }
    }
    return { plan, CString() };
}

// Each move into or out of the target is a point where a test may stop the host.
class CMoves {
public:
    explicit CMoves(const CFolderBounds& bounds)
        : m_Bounds(bounds)
    {
    }

    void Move(const CString& from, const CString& to, const CString& target)
    {
        CString point;
        point.Format(u"rename %d", ++m_nDone);
        TestPause(point);
        StopIfInterrupted();
        if (!m_Bounds.Rename(from, to))
            Fail(u"%s: cannot replace the file: %s", target, AfxFileErrorText(GetLastError(), target));
    }

private:
    const CFolderBounds& m_Bounds;
    int m_nDone { 0 };
};

void MoveFiles(const CStagingFolder& staging, const SwitchPlan& plan)
{
    const CString& target = staging.Target().Root();
    for (const CString& folder : plan.folders) {
        StopIfInterrupted();
        const CString path = JoinPath(target, folder);
        if (staging.Target().ThroughLink(path))
            Fail(u"%s: cannot create the folder: %s", path, AfxSystemErrorText(kThroughLinkError));
        if (!AfxCreateFolder(path))
            Fail(u"%s: cannot create the folder: %s", path, AfxFileErrorText(GetLastError(), path));
    }
    CMoves moves(staging.Target());
    for (const SwitchPlan::File& file : plan.files) {
        const CString inTarget = JoinPath(target, file.name);
        if (!file.old.IsEmpty())
            moves.Move(JoinPath(target, file.old), JoinPath(staging.OldFiles(), file.name), inTarget);
        moves.Move(JoinPath(staging.NewFiles(), file.name), inTarget, inTarget);
    }
    TestPause(u"commit");
    StopIfInterrupted();
}

enum class UndoEnd { done, failed, outOfTime, untrusted };

struct UndoResult {
    UndoEnd end;
    CString problem;  // why an untrusted journal was left alone
};

enum class Kind { missing, file, other };

// What is at a path: nothing, a plain file reached by that very path, or anything else (a folder, a link, a
// file that cannot be looked at).
Kind KindOf(const CString& path)
{
    if (Attributes(AfxLongPath(path)) == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? Kind::missing : Kind::other;
    }
    HANDLE file = OpenOwnFile(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
    if (file == INVALID_HANDLE_VALUE)
        return Kind::other;
    CloseHandle(file);
    return Kind::file;
}

bool SameIdentity(const std::optional<FileIdentity>& a, const FileIdentity& b)
{
    return a && a->size == b.size && a->sha256 == b.sha256;
}

// Why undoing the file would move anything the switch did not: every file must be as the switch or an undo
// leaves it. Empty when the undo may go ahead.
CString UndoProblem(const CStagingFolder& staging, const SwitchPlan::File& file)
{
    const CString inTarget = JoinPath(staging.Target().Root(), file.name);
    const Kind staged = KindOf(JoinPath(staging.NewFiles(), file.name));
    const Kind kept = KindOf(JoinPath(staging.OldFiles(), file.name));
    const Kind target = KindOf(inTarget);
    const CString quoted = u"\"" + file.name + u"\"";
    if (staged == Kind::other || kept == Kind::other)
        return u"what the staging folder holds for " + quoted + u" is not a file it made";
    if (kept == Kind::file && file.old.IsEmpty())
        return u"the staging folder holds an old file for " + quoted + u", which replaced none";
    if (staged == Kind::missing) {
        // The new file was moved in: it leaves only while it is the one the publish wrote.
        if (!file.wrote)
            return quoted + u" in the folder may not be the file the publish wrote (the journal does not say what it wrote)";
        if (target != Kind::file || !SameIdentity(IdentityOfFile(inTarget), *file.wrote))
            return quoted + u" in the folder is not the file the publish wrote";
        if (!file.old.IsEmpty() && kept == Kind::missing)
            return u"the staging folder does not hold the old file of " + quoted;
    } else if (kept == Kind::file && target != Kind::missing) {
        // The old file goes back only into an empty place.
        return quoted + u" in the folder is not the publish's, and the old one would replace it";
    }
    return CString();
}

UndoResult Undo(const CStagingFolder& staging, const SwitchPlan& plan)
{
    const CFolderBounds& bounds = staging.Target();
    const CString& target = bounds.Root();
    for (const SwitchPlan::File& file : plan.files) {
        const CString problem = UndoProblem(staging, file);
        if (!problem.IsEmpty())
            return { UndoEnd::untrusted, problem };
    }
    bool all = true;
    int step = 0;
    for (auto file = plan.files.rbegin(); file != plan.files.rend(); ++file) {
        CString point;
        point.Format(u"undo %d", ++step);
        TestPause(point);
        // Every step leaves the journal true, so a later command can go on where this one stopped.
        if (UndoTimeIsUp())
            return { UndoEnd::outOfTime, CString() };
        const CString staged = JoinPath(staging.NewFiles(), file->name);
        const CString inTarget = JoinPath(target, file->name);
        const CString kept = JoinPath(staging.OldFiles(), file->name);
        // A staged file that is gone was moved in: it goes back first, then the old one returns.
        if (!Exists(AfxLongPath(staged)) && Exists(AfxLongPath(inTarget)) && !bounds.Rename(inTarget, staged)) {
            all = false;
            continue;
        }
        if (!file->old.IsEmpty() && Exists(AfxLongPath(kept)) && !bounds.Rename(kept, JoinPath(target, file->old)))
            all = false;
    }
    // Only folders the switch made: the staging folder holds the same folders for its new files.
    for (auto folder = plan.folders.rbegin(); folder != plan.folders.rend(); ++folder) {
        if (IsFolder(AfxLongPath(JoinPath(staging.NewFiles(), *folder))))
            bounds.RemoveFolder(JoinPath(target, *folder));
    }
    // The journal goes only once nothing in the staging folder is needed any more.
    if (!all || !bounds.Delete(staging.Journal()))
        return { UndoEnd::failed, CString() };
    staging.Remove();
    return { UndoEnd::done, CString() };
}

} // namespace

SwitchPlan PlanSwitch(const CFolderBounds& bounds, const std::vector<CString>& names)
{
    const CString& target = bounds.Root();
    SwitchPlan plan;
    CFolderListing listing;
    std::vector<CString> links;
    const auto noteLink = [&](const CString& path) {
        if (bounds.ThroughLink(path) && std::find(links.begin(), links.end(), path) == links.end())
            links.push_back(path);
    };
    for (const CString& name : names) {
        const int firstSlash = name.Find(u'\\');
        if (IsStagingName(firstSlash < 0 ? name : name.Left(firstSlash)))
            Fail(u"%s: a published file cannot be named so: the name is the publish's own", JoinPath(target, name));
        // Down the folders of the name: an existing one is used as the target spells it.
        CString folder = target;
        CString spelled;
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
            if (folderExists)
                noteLink(folder);
            else
                AddFolder(plan.folders, name.Left(slash));
            start = slash + 1;
        }
        const CString leaf = name.Mid(start);
        const std::optional<Entry> entry = folderExists ? OnlyEntry(listing, folder, leaf) : std::nullopt;
        if (entry && entry->folder)
            Fail(u"%s: a folder stands where a published file belongs", JoinPath(folder, entry->name));
        if (entry)
            noteLink(JoinPath(folder, entry->name));
        plan.files.push_back({ name, entry ? (spelled.IsEmpty() ? entry->name : JoinPath(spelled, entry->name)) : CString(), std::nullopt });
    }
    if (!links.empty()) {
        CString message = target + u": not published: where published files belong, it holds links to files or "
                                   u"folders elsewhere, which publishing would move or replace: ";
        for (size_t i = 0; i < links.size(); ++i)
            message += (i ? u", " : u"") + links[i].Mid(target.GetLength() + 1);
        throw HostError { message + u" (remove the links, or publish into another folder)" };
    }
    return plan;
}

void RunSwitch(const CStagingFolder& staging, const SwitchPlan& plan)
{
    for (const SwitchPlan::File& file : plan.files) {
        const CString folder = FolderPart(file.name);
        if (!folder.IsEmpty() && !CreateFolders(staging.OldFiles(), folder))
            Fail(u"%s: cannot prepare a folder: %s", JoinPath(staging.OldFiles(), folder), AfxSystemErrorText(GetLastError()));
    }
    // The journal says what each new file holds, so that an undo takes out of the target only those.
    SwitchPlan written = plan;
    for (SwitchPlan::File& file : written.files) {
        const CString staged = JoinPath(staging.NewFiles(), file.name);
        file.wrote = IdentityOfFile(staged);
        if (!file.wrote)
            Fail(u"%s: cannot read the staged file back: %s", staged, AfxSystemErrorText(GetLastError()));
    }
    const std::string journal = JournalText(written);
    if (journal.size() > kMaxJournalBytes)
        throw HostError { staging.Target().Root() + u": not published: too many files to publish at once" };
    WriteFileBytes(staging.Journal(), journal.data(), journal.size(), u"publish journal");
    try {
        MoveFiles(staging, written);
        if (!staging.Target().Delete(staging.Journal()))
            Fail(u"%s: cannot remove the publish journal: %s", staging.Journal(), AfxSystemErrorText(GetLastError()));
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        const UndoEnd end = Undo(staging, written).end;
        if (end != UndoEnd::done) {
            CString message;
            try {
                std::rethrow_exception(failure);
            } catch (const HostError& e) {
                message = e.message + u"; ";
            } catch (...) {
            }
            if (end == UndoEnd::outOfTime)
                message += u"the console closed before the publish was undone: ";
            else
                message += u"not every old file could be put back: ";
            message += u"the old files are kept in " + staging.Path()
                + u", and the next publish into the folder puts them back";
            throw HostError { message };
        }
        std::rethrow_exception(failure);
    }
    TestPause(u"cleanup");
    // Published all the same; what stays is named, and the next publish into the folder removes it.
    if (!staging.Remove()) {
        CString message;
        message.Format(u"%s: published, but the staging folder %s could not be removed yet: %s; the next publish "
                       u"into the folder removes it",
            staging.Target().Root(), staging.Path(), AfxSystemErrorText(GetLastError()));
        WriteError(message);
    }
}

SwitchRecovery UndoSwitch(const CStagingFolder& staging)
{
    if (!Exists(AfxLongPath(staging.Journal()))) {
        staging.Remove();
        return { SwitchRecovery::nothingToUndo, CString() };
    }
    const JournalReading journal = ReadJournal(staging.Journal());
    if (!journal.plan)
        return { SwitchRecovery::untrusted, journal.problem };
    const UndoResult undo = Undo(staging, *journal.plan);
    switch (undo.end) {
    case UndoEnd::done:
        return { SwitchRecovery::undone, CString() };
    case UndoEnd::outOfTime:
        return { SwitchRecovery::outOfTime, CString() };
    case UndoEnd::untrusted:
        return { SwitchRecovery::untrusted, undo.problem };
    case UndoEnd::failed:
        break;
    }
    return { SwitchRecovery::stuck, CString() };
}
