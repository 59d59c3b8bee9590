/*
 * Keeps the known object kinds in one process-wide registry and creates objects from it by class
 * name or tool id. Kinds may be registered during static start-up, so Register sets aside a kind
 * whose base classes are not set up yet; lookups first call ResolvePending, which passes such
 * kinds on to Add for checking and storing. WriteObjectList and ReadListedObject rely on the same
 * registry: each listed object is its class name followed by its own record, and the name decides
 * which class is created on reading.
 */
#include "document/ObjectKindRegistry.h"

#include "document/ZelvanObject.h"
#include "foundation/ObjectArray.h"
#include "foundation/wxSerialize.h"

#include <algorithm>
#include <cstdio>

bool IsObjectToolID(int toolId)
{
    // The extension range is accepted without gaps, unlike the object range below.
    if (toolId >= FirstExtensionToolID && toolId <= LastExtensionToolID)
        return true;
    if (toolId < FirstObjectToolID || toolId > LastObjectToolID)
        return false;
    // 16012, 16038 and 16045 to 16049 are gaps inside the object range and are refused.
    return toolId != 16012 && toolId != 16038 && (toolId < 16045 || toolId > 16049);
}

// Appends without checking and returns the kind, so calls can be chained. A bad or repeated id
// shows up only in Add, which then refuses the whole kind.
CObjectKind& CObjectKind::AddTool(int toolId, CreateForToolFunction create, FirstUseFunction firstUse,
                                  bool releaseFirst)
{
    Tool tool;
    tool.ToolID = toolId;
    tool.Create = create;
    tool.FirstUse = firstUse;
    tool.ReleaseFirst = releaseFirst;
    Tools.push_back(tool);
    return *this;
}

CObjectKindRegistry& CObjectKindRegistry::Get()
{
    // Built on the first call, so a registrar that runs during another file's static start-up
    // already finds it usable.
    static CObjectKindRegistry registry;
    return registry;
}

namespace
{
// Whether the class information of info and all its bases is set up: during
// static start-up a base defined in another file may not be yet, and its
// chain then ends early.
bool ObjectKindChainKnown(const wxClassInfo* info)
{
    for (; info; info = info->GetBaseClass1())
    {
        if (info == wxCLASSINFO(wxObject))
            return true;
        // Static storage is zeroed before constructors run, so a null name marks class information
        // that is not set up yet.
        if (!info->GetClassName())
            return false;
    }
    return false;
}
} // namespace

bool CObjectKindRegistry::Register(const CObjectKind& kind)
{
    if (!kind.ClassInfo || !kind.Create)
        return false;
    if (!ObjectKindChainKnown(kind.ClassInfo))
    {
        // True here only means the kind was set aside. The checks in Add come later, and a failure
        // then goes to stderr instead of to the caller.
        m_pending.push_back(kind);
        return true;
    }
    // Kinds set aside earlier go first, so that once their chains are known they win over this one
    // if a class name or tool id clashes.
    ResolvePending();
    return Add(kind);
}

void CObjectKindRegistry::ResolvePending() const
{
    if (m_pending.empty())
        return;
    std::vector<CObjectKind> pending;
    // The list is emptied before the loop because Add calls the Find functions, which call this
    // method again. The nested call then sees only kinds put back below, and the list being walked
    // does not change.
    pending.swap(m_pending);
    for (const CObjectKind& kind : pending)
    {
        // A kind registered earlier in the same start-up may still wait for
        // its base: it stays pending until its chain is known.
        if (!ObjectKindChainKnown(kind.ClassInfo))
        {
            m_pending.push_back(kind);
            continue;
        }
        // A kind that fails here is dropped and not tried again.
        if (!Add(kind))
            std::fprintf(stderr, "object kind %s was not registered\n", static_cast<const char*>(kind.ClassName.utf8_str()));
    }
}

bool CObjectKindRegistry::Add(const CObjectKind& kind) const
{
    if (!kind.ClassInfo->IsKindOf(wxCLASSINFO(CZelvanObject)))
        return false;
    // The names must agree because WriteObjectList stores the name from the object's class
    // information, and reading looks the kind up by that name.
    if (kind.ClassName.empty() || kind.ClassName != kind.ClassInfo->GetClassName())
        return false;
    if (FindByClassName(kind.ClassName))
        return false;

    // The kind's own tool id first, then the others it was given.
    std::vector<CObjectKind::Tool> tools;
    // The entry gets no Create function of its own, so this tool depends on the kind's CreateAt.
    if (kind.ToolID != NoToolID)
    {
        CObjectKind::Tool own;
        own.ToolID = kind.ToolID;
        own.FirstUse = kind.FirstUse;
        own.ReleaseFirst = kind.ReleaseFirst;
        tools.push_back(own);
    }
    tools.insert(tools.end(), kind.Tools.begin(), kind.Tools.end());
    for (size_t i = 0; i < tools.size(); ++i)
    {
        const CObjectKind::Tool& tool = tools[i];
        // Compares with the kinds already stored; the inner loop compares with the kind's own
        // earlier tools. Passing a kind's ToolID to AddTool as well is therefore refused at i = 1,
        // j = 0. Nothing is stored until every tool has passed, so a refused kind leaves no trace.
        if (!IsObjectToolID(tool.ToolID) || FindByToolID(tool.ToolID))
            return false;
        if (!tool.Create && !kind.CreateAt)
            return false;
        for (size_t j = 0; j < i; ++j)
        {
            if (tools[j].ToolID == tool.ToolID)
                return false;
        }
    }
    // Each kind has its own allocation, so pointers given out by the Find functions survive growth
    // of the vector.
    auto stored = std::make_unique<CObjectKind>(kind);
    // The merged list replaces the kind's own, so tool lookups need to search only Tools.
    stored->Tools = tools;
    m_kinds.push_back(std::move(stored));
    return true;
}

