#include "document/ObjectKindRegistry.h"


#include "document/ZelvanObject.h"

#include <algorithm>
#include <cstdio>

CObjectKindRegistry& CObjectKindRegistry::Get()
{
    static CObjectKindRegistry registry;
    return registry;
}

bool CObjectKindRegistry::Register(const CObjectKind& kind)
{
    if (!kind.ClassInfo || !kind.Create || !kind.CreateAt)
        return false;
    if (!kind.ClassInfo->IsKindOf(wxCLASSINFO(CZelvanObject)))
        return false;
    if (kind.ClassName.empty() || kind.ClassName != kind.ClassInfo->GetClassName())
        return false;
    if (kind.ToolID != NoToolID && (kind.ToolID < FirstObjectToolID || kind.ToolID > LastObjectToolID))
        return false;
    if (FindByClassName(kind.ClassName))
        return false;
    if (kind.ToolID != NoToolID && FindByToolID(kind.ToolID))
        return false;
    m_kinds.push_back(std::make_unique<CObjectKind>(kind));
    return true;
}

bool CObjectKindRegistry::Unregister(const wxString& className)
{
    auto it = std::find_if(m_kinds.begin(), m_kinds.end(),
                           [&](const std::unique_ptr<CObjectKind>& kind) { return kind->ClassName == className; });
    if (it == m_kinds.end())
        return false;
    m_kinds.erase(it);
    return true;
}

const CObjectKind* CObjectKindRegistry::FindByClassName(const wxString& className) const
{
    for (const std::unique_ptr<CObjectKind>& kind : m_kinds)
    {
        if (kind->ClassName == className)
            return kind.get();
    }
    return nullptr;
}

const CObjectKind* CObjectKindRegistry::FindByToolID(int toolId) const
{
    if (toolId == NoToolID)
        return nullptr;
    for (const std::unique_ptr<CObjectKind>& kind : m_kinds)
    {
        if (kind->ToolID == toolId)
            return kind.get();
    }
    return nullptr;
}

CZelvanObject* CObjectKindRegistry::CreateObject(const wxString& className) const
{
    const CObjectKind* kind = FindByClassName(className);
    if (!kind)
        return nullptr;
    CZelvanObject* object = kind->Create();
    // The creation function must make the class it was registered for.
    if (object && object->GetClassInfo() != kind->ClassInfo)
    {
        delete object;
        return nullptr;
    }
    return object;
}

CZelvanObject* CObjectKindRegistry::CreateObjectForTool(int toolId, const wxRect& rect) const
{
    const CObjectKind* kind = FindByToolID(toolId);
    if (!kind)
        return nullptr;
    CZelvanObject* object = kind->CreateAt(rect);
    if (object && object->GetClassInfo() != kind->ClassInfo)
    {
        delete object;
        return nullptr;
    }
    return object;
}

std::vector<const CObjectKind*> CObjectKindRegistry::GetKinds() const
{
    std::vector<const CObjectKind*> kinds;
    kinds.reserve(m_kinds.size());
    for (const std::unique_ptr<CObjectKind>& kind : m_kinds)
        kinds.push_back(kind.get());
    return kinds;
}

bool CObjectKindRegistry::IsObjectClassName(const wxString& className) const
{
    return FindByClassName(className) != nullptr;
}

CObjectKindRegistrar::CObjectKindRegistrar(const CObjectKind& kind)
{
    if (!CObjectKindRegistry::Get().Register(kind))
        std::fprintf(stderr, "object kind %s was not registered\n", static_cast<const char*>(kind.ClassName.utf8_str()));
}
