/*
 * Run-time class records: each class's record links to its base's, and IsDerivedFrom walks that
 * chain.
 */
#include "platform/Object.h"

namespace platform {

const CRuntimeClass CObject::classCObject = {"CObject", nullptr, nullptr};

const CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
    // The walk starts at this record, so every class counts as derived from itself.
    for (const CRuntimeClass* rc = this; rc != nullptr; rc = rc->m_pBaseClass) {
        if (rc == base) return true;
    }
    return false;
}

}  // namespace platform
