// CGdiObject: owns one GDI object and deletes it when it goes.
#pragma once

#include "platform/Types.h"

class CGdiObject {
public:
    CGdiObject() = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    ~CGdiObject() { DeleteObject(); }

    HGDIOBJ GetSafeHandle() const { return m_hObject; }

    // Takes ownership; a null handle (a failed creation) leaves the object empty.
    BOOL Attach(HGDIOBJ object)
    {
        DeleteObject();
        m_hObject = object;
        return object != nullptr;
    }

    BOOL DeleteObject()
    {
        if (!m_hObject)
            return FALSE;
        const BOOL deleted = ::DeleteObject(m_hObject);
        m_hObject = nullptr;
        return deleted;
    }

    HGDIOBJ m_hObject { nullptr };
};
