// The inspector rows of the layer and of the content placeholder: the rows
// each mode shows, values taken from edited rows, and the placeholder's
// record.

#include "support/ArchiveBytes.h"
#include "support/RecordArchive.h"
#include "support/TestSupport.h"

#include "document/ObjectKindRegistry.h"
#include "foundation/FileVersions.h"
#include "objects/containers/WebContentPlaceHolder.h"
#include "objects/containers/WebLayer.h"

#include <wx/frame.h>
#include <wx/propgrid/manager.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

using ArchiveBytes::ItemBytes;

namespace
{
// The inspector as the main window builds it, for one object.
class ContainerInspector
{
public:
    // Builds the rows in a frame that is never shown. The frame comes first because the manager
    // takes it as parent, and the page must be added before the object can put its rows into it.
    explicit ContainerInspector(CZelvanObject& object)
        : m_frame(new wxFrame(nullptr, wxID_ANY, "inspector", wxDefaultPosition, wxSize(400, 900)))
    {
        // Makes the library's extra editors, such as the spin control, known before a row asks for
        // one.
        wxPropertyGrid::RegisterAdditionalEditors();
        m_manager = new wxPropertyGridManager(m_frame, wxID_ANY, wxDefaultPosition, wxSize(400, 900));
        wxPropertyGridPage* page = m_manager->AddPage("Properties");
        m_manager->SelectPage(0);
        object.PopulatePropertyGrid(page);
    }
    // Destroying the frame also destroys the manager, its child window, so the manager needs no
    // delete of its own.
    ~ContainerInspector() { m_frame->Destroy(); }
    wxPropertyGrid* Grid() { return m_manager->GetGrid(); }
    wxPGProperty* Row(const wxString& name) { return Grid()->GetPropertyByName(name); }
    // False for a hidden row and for one that does not exist, so a misspelt name looks hidden.
    // Compare Row with nullptr where the difference matters.
    bool Shown(const wxString& name) { return Row(name) && !Row(name)->HasFlag(wxPG_PROP_HIDDEN); }

private:
    wxFrame* m_frame;
    wxPropertyGridManager* m_manager;
};

// Sets the row's value and hands it to the object, as the main window does.
void Edit(CZelvanObject& object, ContainerInspector& inspector, const wxString& name, const wxVariant& value)
{
    wxPGProperty* row = inspector.Row(name);
    // A missing row ends only this function; the calling test goes on.
    ASSERT_NE(row, nullptr) << name;
    // SetValue on a property sends no change event, so the object learns of the new value only
    // through the ApplyValue call below.
    row->SetValue(value);
    EXPECT_TRUE(object.ApplyValue(row)) << name;
}
} // namespace

TEST(ContainerRows, LayerRowsPerMode)
{
    REQUIRE_DISPLAY();
    const std::set<wxString> placed = {"Alignment", "Bottom", "Right", "RelativeHorizontalPosition",
                                       "RelativeVerticalPosition", "RelativeHorizontalSizing",
                                       "RelativeVerticalSizing"};
    const std::set<wxString> sticky = {"Delay", "OffsetX", "OffsetY", "Orientation"};
    // Alignment is in the sets of modes 0, 2 and 3, so the expectation is a set per mode and not
    // one mode per row.
    const std::map<int, std::set<wxString>> shown = {
        {0, placed},
        {1, sticky},
        {2, placed},
        {3, {"Alignment", "DockMode"}},
    };
    // The union of the sets above. Each row is checked in each mode, which also catches rows that
    // should have been hidden: mode 3 expects two of these shown and the other ten hidden. A new
    // mode-dependent row must be added here as well to be checked.
    const wxString modeRows[] = {"Alignment", "Bottom", "Right", "RelativeHorizontalPosition",
                                 "RelativeVerticalPosition", "RelativeHorizontalSizing", "RelativeVerticalSizing",
                                 "Delay", "OffsetX", "OffsetY", "Orientation", "DockMode"};
    CWebLayer layer(wxRect(0, 0, 100, 100));
    // Set before the inspector is built, so that the Delay row starts from it.
    layer.StickyDelay = 700;
    ContainerInspector inspector(layer);
    for (const char* always : {"BackgroundMode", "BorderColor", "BorderRadius", "BorderStyle", "BorderWidth", "Mode",
                               "Opacity", "Overflow"})
        EXPECT_TRUE(inspector.Shown(always)) << always;
    // Mode 1 comes first and last, so the sticky rows are hidden by the modes between and must
    // come back.
    for (int mode : {1, 0, 3, 2, 1})
    {
        SCOPED_TRACE(mode);
        Edit(layer, inspector, "Mode", long(mode));
        EXPECT_EQ(layer.Mode, mode);
        for (const wxString& row : modeRows)
            EXPECT_EQ(inspector.Shown(row), shown.at(mode).count(row) == 1) << row;
    }
    // Hidden rows keep their values.
    EXPECT_EQ(layer.StickyDelay, 700);

    // Background modes.
    const std::map<int, std::set<wxString>> fills = {
        {0, {"BackgroundColor"}},
        {1, {"BackgroundImage", "HorizontalAlignment", "Repeat", "VerticalAlignment"}},
        {2, {}},
        {3, {"BackgroundColor", "GradientColor", "GradientStyle"}},
        {4, {"GradientStyle", "GradientName"}},
    };
    // Runs from 0 to 4 in key order. GradientStyle has to stay shown on the step from 3 to 4,
    // while BackgroundColor and GradientColor go.
    for (const auto& fill : fills)
    {
        SCOPED_TRACE(fill.first);
        Edit(layer, inspector, "BackgroundMode", long(fill.first));
        for (const char* row : {"BackgroundColor", "BackgroundImage", "HorizontalAlignment", "Repeat",
                                "VerticalAlignment", "GradientColor", "GradientStyle", "GradientName"})
            EXPECT_EQ(inspector.Shown(row), fill.second.count(row) == 1) << row;
    }

    // Values reach the layer.
    Edit(layer, inspector, "Right", wxString("12"));
    Edit(layer, inspector, "Bottom", wxString(""));
    // The layer is still in mode 1, where DockMode is hidden: an edit reaches the layer whether or
    // not its row is shown.
    Edit(layer, inspector, "DockMode", long(6));
    Edit(layer, inspector, "Orientation", long(7));
    Edit(layer, inspector, "OffsetX", long(9));
    Edit(layer, inspector, "RelativeVerticalSizing", true);
    Edit(layer, inspector, "Opacity", long(30));
    Edit(layer, inspector, "Overflow", long(3));
    EXPECT_EQ(layer.RightPosition, "12");
    EXPECT_EQ(layer.DockMode, 6);
    EXPECT_EQ(layer.StickyOrientation, 7);
    EXPECT_EQ(layer.StickyOffsetX, 9);
    EXPECT_TRUE(layer.RelativeVerticalSizing);
    EXPECT_EQ(layer.Opacity, 30);
    EXPECT_EQ(layer.Overflow, 3);
    // A row the layer does not know is also answered with true, so the check in Edit does not
    // prove that a value was stored; the field comparisons above do.
    wxStringProperty unknown("NoSuchRow", "NoSuchRow");
    EXPECT_TRUE(layer.ApplyValue(&unknown));
}

