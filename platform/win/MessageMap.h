// Message maps: static tables that route window messages, commands and notifications to member handlers.
//
// A class declares DECLARE_MESSAGE_MAP() and defines its table with BEGIN_MESSAGE_MAP(theClass, baseClass),
// entries, END_MESSAGE_MAP(). Entries name handlers without their class (ON_BN_CLICKED(IDOK, OnOK)); the
// handler's type is checked against the entry's signature at compile time. A message without an entry in a
// class's table is looked up in its base class's table, then gets the window's default processing.
#pragma once

#include "platform/Export.h"
#include "platform/Types.h"

#include <commctrl.h>

class CWnd;

// A notification reflected back to the control that sent it arrives as this plus the original message.
constexpr UINT WM_REFLECT_BASE = 0xBC00;

// How a handler is called: the arguments it takes from wParam and lParam and what it returns.
enum AfxSig : UINT {
    AfxSig_end = 0,
    AfxSig_vv, // void ()
    AfxSig_bv, // BOOL ()                                  result is the BOOL
    AfxSig_lwl, // LRESULT (WPARAM, LPARAM)                ON_MESSAGE
    AfxSig_vNMHDR, // void (NMHDR*, LRESULT*)              ON_NOTIFY, ON_NOTIFY_REFLECT
    AfxSig_vwii, // void (UINT, int, int)                  WM_SIZE
    AfxSig_vMINMAX, // void (MINMAXINFO*)                  WM_GETMINMAXINFO
    AfxSig_bDC, // BOOL (CDC*)                             WM_ERASEBKGND
    AfxSig_vwp, // void (UINT, CPoint)                     mouse buttons and moves
    AfxSig_vwww, // void (UINT, UINT, UINT)                WM_KEYDOWN, WM_KEYUP, WM_CHAR
    AfxSig_vtimer, // void (UINT_PTR)                      WM_TIMER
    AfxSig_vbd, // void (BOOL, DWORD)                      WM_ACTIVATEAPP
    AfxSig_vW, // void (CWnd*) from wParam                 WM_SETFOCUS, WM_KILLFOCUS, WM_PALETTECHANGED
    AfxSig_vWl, // void (CWnd*) from lParam                WM_CAPTURECHANGED
    AfxSig_iCREATE, // int (LPCREATESTRUCT)                WM_CREATE
    AfxSig_bHELP, // BOOL (HELPINFO*)                      WM_HELP
    AfxSig_vDRAW, // void (int, LPDRAWITEMSTRUCT)          WM_DRAWITEM
    AfxSig_vMEASURE, // void (int, LPMEASUREITEMSTRUCT)    WM_MEASUREITEM
    AfxSig_vrange, // void (UINT) the command's ID         ON_COMMAND_RANGE
    AfxSig_vwWb, // void (UINT, CWnd*, BOOL)               WM_ACTIVATE
};

using AFX_PMSG = void (CWnd::*)();

struct AFX_MSGMAP_ENTRY {
    UINT nMessage; // window message, WM_COMMAND, WM_NOTIFY, or WM_REFLECT_BASE plus one of them
    UINT nCode; // control notification code for commands and notifications, else 0
    UINT nID; // first and last control ID for commands and notifications, else 0
    UINT nLastID;
    AfxSig nSig;
    AFX_PMSG pfn;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Finds the entry for a message in a class's table or its bases' tables; null when there is none.
// For WM_COMMAND and WM_NOTIFY (also reflected) the code and control ID must match too.
PLATFORM_API const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id);

// Stores a handler of any class derived from CWnd; the signature is checked by the static_cast.
#define AFX_MSG_CAST(type, fn) reinterpret_cast<AFX_PMSG>(static_cast<type>(fn))

#define DECLARE_MESSAGE_MAP()                                                                                          \
protected:                                                                                                             \
    static const AFX_MSGMAP* GetThisMessageMap();                                                                      \
    const AFX_MSGMAP* GetMessageMap() const override;

