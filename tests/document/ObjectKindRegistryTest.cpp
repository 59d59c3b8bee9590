/*
 * Checks the table that ties page-object classes and tool ids to the functions that create the
 * objects. A kind enters it through the macro or through Register, is found by class name or by
 * tool id, and yields an object from the default constructor when asked by name, or one with a
 * rectangle and a view when asked by tool. The table is shared by the whole program, so a test
 * takes the kind it registers out again; otherwise later tests would find the name and ids in use.
 * Tool ids are picked at run time from those still free.
 */
#include "support/TestSupport.h"

#include "document/ObjectKindRegistry.h"
#include "document/ZelvanObject.h"
#include "editor/ZelvanView.h"
#include "foundation/EventEx.h"

#include <memory>
#include <vector>

namespace
{
// Kinds that exist only for these tests.
class CRegistryTestKind : public CZelvanObject
{
public:
    // The toolkit's class information creates through the default constructor; the one from a
    // rectangle serves placement by a tool.
    CRegistryTestKind() = default;
    explicit CRegistryTestKind(const wxRect& rect) : CZelvanObject(rect) {}
    // This name and the icon below must equal what the tests pass to MakeObjectKind, "TestKind"
    // and 42, since an object and its table entry are expected to agree.
    wxString GetName() override { return "TestKind"; }
    int GetImageIndex() override { return 42; }

private:
    wxDECLARE_DYNAMIC_CLASS(CRegistryTestKind);
};

// Registered by the macro below and left in the table, so the test that walks over every kind
// meets it too. Its name and icon therefore have to match the macro's arguments.
class CMacroTestKind : public CZelvanObject
{
public:
    CMacroTestKind() = default;
    explicit CMacroTestKind(const wxRect& rect) : CZelvanObject(rect) {}
    wxString GetName() override { return "MacroKind"; }
    int GetImageIndex() override { return 3; }

private:
    wxDECLARE_DYNAMIC_CLASS(CMacroTestKind);
};

// A page-object class the toolkit knows by name but that is never registered.
class CUnregisteredKind : public CZelvanObject
{
public:
    CUnregisteredKind() = default;
    explicit CUnregisteredKind(const wxRect& rect) : CZelvanObject(rect) {}

private:
    wxDECLARE_DYNAMIC_CLASS(CUnregisteredKind);
};

// Runs the creation dialog of a new object: refuses objects narrower than 10.
bool FirstUse(CZelvanObject* object, CZelvanView*)
{
    // A width of exactly 10 is accepted.
    return object->Rect.width >= 10;
}

// A tool id of the object range that no kind has taken.
int FreeToolID()
{
    // Searches from the top down. NoToolID tells the caller that the whole range is taken.
    for (int id = LastObjectToolID; id >= FirstObjectToolID; --id)
    {
        if (!CObjectKindRegistry::Get().FindByToolID(id))
            return id;
    }
    return NoToolID;
}

// Takes a test kind out of the table again when the test ends.
class Registered
{
public:
    // Create the guard before calling Register: a failing ASSERT leaves the test at once, and the
    // destructor still clears the table. If the kind never got in, Unregister merely answers
    // false.
    explicit Registered(const wxString& name) : m_name(name) {}
    ~Registered() { CObjectKindRegistry::Get().Unregister(m_name); }

private:
    wxString m_name;
};
} // namespace

// These define the run-time class information, name and base class, on which IsKindOf,
// wxDynamicCast and the registry's comparison of class names rest.
wxIMPLEMENT_DYNAMIC_CLASS(CRegistryTestKind, CZelvanObject);
wxIMPLEMENT_DYNAMIC_CLASS(CMacroTestKind, CZelvanObject);
wxIMPLEMENT_DYNAMIC_CLASS(CUnregisteredKind, CZelvanObject);
// Stands at namespace scope, so it takes effect while static objects are set up, before a test
// runs. No tool places this kind, and it has no first-use step.
REGISTER_OBJECT_KIND(CMacroTestKind, NoToolID, "MacroKind", 3, nullptr);

