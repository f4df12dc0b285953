/*
 * Answers what class an object is and finds classes by name. Registration objects push their
 * classes onto one linked list of new classes during static initialisation; AfxTakeNewClasses
 * detaches that list, and AfxAddClassList files its head among the shared lists. FromName searches
 * both places. The lists hold plain pointers and own nothing.
 */
#include "Object.h"

#include <cstring>
#include <vector>

CRuntimeClass CObject::classCObject = { "CObject", sizeof(CObject), 0xFFFF, nullptr, nullptr };

CRuntimeClass* CObject::GetRuntimeClass() const { return RUNTIME_CLASS(CObject); }

void CObject::Serialize(CArchive&) { }

namespace {

// Classes registered since the last module took them: those of the module being loaded.
CRuntimeClass*& NewClasses()
{
    static CRuntimeClass* first = nullptr;
    return first;
}

std::vector<CRuntimeClass*>& SharedLists()
{
    // Built on first use, so it does not depend on the order of static initialisation.
    static std::vector<CRuntimeClass*> lists;
    return lists;
}

} // namespace

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    // The walk starts at this class itself, so a class counts as derived from itself. Classes are
    // compared by address, not by name.
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass) {
        if (c == base)
            return true;
    }
    return false;
}

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* newClass)
{
    newClass->m_pNextClass = NewClasses();
    NewClasses() = newClass;
}

CRuntimeClass* AfxTakeNewClasses()
{
    // After this the detached chain is reachable by name again only once its head is passed to
    // AfxAddClassList.
    CRuntimeClass* first = NewClasses();
    NewClasses() = nullptr;
    return first;
}

void AfxAddClassList(CRuntimeClass* first)
{
    if (first)
        SharedLists().push_back(first);
}

void AfxRemoveClassList(CRuntimeClass* first)
{
    auto& lists = SharedLists();
    for (auto it = lists.begin(); it != lists.end(); ++it) {
        if (*it == first) {
            lists.erase(it);
            return;
        }
    }
}

CRuntimeClass* CRuntimeClass::FromName(const char* className)
{
    auto search = [className](CRuntimeClass* c) -> CRuntimeClass* {
        for (; c; c = c->m_pNextClass) {
            if (std::strcmp(c->m_lpszClassName, className) == 0)
                return c;
        }
        return nullptr;
    };
    // Classes not yet taken come first, then the lists in the order they were added; the first
    // match wins when a name occurs twice.
    if (CRuntimeClass* found = search(NewClasses()))
        return found;
    for (CRuntimeClass* list : SharedLists()) {
        if (CRuntimeClass* found = search(list))
            return found;
    }
    return nullptr;
}