// Handlers are stored type-erased; each entry's macro has checked its type already.
#define AFX_MAP_WARNINGS_OFF                                                                                           \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wcast-function-type\"")
#define AFX_MAP_WARNINGS_ON _Pragma("GCC diagnostic pop")

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                                         \
    AFX_MAP_WARNINGS_OFF                                                                                               \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }                                  \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                                                    \
    {                                                                                                                  \
        using ThisClass = theClass;                                                                                    \
        using TheBaseClass = baseClass;                                                                                \
        static const AFX_MSGMAP_ENTRY entries[] = {

#define END_MESSAGE_MAP()                                                                                              \
    { 0, 0, 0, 0, AfxSig_end, nullptr }                                                                                \
    }                                                                                                                  \
    ;                                                                                                                  \
    static const AFX_MSGMAP map = { &TheBaseClass::GetThisMessageMap, entries };                                       \
    return &map;                                                                                                       \
    }                                                                                                                  \
    AFX_MAP_WARNINGS_ON

// Commands and control notifications (WM_COMMAND).
#define ON_CONTROL(code, id, fn)                                                                                       \
    { WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id), AfxSig_vv,                   \
        AFX_MSG_CAST(void (CWnd::*)(), &ThisClass::fn) },
#define ON_COMMAND(id, fn) ON_CONTROL(0, id, fn)
// Commands first..last (both included) to one handler, which is given the command's ID.
#define ON_COMMAND_RANGE(first, last, fn)                                                                              \
    { WM_COMMAND, 0, static_cast<UINT>(first), static_cast<UINT>(last), AfxSig_vrange,                               \
        AFX_MSG_CAST(void (CWnd::*)(UINT), &ThisClass::fn) },
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_BN_DOUBLECLICKED(id, fn) ON_CONTROL(BN_DOUBLECLICKED, id, fn)
#define ON_CBN_SELCHANGE(id, fn) ON_CONTROL(CBN_SELCHANGE, id, fn)
#define ON_CBN_DROPDOWN(id, fn) ON_CONTROL(CBN_DROPDOWN, id, fn)
#define ON_CBN_CLOSEUP(id, fn) ON_CONTROL(CBN_CLOSEUP, id, fn)
#define ON_CBN_EDITCHANGE(id, fn) ON_CONTROL(CBN_EDITCHANGE, id, fn)
#define ON_CBN_KILLFOCUS(id, fn) ON_CONTROL(CBN_KILLFOCUS, id, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
#define ON_EN_KILLFOCUS(id, fn) ON_CONTROL(EN_KILLFOCUS, id, fn)

// WM_NOTIFY from a child, by notification code and the child's ID.
#define ON_NOTIFY(code, id, fn)                                                                                        \
    { WM_NOTIFY, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id), AfxSig_vNMHDR,                \
        AFX_MSG_CAST(void (CWnd::*)(NMHDR*, LRESULT*), &ThisClass::fn) },

// Notifications the control sent to its parent, handled by the control itself.
#define ON_NOTIFY_REFLECT(code, fn)                                                                                    \
    { WM_REFLECT_BASE + WM_NOTIFY, static_cast<UINT>(code), 0, 0, AfxSig_vNMHDR,                                     \
        AFX_MSG_CAST(void (CWnd::*)(NMHDR*, LRESULT*), &ThisClass::fn) },
#define ON_CONTROL_REFLECT(code, fn)                                                                                   \
    { WM_REFLECT_BASE + WM_COMMAND, static_cast<UINT>(code), 0, 0, AfxSig_vv,                                        \
        AFX_MSG_CAST(void (CWnd::*)(), &ThisClass::fn) },

// Any message, user-defined ones included: LRESULT Handler(WPARAM, LPARAM).
#define ON_MESSAGE(message, fn)                                                                                        \
    { static_cast<UINT>(message), 0, 0, 0, AfxSig_lwl, AFX_MSG_CAST(LRESULT (CWnd::*)(WPARAM, LPARAM), &ThisClass::fn) },

