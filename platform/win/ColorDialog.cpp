#include "ColorDialog.h"

#include "CentreOnOwner.h"

namespace {

// The dialog writes edited custom colours back here, so they carry over to later dialogs until the
// process ends.
COLORREF g_customColors[16] = { RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255) };

} // namespace

CColorDialog::CColorDialog(COLORREF initial, DWORD flags, CWnd* parent)
    : m_pParentWnd(parent)
{
    m_cc.lStructSize = sizeof(m_cc);
    m_cc.rgbResult = initial;
    m_cc.lpCustColors = g_customColors;
    // Without CC_RGBINIT the dialog would ignore the initial colour in rgbResult.
    m_cc.Flags = flags | CC_RGBINIT;
}

INT_PTR CColorDialog::DoModal()
{
    const CTempWndScope session;
    // As the class library has it, a parent given owns the dialog (its top-level window); only without one
    // is it the last active pop-up of the active window.
    m_cc.hwndOwner = m_pParentWnd && m_pParentWnd->m_hWnd ? ::GetAncestor(m_pParentWnd->m_hWnd, GA_ROOT) : AfxGetSafeOwner(nullptr);
    const CCentreOnOwner centre(m_cc.hwndOwner);
    return ::ChooseColorW(&m_cc) ? IDOK : IDCANCEL;
}
