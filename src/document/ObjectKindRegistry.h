#pragma once

#include <wx/gdicmn.h>
#include <wx/object.h>
#include <wx/string.h>

#include <memory>
#include <type_traits>
#include <vector>

class CZelvanObject;
class CZelvanView;

// Tool ids: the select tool, and the range of the page-object kinds.
constexpr int SelectToolID = 16000;
constexpr int FirstObjectToolID = 16001;
constexpr int LastObjectToolID = 16075;
// Tool id of a kind that no tool places (the base kind).
constexpr int NoToolID = 0;

// One page-object kind.
struct CObjectKind
{
    // Builds a default object, as when it is read from a file.
    using CreateFunction = CZelvanObject* (*)();
    // Builds an object at a rectangle, as the object-creation tool does.
    using CreateAtFunction = CZelvanObject* (*)(const wxRect& rect);
    // Runs the kind's creation dialog on a new object; false when the user
    // cancelled it and the object is to be removed again.
    using FirstUseFunction = bool (*)(CZelvanObject* object, CZelvanView* view);

    wxString ClassName;                // the registered class name stored in files
    const wxClassInfo* ClassInfo = nullptr;
    int ToolID = NoToolID;             // 16001 to 16075, or NoToolID
    wxString TypeName;                 // the kind's GetName()
    int ImageIndex = 0;                // the kind's GetImageIndex()
    CreateFunction Create = nullptr;
    CreateAtFunction CreateAt = nullptr;
    FirstUseFunction FirstUse = nullptr; // may be null: no creation dialog
};

// The one table of page-object kinds. Each kind registers itself once from
// its own source file (REGISTER_OBJECT_KIND); the factory by class name
// (project file, undo snapshot, clipboard), the object-creation tool, the
// Toolbox and the Insert menu all read it. Only classes derived from
// CZelvanObject are ever created from a name.
class CObjectKindRegistry
{
public:
    static CObjectKindRegistry& Get();

    // Adds a kind. Refused (false) when the class information is missing,
    // does not derive from CZelvanObject or does not carry the class name,
    // when a creation function is missing, when the tool id is neither
    // NoToolID nor in 16001-16075, or when the class name or tool id is
    // taken already.
    bool Register(const CObjectKind& kind);
    // Takes a kind out of the table (for tests); false when it was not there.
    // Pointers to that kind become invalid.
    bool Unregister(const wxString& className);

    const CObjectKind* FindByClassName(const wxString& className) const;
    const CObjectKind* FindByToolID(int toolId) const;

    // A new default object of the registered kind of that class name; null
    // for a name that is not a registered page-object kind. The caller owns it.
    CZelvanObject* CreateObject(const wxString& className) const;
    // A new object of the kind of the tool at the rectangle; null for an
    // unknown tool id.
    CZelvanObject* CreateObjectForTool(int toolId, const wxRect& rect) const;

    // The kinds in the order they were registered.
    std::vector<const CObjectKind*> GetKinds() const;

    // Whether a class name is one the factory will create.
    bool IsObjectClassName(const wxString& className) const;

private:
    CObjectKindRegistry() = default;

    // Kept on the heap so that pointers handed out stay valid.
    std::vector<std::unique_ptr<CObjectKind>> m_kinds;
};

// Registers a kind at start-up; used through REGISTER_OBJECT_KIND.
class CObjectKindRegistrar
{
public:
    explicit CObjectKindRegistrar(const CObjectKind& kind);
};

template <class Kind>
CObjectKind MakeObjectKind(int toolId, const wxString& typeName, int imageIndex,
                           CObjectKind::FirstUseFunction firstUse)
{
    static_assert(std::is_base_of<CZelvanObject, Kind>::value,
                  "only page-object kinds can be registered");
    CObjectKind kind;
    kind.ClassInfo = wxCLASSINFO(Kind);
    kind.ClassName = kind.ClassInfo->GetClassName();
    kind.ToolID = toolId;
    kind.TypeName = typeName;
    kind.ImageIndex = imageIndex;
    kind.Create = []() -> CZelvanObject* { return new Kind(); };
    kind.CreateAt = [](const wxRect& rect) -> CZelvanObject* { return new Kind(rect); };
    kind.FirstUse = firstUse;
    return kind;
}

// One line in the kind's source file:
//     REGISTER_OBJECT_KIND(CWebForm, 16011, "Form", 7, nullptr);
#define REGISTER_OBJECT_KIND(Kind, toolId, typeName, imageIndex, firstUse) \
    static const CObjectKindRegistrar s_objectKindRegistrar_##Kind(      \
        MakeObjectKind<Kind>((toolId), (typeName), (imageIndex), (firstUse)))