// Window messages with their usual handler; a new one is one line here (and a signature kind if none fits).
#define AFX_WM_ENTRY(message, sig, type, fn) { message, 0, 0, 0, sig, AFX_MSG_CAST(type, &ThisClass::fn) },
#define ON_WM_CREATE() AFX_WM_ENTRY(WM_CREATE, AfxSig_iCREATE, int (CWnd::*)(LPCREATESTRUCT), OnCreate)
#define ON_WM_DESTROY() AFX_WM_ENTRY(WM_DESTROY, AfxSig_vv, void (CWnd::*)(), OnDestroy)
#define ON_WM_NCDESTROY() AFX_WM_ENTRY(WM_NCDESTROY, AfxSig_vv, void (CWnd::*)(), OnNcDestroy)
#define ON_WM_CLOSE() AFX_WM_ENTRY(WM_CLOSE, AfxSig_vv, void (CWnd::*)(), OnClose)
#define ON_WM_PAINT() AFX_WM_ENTRY(WM_PAINT, AfxSig_vv, void (CWnd::*)(), OnPaint)
#define ON_WM_ERASEBKGND() AFX_WM_ENTRY(WM_ERASEBKGND, AfxSig_bDC, BOOL (CWnd::*)(CDC*), OnEraseBkgnd)
#define ON_WM_SIZE() AFX_WM_ENTRY(WM_SIZE, AfxSig_vwii, void (CWnd::*)(UINT, int, int), OnSize)
#define ON_WM_GETMINMAXINFO() AFX_WM_ENTRY(WM_GETMINMAXINFO, AfxSig_vMINMAX, void (CWnd::*)(MINMAXINFO*), OnGetMinMaxInfo)
#define ON_WM_MOUSEMOVE() AFX_WM_ENTRY(WM_MOUSEMOVE, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnMouseMove)
#define ON_WM_LBUTTONDOWN() AFX_WM_ENTRY(WM_LBUTTONDOWN, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_WM_ENTRY(WM_LBUTTONUP, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_WM_ENTRY(WM_LBUTTONDBLCLK, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnLButtonDblClk)
#define ON_WM_KEYDOWN() AFX_WM_ENTRY(WM_KEYDOWN, AfxSig_vwww, void (CWnd::*)(UINT, UINT, UINT), OnKeyDown)
#define ON_WM_KEYUP() AFX_WM_ENTRY(WM_KEYUP, AfxSig_vwww, void (CWnd::*)(UINT, UINT, UINT), OnKeyUp)
#define ON_WM_CHAR() AFX_WM_ENTRY(WM_CHAR, AfxSig_vwww, void (CWnd::*)(UINT, UINT, UINT), OnChar)
#define ON_WM_TIMER() AFX_WM_ENTRY(WM_TIMER, AfxSig_vtimer, void (CWnd::*)(UINT_PTR), OnTimer)
#define ON_WM_ACTIVATE() AFX_WM_ENTRY(WM_ACTIVATE, AfxSig_vwWb, void (CWnd::*)(UINT, CWnd*, BOOL), OnActivate)
#define ON_WM_ACTIVATEAPP() AFX_WM_ENTRY(WM_ACTIVATEAPP, AfxSig_vbd, void (CWnd::*)(BOOL, DWORD), OnActivateApp)
#define ON_WM_SETFOCUS() AFX_WM_ENTRY(WM_SETFOCUS, AfxSig_vW, void (CWnd::*)(CWnd*), OnSetFocus)
#define ON_WM_KILLFOCUS() AFX_WM_ENTRY(WM_KILLFOCUS, AfxSig_vW, void (CWnd::*)(CWnd*), OnKillFocus)
#define ON_WM_CAPTURECHANGED() AFX_WM_ENTRY(WM_CAPTURECHANGED, AfxSig_vWl, void (CWnd::*)(CWnd*), OnCaptureChanged)
#define ON_WM_PALETTECHANGED() AFX_WM_ENTRY(WM_PALETTECHANGED, AfxSig_vW, void (CWnd::*)(CWnd*), OnPaletteChanged)
#define ON_WM_QUERYNEWPALETTE() AFX_WM_ENTRY(WM_QUERYNEWPALETTE, AfxSig_bv, BOOL (CWnd::*)(), OnQueryNewPalette)
#define ON_WM_HELPINFO() AFX_WM_ENTRY(WM_HELP, AfxSig_bHELP, BOOL (CWnd::*)(HELPINFO*), OnHelpInfo)
#define ON_WM_DRAWITEM() AFX_WM_ENTRY(WM_DRAWITEM, AfxSig_vDRAW, void (CWnd::*)(int, LPDRAWITEMSTRUCT), OnDrawItem)
#define ON_WM_MEASUREITEM()                                                                                            \
    AFX_WM_ENTRY(WM_MEASUREITEM, AfxSig_vMEASURE, void (CWnd::*)(int, LPMEASUREITEMSTRUCT), OnMeasureItem)