bool CObjectKindRegistry::Unregister(const wxString& className)
{
    // A kind that was set aside can be removed once its chain is known; one still waiting is not
    // found, and the result is false.
    ResolvePending();
    auto it = std::find_if(m_kinds.begin(), m_kinds.end(),
                           [&](const std::unique_ptr<CObjectKind>& kind) { return kind->ClassName == className; });
    if (it == m_kinds.end())
        return false;
    // Destroys the kind, so pointers to it or to its tools must no longer be used.
    m_kinds.erase(it);
    return true;
}

const CObjectKind* CObjectKindRegistry::FindByClassName(const wxString& className) const
{
    ResolvePending();
    for (const std::unique_ptr<CObjectKind>& kind : m_kinds)
    {
        if (kind->ClassName == className)
            return kind.get();
    }
    return nullptr;
}

const CObjectKind* CObjectKindRegistry::FindByToolID(int toolId) const
{
    ResolvePending();
    // NoToolID marks a kind without a tool of its own and so must not match anything.
    if (toolId == NoToolID)
        return nullptr;
    for (const std::unique_ptr<CObjectKind>& kind : m_kinds)
    {
        for (const CObjectKind::Tool& tool : kind->Tools)
        {
            if (tool.ToolID == toolId)
                return kind.get();
        }
    }
    return nullptr;
}

// Finds the owning kind first, then the entry within it. The pointer leads into that kind's Tools
// and lasts no longer than the kind.
const CObjectKind::Tool* CObjectKindRegistry::FindTool(int toolId) const
{
    ResolvePending();
    const CObjectKind* kind = FindByToolID(toolId);
    if (!kind)
        return nullptr;
    for (const CObjectKind::Tool& tool : kind->Tools)
    {
        if (tool.ToolID == toolId)
            return &tool;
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

CZelvanObject* CObjectKindRegistry::CreateObjectForTool(int toolId, const wxRect& rect, CZelvanView* view) const
{
    const CObjectKind* kind = FindByToolID(toolId);
    const CObjectKind::Tool* tool = FindTool(toolId);
    if (!kind || !tool)
        return nullptr;
    CZelvanObject* object = nullptr;
    // A tool's own function comes first and also receives the tool id and view; CreateAt gets only
    // the rectangle.
    if (tool->Create)
        object = tool->Create(rect, toolId, view);
    else if (kind->CreateAt)
        object = kind->CreateAt(rect);
    if (object && object->GetClassInfo() != kind->ClassInfo)
    {
        delete object;
        return nullptr;
    }
    return object;
}

// The registry keeps ownership of the kinds; the vector is a snapshot that later registrations do
// not extend.
std::vector<const CObjectKind*> CObjectKindRegistry::GetKinds() const
{
    ResolvePending();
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
    // A constructor has no result to return, so a refusal is reported on stderr and the program
    // goes on.
    if (!CObjectKindRegistry::Get().Register(kind))
        std::fprintf(stderr, "object kind %s was not registered\n", static_cast<const char*>(kind.ClassName.utf8_str()));
}

bool WriteObjectList(wxSerialize& archive, const std::vector<CZelvanObject*>& objects,
                     const std::function<void()>& mark)
{
    // Checked before the cast to int and before anything is written, so an oversized list leaves
    // no partial data.
    if (objects.size() > static_cast<size_t>(MaxArchivedListCount))
    {
        archive.LogError(wxSerialize::ErrorIllegal, wxSerialize::MsgRecordSize);
        return false;
    }
    if (!archive.WriteInt(static_cast<int>(objects.size())))
        return false;
    const CObjectKindRegistry& registry = CObjectKindRegistry::Get();
    for (CZelvanObject* object : objects)
    {
        // mark runs before each object and once after the last, so every record lies between two
        // calls: three objects give four calls, an empty list gives one.
        if (mark)
            mark();
        const wxString className = object->GetClassInfo()->GetClassName();
        // A record that could not be read back is not written.
        if (!registry.IsObjectClassName(className))
        {
            // The count and any earlier objects are already in the archive at this point, so after
            // false the list is incomplete.
            archive.LogError(wxSerialize::ErrorIllegal, wxSerialize::MsgUnknownHeader, className);
            return false;
        }
        if (!archive.WriteString(className) || !object->Serialize(archive))
            return false;
    }
    if (mark)
        mark();
    return archive.IsOk();
}

std::unique_ptr<CZelvanObject> ReadListedObject(wxSerialize& archive, CZelvanPageItem* item, CZelvanDoc* doc)
{
    // Kept from one object to the next: a name the same as the last one
    // read is taken without making a new text. It is not used once the
    // object reads its own record, which may read listed objects itself.
    thread_local wxString className;
    if (!archive.ReadString(className))
        return nullptr;
    // Owned from the start, so a failed read below frees the partly filled object.
    std::unique_ptr<CZelvanObject> object(CObjectKindRegistry::Get().CreateObject(className));
    if (!object)
    {
        archive.LogError(wxSerialize::ErrorIllegal, wxSerialize::MsgUnknownHeader, className);
        return nullptr;
    }
    // Set before the record is read, because file names in it fall back to the object's own
    // document when the archive has none.
    object->PageItem = item;
    object->Document = doc;
    // The archive is asked as well, so an object whose Serialize returns true over a failed
    // archive is still dropped.
    if (!object->Serialize(archive) || !archive.IsOk())
        return nullptr;
    return object;
}
