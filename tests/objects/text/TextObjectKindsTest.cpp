// The snippet, script, line and bookmark kinds in an object list, as a
// project file, the clipboard and undo keep them: written by class name and
// read back by the factory, each with its own fields.

#include "support/TestSupport.h"

#include "document/ObjectKindRegistry.h"
#include "foundation/wxSerialize.h"
#include "objects/text/WebBookmark.h"
#include "objects/text/WebHtml.h"
#include "objects/text/WebJavaScript.h"
#include "objects/text/WebLine.h"

#include <wx/mstream.h>

#include <memory>
#include <vector>

// Checks that four object kinds survive being written as one list and read back one at a time, and
// that the registry entries for them agree with the objects it creates. The round trip goes
// through memory: WriteObjectList stores the objects, then the test reads a count and calls
// ReadListedObject that many times. The second test finds kinds by tool number and creates objects
// by class name.
TEST(TextObjectKinds, ListRoundTripByClassName)
{
    auto* snippet = new CWebHtml(wxRect(1, 2, 30, 40));
    // The stored text holds a backslash followed by the letter n, not a line break, so treating it
    // as an escape on either side would fail the comparison below.
    snippet->HTML = "<p>\\n</p>";
    snippet->Type = 6;
    auto* script = new CWebJavaScript(wxRect(3, 4, 50, 60));
    script->ScriptName = "Digital Clock";
    script->UseDiv = false;
    script->Values.Add("Color|||#FF0000");
    auto* line = new CWebLine(wxRect(5, 6, 70, 3));
    line->LineValue = 11;
    auto* bookmark = new CWebBookmark(wxRect(7, 8, 16, 16));
    bookmark->AnchorName = "top";
    // These pointers own the objects, also when an assertion leaves the test early; the plain list
    // below only borrows them.
    std::vector<std::unique_ptr<CZelvanObject>> owned;
    owned.emplace_back(snippet);
    owned.emplace_back(script);
    owned.emplace_back(line);
    owned.emplace_back(bookmark);
    std::vector<CZelvanObject*> list;
    for (const auto& object : owned)
        list.push_back(object.get());

    wxMemoryOutputStream out;
    {
        // The inner scope ends the writing archive before the stream's length and bytes are taken.
        wxSerialize archive(out, 1);
        ASSERT_TRUE(WriteObjectList(archive, list));
    }
    std::vector<char> bytes(out.GetLength());
    out.CopyTo(bytes.data(), bytes.size());
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxSerialize archive(in, 0);
    int count = 0;
    // The count stands ahead of the objects and must be read first, or ReadListedObject would
    // start at the wrong place.
    ASSERT_TRUE(archive.ReadInt(count));
    ASSERT_EQ(count, 4);
    std::vector<std::unique_ptr<CZelvanObject>> back;
    for (int i = 0; i < count; ++i)
    {
        back.push_back(ReadListedObject(archive, nullptr, nullptr));
        ASSERT_NE(back.back(), nullptr) << i;
    }
    // wxDynamicCast gives null for any other class, so these casts check both the kind and the
    // order written.
    auto* html = wxDynamicCast(back[0].get(), CWebHtml);
    auto* js = wxDynamicCast(back[1].get(), CWebJavaScript);
    auto* hr = wxDynamicCast(back[2].get(), CWebLine);
    auto* anchor = wxDynamicCast(back[3].get(), CWebBookmark);
    ASSERT_TRUE(html && js && hr && anchor);
    EXPECT_EQ(html->HTML, "<p>\\n</p>");
    EXPECT_EQ(html->Type, 6);
    EXPECT_EQ(js->ScriptName, "Digital Clock");
    EXPECT_FALSE(js->UseDiv);
    // The parameter was added as "Color|||#FF0000"; asking for "color" must still find it and
    // return only the part after the bars.
    EXPECT_EQ(js->GetParameterValue("color"), "#FF0000");
    EXPECT_EQ(hr->LineValue, 11);
    EXPECT_EQ(anchor->AnchorName, "top");
    EXPECT_EQ(anchor->Rect, wxRect(7, 8, 16, 16));
}

TEST(TextObjectKinds, ToolsAndTypeNames)
{
    struct Case
    {
        int ToolID;
        const char* ClassName;
        const char* TypeName;
        int ImageIndex;
    };
    const std::vector<Case> cases = {
        {16001, "CWebLine", "Line", 2},
        {16013, "CWebHtml", "Html", 15},
        {16023, "CWebBookmark", "Anchor", 16},
        {16029, "CWebJavaScript", "JavaScript", 33},
    };
    for (const Case& c : cases)
    {
        const CObjectKind* kind = CObjectKindRegistry::Get().FindByToolID(c.ToolID);
        ASSERT_NE(kind, nullptr) << c.ToolID;
        EXPECT_EQ(kind->ClassName, c.ClassName);
        EXPECT_EQ(kind->TypeName, c.TypeName);
        EXPECT_EQ(kind->ImageIndex, c.ImageIndex);
        // The created object belongs to the caller, while the kind found above is only looked at.
        std::unique_ptr<CZelvanObject> made(CObjectKindRegistry::Get().CreateObject(c.ClassName));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetName(), c.TypeName);
        EXPECT_EQ(made->GetImageIndex(), c.ImageIndex);
    }
}