TEST(ObjectKindRegistry, BaseKindIsCreatedByItsClassName)
{
    CObjectKindRegistry& registry = CObjectKindRegistry::Get();
    const CObjectKind* base = registry.FindByClassName("CZelvanObject");
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->ToolID, NoToolID);
    EXPECT_EQ(base->TypeName, "Unknown");
    EXPECT_EQ(base->FirstUse, nullptr);

    // The caller owns what the registry creates, hence the unique_ptr.
    std::unique_ptr<CZelvanObject> object(registry.CreateObject("CZelvanObject"));
    ASSERT_NE(object, nullptr);
    // Compares the exact class; IsKindOf would accept a derived kind as well.
    EXPECT_EQ(object->GetClassInfo(), wxCLASSINFO(CZelvanObject));
    EXPECT_EQ(object->Rect, wxRect(0, 0, 0, 0));
    // No tool places the base kind.
    EXPECT_EQ(registry.CreateObjectForTool(NoToolID, wxRect(1, 1, 1, 1)), nullptr);
}

TEST(ObjectKindRegistry, KindRegisteredByTheMacro)
{
    CObjectKindRegistry& registry = CObjectKindRegistry::Get();
    const CObjectKind* kind = registry.FindByClassName("CMacroTestKind");
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->ToolID, NoToolID);
    EXPECT_EQ(kind->TypeName, "MacroKind");
    EXPECT_EQ(kind->ImageIndex, 3);
    // A rectangle without size is passed on unchanged: position 5, 6 and size 0 by 0.
    std::unique_ptr<CZelvanObject> object(kind->CreateAt(wxRect(5, 6, 0, 0)));
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->IsKindOf(wxCLASSINFO(CMacroTestKind)));
    EXPECT_EQ(object->Rect, wxRect(5, 6, 0, 0));
}

TEST(ObjectKindRegistry, RegisterCreateAndRefuse)
{
    CObjectKindRegistry& registry = CObjectKindRegistry::Get();
    Registered cleanup("CRegistryTestKind");
    const int tool = FreeToolID();
    ASSERT_NE(tool, NoToolID);
    ASSERT_TRUE(registry.Register(MakeObjectKind<CRegistryTestKind>(tool, "TestKind", 42, &FirstUse)));

    const CObjectKind* kind = registry.FindByClassName("CRegistryTestKind");
    ASSERT_NE(kind, nullptr);
    // Both lookups must lead to the same entry, so the pointers are compared and not the contents.
    EXPECT_EQ(registry.FindByToolID(tool), kind);
    EXPECT_TRUE(registry.IsObjectClassName("CRegistryTestKind"));

    std::unique_ptr<CZelvanObject> read(registry.CreateObject("CRegistryTestKind"));
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsKindOf(wxCLASSINFO(CRegistryTestKind)));
    std::unique_ptr<CZelvanObject> drawn(registry.CreateObjectForTool(tool, wxRect(3, 4, 20, 30)));
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->Rect, wxRect(3, 4, 20, 30));
    // The width of 20 passes the limit of 10, and the 2 set next does not. The view may be null
    // because FirstUse does not use it.
    EXPECT_TRUE(kind->FirstUse(drawn.get(), nullptr));
    drawn->Rect.width = 2;
    EXPECT_FALSE(kind->FirstUse(drawn.get(), nullptr));

    // Taken once only: by class name, and by tool id.
    EXPECT_FALSE(registry.Register(MakeObjectKind<CRegistryTestKind>(NoToolID, "TestKind", 42, nullptr)));
    // Another class, but the tool id already belongs to the first kind. The refusal must leave no
    // trace of the class in the table, as the next check shows.
    EXPECT_FALSE(registry.Register(MakeObjectKind<CUnregisteredKind>(tool, "Form", 7, nullptr)));
    EXPECT_EQ(registry.FindByClassName("CUnregisteredKind"), nullptr);

    struct Case
    {
        const char* what;
        CObjectKind kind;
    };
    // From here each entry breaks one rule and is otherwise in order, so a refusal can be put down
    // to that rule. 16076 is the first id after 16075, which still places an object.
    CObjectKind outOfRange = MakeObjectKind<CUnregisteredKind>(16076, "Form", 7, nullptr);
    CObjectKind selectTool = MakeObjectKind<CUnregisteredKind>(SelectToolID, "Form", 7, nullptr);
    CObjectKind notAnObject = MakeObjectKind<CUnregisteredKind>(NoToolID, "Form", 7, nullptr);
    // The class information and the name are replaced together. They agree with each other, which
    // leaves the wrong base class as the only reason to refuse.
    notAnObject.ClassInfo = wxCLASSINFO(CEventEx);
    notAnObject.ClassName = "CEventEx";
    // The reverse case: the class information is right, but the name has one letter too many.
    CObjectKind wrongName = MakeObjectKind<CUnregisteredKind>(NoToolID, "Form", 7, nullptr);
    wrongName.ClassName = "CUnregisteredKindX";
    CObjectKind noCreator = MakeObjectKind<CUnregisteredKind>(NoToolID, "Form", 7, nullptr);
    noCreator.Create = nullptr;
    const Case cases[] = {{"tool id past the object range", outOfRange},
                          {"the select tool's id", selectTool},
                          {"a class that is no page object", notAnObject},
                          {"a name that is not the class's", wrongName},
                          {"no creation function", noCreator}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(registry.Register(c.kind));
    }
    EXPECT_EQ(registry.FindByClassName("CEventEx"), nullptr);
    EXPECT_EQ(registry.FindByClassName("CUnregisteredKindX"), nullptr);
}

