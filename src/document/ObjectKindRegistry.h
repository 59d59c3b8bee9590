#pragma once

#include <wx/gdicmn.h>
#include <wx/object.h>
#include <wx/string.h>

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

class CZelvanObject;
class CZelvanView;

// Tool ids: the select tool, the range of the page-object kinds, and the
// objects of installed extensions (18000 + n).
constexpr int SelectToolID = 16000;
constexpr int FirstObjectToolID = 16001;
constexpr int LastObjectToolID = 16075;
constexpr int FirstExtensionToolID = 18000;
constexpr int LastExtensionToolID = 18099;
// Tool id of a kind that no tool places (the base kind).
constexpr int NoToolID = 0;

// Whether an object-creation tool has this id: 16001 to 16075 except the
// rotate and polygon tools (16045 to 16049) and 16012 and 16038, which no
// tool has, and 18000 to 18099.
bool IsObjectToolID(int toolId);

// One page-object kind.
struct CObjectKind
{
    // Builds a default object, as when it is read from a file.
    using CreateFunction = CZelvanObject* (*)();
    // Builds an object at a rectangle, as the object-creation tool does.
    using CreateAtFunction = CZelvanObject* (*)(const wxRect& rect);
    // Builds an object at a rectangle for one of the kind's tool ids (the id
    // tells apart the kinds one class serves); the view shows the page the
    // object goes on, for a step that needs it (may be null).
    using CreateForToolFunction = CZelvanObject* (*)(const wxRect& rect, int toolId, CZelvanView* view);
    // The kind's first-use step on a new object that the user has drawn;
    // false when the user cancelled it (or it failed) and the object is to
    // be taken back.
    using FirstUseFunction = bool (*)(CZelvanObject* object, CZelvanView* view);

    // One tool id that places the kind.
    struct Tool
    {
        int ToolID = NoToolID;
        CreateForToolFunction Create = nullptr;   // null: the kind's CreateAt
        FirstUseFunction FirstUse = nullptr;      // null: no first-use step
        // The sizing ends and the mouse is given back before the step (a
        // step with a dialog); otherwise the step runs first.
        bool ReleaseFirst = false;
    };

    // Another tool id for the same class (chainable).
    CObjectKind& AddTool(int toolId, CreateForToolFunction create, FirstUseFunction firstUse,
                         bool releaseFirst = false);

    wxString ClassName;                // the registered class name stored in files
    const wxClassInfo* ClassInfo = nullptr;
    int ToolID = NoToolID;             // the kind's own tool id, or NoToolID
    wxString TypeName;                 // the kind's GetName()
    int ImageIndex = 0;                // the kind's GetImageIndex()
    CreateFunction Create = nullptr;
    CreateAtFunction CreateAt = nullptr;
    FirstUseFunction FirstUse = nullptr; // first-use step of ToolID; may be null
    bool ReleaseFirst = false;         // of ToolID, as Tool::ReleaseFirst
    // Every tool id that places the kind; once registered, ToolID is the
    // first entry.
    std::vector<Tool> Tools;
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
    // when the default creation function is missing or a tool id has no way
    // to create, when a tool id is neither NoToolID (the kind's own only)
    // nor an object-creation tool's id, when a tool id comes twice, or when
    // the class name or a tool id is taken already.
    bool Register(const CObjectKind& kind);
    // Takes a kind out of the table (for tests); false when it was not there.
    // Pointers to that kind become invalid.
    bool Unregister(const wxString& className);

    const CObjectKind* FindByClassName(const wxString& className) const;
    // The kind one of whose tool ids is toolId.
    const CObjectKind* FindByToolID(int toolId) const;
    // The tool entry of that id, or null.
    const CObjectKind::Tool* FindTool(int toolId) const;

    // A new default object of the registered kind of that class name; null
    // for a name that is not a registered page-object kind. The caller owns it.
    CZelvanObject* CreateObject(const wxString& className) const;
    // A new object of the kind of the tool at the rectangle, with the
    // tool's creation step; null for an unknown tool id. The view is handed
    // to the creation step. The caller owns the object.
    CZelvanObject* CreateObjectForTool(int toolId, const wxRect& rect, CZelvanView* view = nullptr) const;

    // The kinds in the order they were registered.
    std::vector<const CObjectKind*> GetKinds() const;

    // Whether a class name is one the factory will create.
    bool IsObjectClassName(const wxString& className) const;

private:
    CObjectKindRegistry() = default;

    // Register's checks and the adding itself, on a complete class chain.
    bool Add(const CObjectKind& kind) const;
    // Adds the kinds registered while their class chains were still being
    // set up (static start-up across files); called before every lookup.
    void ResolvePending() const;

    // Kept on the heap so that pointers handed out stay valid.
    mutable std::vector<std::unique_ptr<CObjectKind>> m_kinds;
    mutable std::vector<CObjectKind> m_pending;
};

// Registers a kind at start-up; used through REGISTER_OBJECT_KIND.
class CObjectKindRegistrar
{
public:
    explicit CObjectKindRegistrar(const CObjectKind& kind);
};

template <class Kind>
CZelvanObject* CreateObjectKindAt(const wxRect& rect, std::true_type)
{
    return new Kind(rect);
}

template <class Kind>
CZelvanObject* CreateObjectKindAt(const wxRect&, std::false_type)
{
    return nullptr;
}

// A kind whose class has no constructor from a rectangle gets no CreateAt;
// each of its tool ids then needs a creation function of its own.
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
    if (std::is_constructible<Kind, const wxRect&>::value)
        kind.CreateAt = [](const wxRect& rect) -> CZelvanObject* {
            return CreateObjectKindAt<Kind>(rect, std::is_constructible<Kind, const wxRect&>());
        };
    kind.FirstUse = firstUse;
    return kind;
}

// One line in the kind's source file:
//     REGISTER_OBJECT_KIND(CWebForm, 16011, "Form", 7, nullptr);
// A class that serves several tool ids registers through the registrar:
//     static const CObjectKindRegistrar s_buttonKind(
//         MakeObjectKind<CWebButton>(NoToolID, "Button", 12, nullptr)
//             .AddTool(16007, &NewCheckbox, nullptr)
//             .AddTool(16010, &NewPushButton, nullptr));
#define REGISTER_OBJECT_KIND(Kind, toolId, typeName, imageIndex, firstUse) \
    static const CObjectKindRegistrar s_objectKindRegistrar_##Kind(      \
        MakeObjectKind<Kind>((toolId), (typeName), (imageIndex), (firstUse)))

class wxSerialize;
class CZelvanDoc;
class CZelvanPageItem;

// A list of page objects in an archive: the count, then each object's
// class name and record. Writing refuses (false, the archive's error set) a
// list too long to be read back or an object whose class the factory cannot
// create. mark, when given, is called before each object's entry (its
// class name and record) and after the last.
bool WriteObjectList(wxSerialize& archive, const std::vector<CZelvanObject*>& objects,
                     const std::function<void()>& mark = nullptr);
// Reads one object of such a list for the page item and document given
// (either may be null): null, with the archive's error set, for a class
// name that is no page-object kind or a record that cannot be read.
std::unique_ptr<CZelvanObject> ReadListedObject(wxSerialize& archive, CZelvanPageItem* item, CZelvanDoc* doc);
