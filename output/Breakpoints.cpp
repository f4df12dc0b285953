#include "extension/CorvaneExtension.h"

void CCorvaneExtension::StoreBreakpointData()
{
    CString key;
    CString value;
    key.Format(u"%d", m_nCurrentBreakpoint);
    value.Format(u"%d", m_nFontSize);
    m_BreakpointData.SetAt(key, value);
}

// Not built yet: the per-breakpoint style sheet arrives with the page-publishing work.
void CCorvaneExtension::LoadBreakpointData(int breakpoint, int) { m_nCurrentBreakpoint = breakpoint; }
CString CCorvaneExtension::GetBreakPointCSS(int, int, int, int) { return CString(); }