TEST(ObjectKindRegistry, FactoryCreatesOnlyRegisteredPageObjectKinds)
{
    CObjectKindRegistry& registry = CObjectKindRegistry::Get();
    // Names the toolkit knows as classes, but that are no registered page
    // object kind, and names nobody knows.
    for (const char* name : {"CEventEx", "wxObject", "CZelvanDoc", "CZelvanPage", "CUnregisteredKind",
                             "CNoSuchKind", "", "czelvanobject", "CZelvanObject "})
    {
        // Some of these are real toolkit classes that could be created through their class
        // information, so the registry has to go by its own table. Matching is exact: neither
        // lower case nor a trailing blank is forgiven.
        SCOPED_TRACE(name);
        EXPECT_EQ(registry.CreateObject(name), nullptr);
        EXPECT_FALSE(registry.IsObjectClassName(name));
    }
    EXPECT_EQ(registry.CreateObjectForTool(SelectToolID, wxRect()), nullptr);
    // One past the end of each of the two ranges, where a comparison that is off by one would
    // show.
    EXPECT_EQ(registry.CreateObjectForTool(LastObjectToolID + 1, wxRect()), nullptr);
    EXPECT_EQ(registry.CreateObjectForTool(LastExtensionToolID + 1, wxRect()), nullptr);
}

TEST(ObjectKindRegistry, EveryKindAnswersItsOwnTypeNameAndIcon)
{
    // Walks over whatever is registered at this moment, not only the kinds of the tests. A kind
    // must therefore be creatable by its default constructor and tell its name and icon without a
    // page or a view.
    for (const CObjectKind* kind : CObjectKindRegistry::Get().GetKinds())
    {
        SCOPED_TRACE(kind->ClassName.utf8_str().data());
        std::unique_ptr<CZelvanObject> object(kind->Create());
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetClassInfo()->GetClassName(), kind->ClassName);
        EXPECT_EQ(object->GetName(), kind->TypeName);
        EXPECT_EQ(object->GetImageIndex(), kind->ImageIndex);
    }
}

