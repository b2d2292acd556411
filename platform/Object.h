#pragma once

#include "platform/Afx.h"

namespace platform {

class CObject;

// Diagnostic output of Dump; this build writes nowhere.
class CDumpContext {};

// The run-time class record: the class's name, its base's record and, for a
// dynamically creatable class, the function that creates an object.
struct CRuntimeClass {
    const char* m_lpszClassName;
    CObject* (*m_pfnCreateObject)();
    const CRuntimeClass* m_pBaseClass;

    // A new object of the class, or nullptr when it is not creatable.
    CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
    bool IsDerivedFrom(const CRuntimeClass* base) const;
};

class CObject {
public:
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const;
    virtual void AssertValid() const {}
    virtual void Dump(CDumpContext&) const {}

    bool IsKindOf(const CRuntimeClass* rc) const { return GetRuntimeClass()->IsDerivedFrom(rc); }

    static const CRuntimeClass classCObject;
    static const CRuntimeClass* ThisClass() { return &classCObject; }
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

// A class record without a creation function.
#define DECLARE_DYNAMIC(class_name)                                                    \
public:                                                                                \
    static const ::platform::CRuntimeClass class##class_name;                          \
    static const ::platform::CRuntimeClass* ThisClass() { return &class##class_name; } \
    const ::platform::CRuntimeClass* GetRuntimeClass() const override;

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                                \
    const ::platform::CRuntimeClass class_name::class##class_name = {#class_name, nullptr,            \
                                                                     RUNTIME_CLASS(base_class_name)}; \
    const ::platform::CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

// A class record whose creation function default-constructs the class, so a
// document template can create objects by class.
#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name)       \
    static ::platform::CObject* CreateObject();

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                                     \
    ::platform::CObject* class_name::CreateObject() { return new class_name; }                               \
    const ::platform::CRuntimeClass class_name::class##class_name = {#class_name, &class_name::CreateObject, \
                                                                     RUNTIME_CLASS(base_class_name)};        \
    const ::platform::CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

}  // namespace platform
