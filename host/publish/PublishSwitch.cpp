#include "host/publish/PublishSwitch.h"

#include "host/files/FileBytes.h"
#include "host/files/FileNames.h"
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

std::string JournalText(const SwitchPlan& plan)
{
    nlohmann::json journal { { "journal", 1 }, { "folders", nlohmann::json::array() }, { "files", nlohmann::json::array() } };
    for (const CString& folder : plan.folders)
        journal["folders"].push_back(Utf8(folder));
    for (const SwitchPlan::File& file : plan.files)
        journal["files"].push_back({ { "name", Utf8(file.name) }, { "old", Utf8(file.old) } });
    return journal.dump(1);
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
    SwitchPlan plan;
    try {
        const nlohmann::json journal = nlohmann::json::parse(ReadFileBytes(path, u"publish journal"));
        if (journal.at("journal") != 1)
            return { std::nullopt, u"it is not a journal this program can read" };
        for (const auto& folder : journal.at("folders"))
            plan.folders.push_back(Utf8ToUtf16(folder.get<std::string>()));
        for (const auto& file : journal.at("files"))
            plan.files.push_back({ Utf8ToUtf16(file.at("name").get<std::string>()),
                Utf8ToUtf16(file.at("old").get<std::string>()) });
    } catch (const HostError& e) {
        return { std::nullopt, e.message };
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

enum class UndoEnd { done, failed, outOfTime };

UndoEnd Undo(const CStagingFolder& staging, const SwitchPlan& plan)
{
    const CFolderBounds& bounds = staging.Target();
    const CString& target = bounds.Root();
    bool all = true;
    int step = 0;
    for (auto file = plan.files.rbegin(); file != plan.files.rend(); ++file) {
        CString point;
        point.Format(u"undo %d", ++step);
        TestPause(point);
        // Every step leaves the journal true, so a later command can go on where this one stopped.
        if (UndoTimeIsUp())
            return UndoEnd::outOfTime;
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
    for (auto folder = plan.folders.rbegin(); folder != plan.folders.rend(); ++folder)
        bounds.RemoveFolder(JoinPath(target, *folder));
    // The journal goes only once nothing in the staging folder is needed any more.
    if (!all || !bounds.Delete(staging.Journal()))
        return UndoEnd::failed;
    staging.Remove();
    return UndoEnd::done;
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
        plan.files.push_back({ name, entry ? (spelled.IsEmpty() ? entry->name : JoinPath(spelled, entry->name)) : CString() });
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
    const std::string journal = JournalText(plan);
    WriteFileBytes(staging.Journal(), journal.data(), journal.size(), u"publish journal");
    try {
        MoveFiles(staging, plan);
        if (!staging.Target().Delete(staging.Journal()))
            Fail(u"%s: cannot remove the publish journal: %s", staging.Journal(), AfxSystemErrorText(GetLastError()));
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        const UndoEnd end = Undo(staging, plan);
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
    switch (Undo(staging, *journal.plan)) {
    case UndoEnd::done:
        return { SwitchRecovery::undone, CString() };
    case UndoEnd::outOfTime:
        return { SwitchRecovery::outOfTime, CString() };
    case UndoEnd::failed:
        break;
    }
    return { SwitchRecovery::stuck, CString() };
}