TEST(ObjectKindRegistry, UnregisterTakesTheKindOut)
{
    CObjectKindRegistry& registry = CObjectKindRegistry::Get();
    const int tool = FreeToolID();
    ASSERT_TRUE(registry.Register(MakeObjectKind<CRegistryTestKind>(tool, "TestKind", 42, nullptr)));
    // No guard here, as removal is what is being tested. The second call answers false, and the
    // tool id is free again along with the name.
    EXPECT_TRUE(registry.Unregister("CRegistryTestKind"));
    EXPECT_FALSE(registry.Unregister("CRegistryTestKind"));
    EXPECT_EQ(registry.CreateObject("CRegistryTestKind"), nullptr);
    EXPECT_EQ(registry.FindByToolID(tool), nullptr);
}

namespace
{
// One class that is several kinds, told apart by the tool id that made it;
// it has no constructor from a rectangle alone.
class CMultiToolKind : public CZelvanObject
{
public:
    CMultiToolKind() = default;
    // With two parameters this cannot serve as the constructor from a rectangle, so the kind has
    // no CreateAt and depends on the creation function of each tool.
    CMultiToolKind(const wxRect& rect, int variant) : CZelvanObject(rect), Variant(variant) {}
    // Stays at -1 when the default constructor made the object, which tells such an object from
    // one placed by a tool.
    int Variant = -1;
    CZelvanView* MadeFor = nullptr;

private:
    wxDECLARE_DYNAMIC_CLASS(CMultiToolKind);
};

// Stores the tool id and the view in the object, so that a test can see both arguments arrive.
CZelvanObject* NewMultiToolKind(const wxRect& rect, int toolId, CZelvanView* view)
{
    auto* object = new CMultiToolKind(rect, toolId);
    object->MadeFor = view;
    return object;
}

// A creation function that makes another class than the one registered.
CZelvanObject* NewWrongClass(const wxRect& rect, int, CZelvanView*)
{
    return new CRegistryTestKind(rect);
}

// The tests only compare its address, to tell one tool's first-use step from another's.
bool RefuseEverything(CZelvanObject*, CZelvanView*)
{
    return false;
}

// Free tool ids of the object range, as many as asked for (fewer when the
// range runs out).
std::vector<int> FreeToolIDs(size_t count)
{
    std::vector<int> ids;
    // Stops as soon as enough ids are found, so the caller has to check the size of the result.
    // The ids come in falling order.
    for (int id = LastObjectToolID; id >= FirstObjectToolID && ids.size() < count; --id)
    {
        // The range has gaps that belong to tools placing no object, such as 16046, and Register
        // would refuse those ids.
        if (IsObjectToolID(id) && !CObjectKindRegistry::Get().FindByToolID(id))
            ids.push_back(id);
    }
    return ids;
}
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CMultiToolKind, CZelvanObject);

