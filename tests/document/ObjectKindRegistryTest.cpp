#include "support/TestSupport.h"

#include "document/ObjectKindRegistry.h"
#include "document/ZelvanObject.h"
#include "foundation/EventEx.h"

#include <memory>

namespace
{
// Kinds that exist only for these tests.
class CRegistryTestKind : public CZelvanObject
{
public:
    CRegistryTestKind() = default;
    explicit CRegistryTestKind(const wxRect& rect) : CZelvanObject(rect) {}
    wxString GetName() override { return "TestKind"; }
    int GetImageIndex() override { return 42; }

private:
    wxDECLARE_DYNAMIC_CLASS(CRegistryTestKind);
};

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
    return object->Rect.width >= 10;
}

// A tool id of the object range that no kind has taken.
int FreeToolID()
{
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
    explicit Registered(const wxString& name) : m_name(name) {}
    ~Registered() { CObjectKindRegistry::Get().Unregister(m_name); }

private:
    wxString m_name;
};
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CRegistryTestKind, CZelvanObject);
wxIMPLEMENT_DYNAMIC_CLASS(CMacroTestKind, CZelvanObject);
wxIMPLEMENT_DYNAMIC_CLASS(CUnregisteredKind, CZelvanObject);
REGISTER_OBJECT_KIND(CMacroTestKind, NoToolID, "MacroKind", 3, nullptr);

TEST(ObjectKindRegistry, BaseKindIsCreatedByItsClassName)
{
    CObjectKindRegistry& registry = CObjectKindRegistry::Get();
    const CObjectKind* base = registry.FindByClassName("CZelvanObject");
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->ToolID, NoToolID);
    EXPECT_EQ(base->TypeName, "Unknown");
    EXPECT_EQ(base->FirstUse, nullptr);

    std::unique_ptr<CZelvanObject> object(registry.CreateObject("CZelvanObject"));
    ASSERT_NE(object, nullptr);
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
    EXPECT_EQ(registry.FindByToolID(tool), kind);
    EXPECT_TRUE(registry.IsObjectClassName("CRegistryTestKind"));

    std::unique_ptr<CZelvanObject> read(registry.CreateObject("CRegistryTestKind"));
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsKindOf(wxCLASSINFO(CRegistryTestKind)));
    std::unique_ptr<CZelvanObject> drawn(registry.CreateObjectForTool(tool, wxRect(3, 4, 20, 30)));
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->Rect, wxRect(3, 4, 20, 30));
    EXPECT_TRUE(kind->FirstUse(drawn.get(), nullptr));
    drawn->Rect.width = 2;
    EXPECT_FALSE(kind->FirstUse(drawn.get(), nullptr));

    // Taken once only: by class name, and by tool id.
    EXPECT_FALSE(registry.Register(MakeObjectKind<CRegistryTestKind>(NoToolID, "TestKind", 42, nullptr)));
    EXPECT_FALSE(registry.Register(MakeObjectKind<CUnregisteredKind>(tool, "Form", 7, nullptr)));
    EXPECT_EQ(registry.FindByClassName("CUnregisteredKind"), nullptr);

    struct Case
    {
        const char* what;
        CObjectKind kind;
    };
    CObjectKind outOfRange = MakeObjectKind<CUnregisteredKind>(16076, "Form", 7, nullptr);
    CObjectKind selectTool = MakeObjectKind<CUnregisteredKind>(SelectToolID, "Form", 7, nullptr);
    CObjectKind notAnObject = MakeObjectKind<CUnregisteredKind>(NoToolID, "Form", 7, nullptr);
    notAnObject.ClassInfo = wxCLASSINFO(CEventEx);
    notAnObject.ClassName = "CEventEx";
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
        SCOPED_TRACE(name);
        EXPECT_EQ(registry.CreateObject(name), nullptr);
        EXPECT_FALSE(registry.IsObjectClassName(name));
    }
    EXPECT_EQ(registry.CreateObjectForTool(SelectToolID, wxRect()), nullptr);
    EXPECT_EQ(registry.CreateObjectForTool(LastObjectToolID + 1, wxRect()), nullptr);
    EXPECT_EQ(registry.CreateObjectForTool(18000, wxRect()), nullptr);
}

TEST(ObjectKindRegistry, EveryKindAnswersItsOwnTypeNameAndIcon)
{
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
    EXPECT_TRUE(registry.Unregister("CRegistryTestKind"));
    EXPECT_FALSE(registry.Unregister("CRegistryTestKind"));
    EXPECT_EQ(registry.CreateObject("CRegistryTestKind"), nullptr);
    EXPECT_EQ(registry.FindByToolID(tool), nullptr);
}