TEST(ContainerRows, PlaceHolderRowsRecordAndKind)
{
    REQUIRE_DISPLAY();
    CWebContentPlaceHolder holder(wxRect(0, 0, 100, 100));
    EXPECT_EQ(holder.GetName(), "ContentPlaceHolder");
    EXPECT_EQ(holder.GetImageIndex(), 47);
    EXPECT_EQ(holder.BackgroundColor, wxColour(255, 255, 255));
    EXPECT_EQ(holder.BorderStyle, 2);
    EXPECT_EQ(holder.GetHTMLCode(false), "");
    const CObjectKind* kind = CObjectKindRegistry::Get().FindByToolID(16074);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->ClassName, "CWebContentPlaceHolder");
    {
        ContainerInspector inspector(holder);
        // Compared with nullptr because the row must not exist at all, not merely be hidden.
        EXPECT_EQ(inspector.Row("Opacity"), nullptr);
        const std::map<int, std::set<wxString>> fills = {
            {0, {"BackgroundColor"}},
            {1, {"BackgroundImage", "HorizontalAlignment", "Repeat", "VerticalAlignment"}},
            {2, {}},
        };
        for (int mode : {1, 2, 0})
        {
            SCOPED_TRACE(mode);
            Edit(holder, inspector, "BackgroundMode", long(mode));
            for (const char* row : {"BackgroundColor", "BackgroundImage", "HorizontalAlignment", "Repeat",
                                    "VerticalAlignment"})
                EXPECT_EQ(inspector.Shown(row), fills.at(mode).count(row) == 1) << row;
        }
        Edit(holder, inspector, "Alignment", long(2));
        Edit(holder, inspector, "Overflow", long(1));
        Edit(holder, inspector, "BorderWidth", long(3));
        // HorizontalAlign, set by the Alignment row, is a different field from
        // HorizontalAlignment, which is given another value below.
        EXPECT_EQ(holder.HorizontalAlign, 2);
        EXPECT_EQ(holder.Overflow, 1);
        EXPECT_EQ(holder.BorderWidth, 3);
    }

    // The record after the base record; the alignment travels in the base.
    holder.BorderColor = wxColour(1, 2, 3);
    holder.BackgroundColor = wxColour(4, 5, 6);
    holder.BackgroundImage = "http://example.org/a.png";
    holder.Repeat = 3;
    holder.HorizontalAlignment = 1;
    holder.VerticalAlignment = 2;
    // Stores the base record alone: the qualified call bypasses the placeholder's own Serialize.
    // It refers to the holder, so it writes the values the holder has at the time of the call.
    struct BasePart
    {
        CWebContentPlaceHolder& object;
        bool Serialize(wxSerialize& archive) { return object.CZelvanObject::Serialize(archive); }
    } base{holder};
    // Taking the base bytes from the code itself pins only the placeholder's part, so a change to
    // the base record does not break this comparison.
    ArchiveBytes::Bytes expected = StoreRecord(base, BodyVersionCurrent);
    // The two colours differ in every component, so swapped colours or channels would change the
    // bytes.
    ArchiveBytes::Append(expected, ItemBytes()
                                       .Int(1)
                                       .Color(1, 2, 3)
                                       .Color(4, 5, 6)
                                       .Int(3)
                                       .Str("http://example.org/a.png")
                                       .Int(3)
                                       .Int(1)
                                       .Int(2)
                                       .Get());
    const ArchiveBytes::Bytes written = StoreRecord(holder, BodyVersionCurrent);
    EXPECT_EQ(written, expected);
    CWebContentPlaceHolder read;
    ASSERT_TRUE(LoadRecord(written, read, BodyVersionCurrent));
    EXPECT_EQ(read.HorizontalAlign, 2);
    EXPECT_EQ(read.Overflow, 1);
    // Storing the loaded object again also covers stored fields not compared one by one, such as
    // the colours and the image name.
    EXPECT_EQ(StoreRecord(read, BodyVersionCurrent), written);
}