TEST(ObjectKindRegistry, ObjectToolIdsAreTheToolsThatPlaceObjects)
{
    struct Case
    {
        int id;
        bool placed;
    };
    // The ids sit mostly in pairs at the edges of the gaps: 16011 is in and 16012 out, 16049 out
    // and 16050 in, 17999 out and 18000 in. A single comparison with the first and last id would
    // let the gaps through.
    const Case cases[] = {{SelectToolID, false}, {16001, true},  {16011, true},  {16012, false}, {16038, false},
                          {16044, true},         {16045, false}, {16046, false}, {16049, false}, {16050, true},
                          {16075, true},         {16076, false}, {17999, false}, {18000, true},  {18062, true},
                          {18099, true},         {18100, false}, {NoToolID, false}, {-16001, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(IsObjectToolID(c.id), c.placed);
    }
}

TEST(ObjectKindRegistry, OneClassServesSeveralToolIds)
{
    CObjectKindRegistry& registry = CObjectKindRegistry::Get();
    // The extension tools belong to the extension object: three free ids
    // of the object tools instead.
    const std::vector<int> ids = FreeToolIDs(3);
    ASSERT_EQ(ids.size(), 3u);
    // The test also unregisters the kind itself. The guard covers leaving early, and its second
    // Unregister does no harm.
    Registered cleanup("CMultiToolKind");
    // AddTool gives back the kind, so the calls can be chained. The fourth argument is
    // ReleaseFirst, which is false when left out.
    ASSERT_TRUE(registry.Register(MakeObjectKind<CMultiToolKind>(NoToolID, "Multi", 5, nullptr)
                                      .AddTool(ids[0], &NewMultiToolKind, nullptr)
                                      .AddTool(ids[1], &NewMultiToolKind, &FirstUse, true)
                                      .AddTool(ids[2], &NewMultiToolKind, &RefuseEverything)));

    const CObjectKind* kind = registry.FindByClassName("CMultiToolKind");
    ASSERT_NE(kind, nullptr);
    // No constructor from a rectangle alone: no default placement.
    EXPECT_EQ(kind->CreateAt, nullptr);
    for (int id : {ids[0], ids[1], ids[2]})
    {
        SCOPED_TRACE(id);
        EXPECT_EQ(registry.FindByToolID(id), kind);
        const CObjectKind::Tool* tool = registry.FindTool(id);
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(tool->ToolID, id);
        // Needed only for its address, which must come back in MadeFor.
        CZelvanView viewObject;
        CZelvanView* view = &viewObject;
        std::unique_ptr<CZelvanObject> object(registry.CreateObjectForTool(id, wxRect(7, 8, 0, 0), view));
        ASSERT_NE(object, nullptr);
        // Gives null when the object is of another class, so the members can be read after the
        // check.
        auto* made = wxDynamicCast(object.get(), CMultiToolKind);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->Variant, id);
        EXPECT_EQ(made->MadeFor, view);
        EXPECT_EQ(made->Rect, wxRect(7, 8, 0, 0));
    }
    // The first-use step and ReleaseFirst belong to the single tool; the three tools of one kind
    // keep different settings.
    EXPECT_EQ(registry.FindTool(ids[0])->FirstUse, nullptr);
    EXPECT_FALSE(registry.FindTool(ids[0])->ReleaseFirst);
    EXPECT_EQ(registry.FindTool(ids[1])->FirstUse, &FirstUse);
    EXPECT_TRUE(registry.FindTool(ids[1])->ReleaseFirst);
    EXPECT_EQ(registry.FindTool(ids[2])->FirstUse, &RefuseEverything);
    // Read from a file, the kind is made by its default constructor.
    std::unique_ptr<CZelvanObject> read(registry.CreateObject("CMultiToolKind"));
    ASSERT_NE(read, nullptr);
    // The -1 shows that no tool's creation function ran.
    EXPECT_EQ(static_cast<CMultiToolKind*>(read.get())->Variant, -1);

    // Taking the kind out frees every one of its tool ids.
    ASSERT_TRUE(registry.Unregister("CMultiToolKind"));
    for (int id : {ids[0], ids[1], ids[2]})
    {
        EXPECT_EQ(registry.FindByToolID(id), nullptr);
        EXPECT_EQ(registry.FindTool(id), nullptr);
        EXPECT_EQ(registry.CreateObjectForTool(id, wxRect()), nullptr);
    }
}

TEST(ObjectKindRegistry, OwnToolIdComesFirstWithItsFirstUseStep)
{
    CObjectKindRegistry& registry = CObjectKindRegistry::Get();
    const std::vector<int> ids = FreeToolIDs(2);
    ASSERT_EQ(ids.size(), 2u);
    Registered cleanup("CRegistryTestKind");
    CObjectKind kind = MakeObjectKind<CRegistryTestKind>(ids[0], "TestKind", 42, &FirstUse);
    // Set on the kind after it was made, yet it has to show up in the stored entry of the kind's
    // own tool, which is checked below.
    kind.ReleaseFirst = true;
    kind.AddTool(ids[1], nullptr, nullptr);
    ASSERT_TRUE(registry.Register(kind));

    const CObjectKind* stored = registry.FindByClassName("CRegistryTestKind");
    ASSERT_NE(stored, nullptr);
    // The kind's own id counts as a tool and stands first; the added one follows it.
    ASSERT_EQ(stored->Tools.size(), 2u);
    EXPECT_EQ(stored->Tools[0].ToolID, ids[0]);
    EXPECT_EQ(stored->Tools[0].FirstUse, &FirstUse);
    EXPECT_TRUE(stored->Tools[0].ReleaseFirst);
    EXPECT_EQ(stored->Tools[1].ToolID, ids[1]);
    // A tool without a creation function of its own uses the kind's.
    std::unique_ptr<CZelvanObject> object(registry.CreateObjectForTool(ids[1], wxRect(1, 2, 3, 4)));
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->IsKindOf(wxCLASSINFO(CRegistryTestKind)));
    EXPECT_EQ(object->Rect, wxRect(1, 2, 3, 4));
}

