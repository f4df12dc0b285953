// The end of the session (sign-out, restart, an update's restart, a closing console) answered as the close box
// is: with unsaved changes the editor keeps them in a recovery copy beside the record at once, blocks the end
// with a reason that Windows shows, and asks; whatever ends it first, the changes are on disk. The next edit
// of the record offers the copy.
#include "host/editor/EditorWindow.h"

#include "host/common/HostError.h"
#include "host/editor/EditorBreakpoints.h"
#include "host/editor/RecoveryCopy.h"
#include "host/files/RecordFile.h"
#include "host/files/WindowsPath.h"

LRESULT CEditorWindow::OnQueryEndSession(WPARAM, LPARAM)
{
    if (!m_document.IsModified())
        return TRUE;
    KeepChanges();
    // Windows asks every program before any ends, and shows the reason of those that refuse; a question asked
    // inside this message would sit behind that screen, so it is asked once the message is answered.
    CString reason;
    reason.Format(u"The menu in %s has changes that are not saved.", m_document.Name());
    ::ShutdownBlockReasonCreate(m_hWnd, Wide(reason));
    if (!m_bAskingAtSessionEnd) {
        m_bAskingAtSessionEnd = true;
        PostMessage(kAskAtSessionEndMessage);
    }
    return FALSE;
}

LRESULT CEditorWindow::OnEndSession(WPARAM ending, LPARAM)
{
    // The session ends after all (the user chose to end it anyway): the process ends when this returns.
    if (ending && m_document.IsModified())
        KeepChanges();
    // No window is destroyed then, so the preview's folder goes here.
    if (ending)
        RemovePreview();
    return 0;
}

LRESULT CEditorWindow::OnSessionEnding(WPARAM, LPARAM)
{
    if (m_document.IsModified())
        KeepChanges();
    return 0;
}

LRESULT CEditorWindow::OnAskAtSessionEnd(WPARAM, LPARAM)
{
    // A dialog of the editor or of the module is open over the window (it is disabled then): closing would
    // pull the window from under it. The copy is kept; the next end of the session asks again.
    if (!IsWindowEnabled()) {
        m_bAskingAtSessionEnd = false;
        ::ShutdownBlockReasonDestroy(m_hWnd);
        return 0;
    }
    const bool close = SaveChangesBefore(u"the session ends");
    m_bAskingAtSessionEnd = false;
    ::ShutdownBlockReasonDestroy(m_hWnd);
    // Saved or given up: the editor closes, as its close box would, and the user can end the session again.
    if (close)
        DestroyWindow();
    return 0;
}

void CEditorWindow::KeepChanges()
{
    try {
        KeepRecoveryCopy(m_document.Path(), RecordBytes(m_document.Object()));
    } catch (const HostError&) {
        // A folder that takes no file: the changes are as much at risk as without a copy, and the question
        // that follows still offers to save them elsewhere.
    }
}

LRESULT CEditorWindow::OnOfferRecovery(WPARAM, LPARAM)
{
    std::optional<std::vector<BYTE>> kept;
    try {
        kept = ReadRecoveryCopy(m_document.Path());
    } catch (const HostError& e) {
        ShowError(u"The unsaved changes kept when the editor last ended cannot be read.", e.message);
        return 0;
    }
    if (!kept)
        return 0;
    // The changes were saved after all (another editor, a later session): nothing is lost.
    if (*kept == RecordBytes(m_document.Object())) {
        ForgetRecoveryCopy(m_document.Path());
        return 0;
    }
    CString question;
    question.Format(u"The menu in %s had changes that were not saved when the editor last ended; they were kept in "
                    u"%s.\n\nShow them? Yes shows them as unsaved changes; No discards them.",
        m_document.Path(), RecoveryCopyPath(m_document.Path()));
    if (Ask(question, MB_YESNO | MB_ICONQUESTION) != IDYES) {
        ForgetRecoveryCopy(m_document.Path());
        return 0;
    }
    EditorState before = State();
    try {
        // The copy does not say which breakpoint was shown: the first, from the one shown now, that leaves the
        // record as kept (showing another would load that one's font size over the kept one).
        for (int i = 0; i < kEditorBreakpointCount; ++i) {
            Restore({ *kept, (before.breakpoint + i) % kEditorBreakpointCount });
            if (RecordBytes(m_document.Object()) == *kept)
                break;
        }
    } catch (const HostError& e) {
        ShowError(u"The unsaved changes kept when the editor last ended cannot be shown.", e.message);
        return 0;
    }
    // One step, so that Undo shows the record as it was saved.
    m_history.Record(std::move(before));
    ShowStatus(u"Showing the unsaved changes kept when the editor last ended");
    UpdateTitle();
    return 0;
}
