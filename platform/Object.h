// CObject with run-time class information and registration of serializable classes.
#pragma once

#include "Export.h"
#include "Types.h"

class CArchive;
class CObject;

// One static object describes a class. The base pointers form the chain for kind tests, while
// m_pNextClass threads the separate list used to look classes up by name.
struct PLATFORM_API CRuntimeClass {
    const char* m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema; // 0xFFFF for classes that are not serializable
    // Null for a class that cannot be created by name; CreateObject then returns null.
    CObject* (*m_pfnCreateObject)();
    // Null in CObject's own entry, which ends the walk in IsDerivedFrom.
    CRuntimeClass* m_pBaseClass;
    // Written by AFX_CLASSINIT when the class is registered. A class can be in one list at a time,
    // since it has just this one link.
    CRuntimeClass* m_pNextClass { nullptr };

    CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
    bool IsDerivedFrom(const CRuntimeClass* base) const;
    // Searches the application's classes and those of every loaded extension module.
    static CRuntimeClass* FromName(const char* className);
};

// Registers a class at static initialisation, as the class library's class-init objects do.
struct PLATFORM_API AFX_CLASSINIT {
    // Pushes the class at the front of the new classes, so the list runs from the last registered
    // to the first.
    explicit AFX_CLASSINIT(CRuntimeClass* newClass);
};

class PLATFORM_API CObject {
public:
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() = default;
    virtual void Serialize(CArchive& ar);
    virtual void AssertValid() const { }
    virtual void Dump() const { }

    // Goes through the virtual GetRuntimeClass, so it judges the object's actual class, provided
    // that class overrides it through the macros.
    bool IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }
    bool IsSerializable() const { return GetRuntimeClass()->m_wSchema != 0xFFFF; }

    static CRuntimeClass classCObject;

protected:
    // Protected, so that outside code can neither create a bare CObject nor copy one object onto
    // another through the base.
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

// Pastes the name onto "class", so it takes a plain class name without a namespace or class
// qualifier.
#define RUNTIME_CLASS(name) (&name::class##name)

// Leaves the access at public: members that follow need their own access specifier.
#define DECLARE_DYNAMIC(name)                                                                                          \
public:                                                                                                                \
    static CRuntimeClass class##name;                                                                                  \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_SERIAL(name)                                                                                           \
    DECLARE_DYNAMIC(name)                                                                                              \
    static CObject* CreateObject();

// Creatable by name at run time, without being serializable.
#define DECLARE_DYNCREATE(name)                                                                                        \
    DECLARE_DYNAMIC(name)                                                                                              \
    static CObject* CreateObject();

#define IMPLEMENT_DYNAMIC(name, base)                                                                                  \
    CRuntimeClass name::class##name = { #name, sizeof(name), 0xFFFF, nullptr, RUNTIME_CLASS(base) };                   \
    CRuntimeClass* name::GetRuntimeClass() const { return RUNTIME_CLASS(name); }

// Creation uses new without arguments, so the class needs a default constructor and the caller
// owns the result. The class object stands before the _init_ object, which registers it, so that
// it is initialised first.
#define IMPLEMENT_SERIAL(name, base, schema)                                                                           \
    CObject* name::CreateObject() { return new name; }                                                                 \
    CRuntimeClass name::class##name = { #name, sizeof(name), schema, name::CreateObject, RUNTIME_CLASS(base) };        \
    CRuntimeClass* name::GetRuntimeClass() const { return RUNTIME_CLASS(name); }                                       \
    static const AFX_CLASSINIT _init_##name(RUNTIME_CLASS(name));

// Keeps the schema at 0xFFFF, so IsSerializable is false although CreateObject works.
#define IMPLEMENT_DYNCREATE(name, base)                                                                                \
    CObject* name::CreateObject() { return new name; }                                                                 \
    CRuntimeClass name::class##name = { #name, sizeof(name), 0xFFFF, name::CreateObject, RUNTIME_CLASS(base) };        \
    CRuntimeClass* name::GetRuntimeClass() const { return RUNTIME_CLASS(name); }

// Class lists, kept by the library so that an extension module's classes can be handed to it.
PLATFORM_API CRuntimeClass* AfxTakeNewClasses();
PLATFORM_API void AfxAddClassList(CRuntimeClass* first);
// Takes the same head that was given to AfxAddClassList; a pointer that heads no shared list
// changes nothing.
PLATFORM_API void AfxRemoveClassList(CRuntimeClass* first);