TEST(ObjectKindRegistry, ToolIdsAreRefusedOutsideTheObjectToolsAndWhenTaken)
{
    CObjectKindRegistry& registry = CObjectKindRegistry::Get();
    // The first id is given to another kind just below, while the second stays free for the cases.
    const std::vector<int> ids = FreeToolIDs(2);
    ASSERT_EQ(ids.size(), 2u);
    Registered cleanupTaken("CRegistryTestKind");
    ASSERT_TRUE(registry.Register(MakeObjectKind<CRegistryTestKind>(ids[0], "TestKind", 42, nullptr)));

    struct Case
    {
        const char* what;
        CObjectKind kind;
    };
    // Builds a new kind for each case, so the tools added in one do not carry over to the next.
    auto multi = [] { return MakeObjectKind<CMultiToolKind>(NoToolID, "Multi", 5, nullptr); };
    // For "an id another kind has", the free id is added before the taken one. If ids were claimed
    // one by one, the free one would already be lost when the clash is found; the whole kind has
    // to be checked first. "A tool that cannot create" has neither a function of its own nor a
    // CreateAt of the kind to fall back on.
    const Case cases[] = {
        {"the rotate tool's id", multi().AddTool(16045, &NewMultiToolKind, nullptr)},
        {"a polygon tool's id", multi().AddTool(16047, &NewMultiToolKind, nullptr)},
        {"an id no tool has", multi().AddTool(16012, &NewMultiToolKind, nullptr)},
        {"past the extensions", multi().AddTool(18100, &NewMultiToolKind, nullptr)},
        {"the select tool's id", multi().AddTool(SelectToolID, &NewMultiToolKind, nullptr)},
        {"no tool id", multi().AddTool(NoToolID, &NewMultiToolKind, nullptr)},
        {"an id another kind has", multi().AddTool(ids[1], &NewMultiToolKind, nullptr)
                                       .AddTool(ids[0], &NewMultiToolKind, nullptr)},
        {"the same id twice", multi().AddTool(ids[1], &NewMultiToolKind, nullptr)
                                  .AddTool(ids[1], &NewMultiToolKind, nullptr)},
        {"a tool that cannot create", multi().AddTool(ids[1], nullptr, nullptr)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(registry.Register(c.kind));
        EXPECT_EQ(registry.FindByClassName("CMultiToolKind"), nullptr);
        // A refused kind leaves the free id free.
        EXPECT_EQ(registry.FindByToolID(ids[1]), nullptr);
    }
    // The refused attempts must not have taken the id away from its first owner.
    EXPECT_EQ(registry.FindByToolID(ids[0])->ClassName, "CRegistryTestKind");
}

TEST(ObjectKindRegistry, ToolCreationOfAnotherClassGivesNothing)
{
    CObjectKindRegistry& registry = CObjectKindRegistry::Get();
    const std::vector<int> ids = FreeToolIDs(1);
    ASSERT_EQ(ids.size(), 1u);
    Registered cleanup("CMultiToolKind");
    // Registering succeeds, because what a creation function will make is not known until it runs.
    // The class is compared when the tool creates, and a mismatch gives null instead of an object
    // of the wrong kind.
    ASSERT_TRUE(registry.Register(
        MakeObjectKind<CMultiToolKind>(NoToolID, "Multi", 5, nullptr).AddTool(ids[0], &NewWrongClass, nullptr)));
    EXPECT_EQ(registry.CreateObjectForTool(ids[0], wxRect(1, 1, 1, 1)), nullptr);
}
