/*
 * Exercises the effect dialog from both sides: the opener, who sets type, picture and fields
 * before OnInitDialog and fetches the values with OnOK, and the user, who changes rows and presses
 * a button. The fixture holds one dialog at a time, and its helpers open it, play the user and run
 * the event loop. A changed row sets a field and schedules a one-shot timer, which starts a
 * computation in the background. The result returns through the event loop, so a test has to wait
 * for it before it reads the preview box. UpdatePreview computes the same preview at once and
 * serves as the yardstick for the background path.
 */
#include "imagingdialogs/FilterDlg.h"

#include "document/SpinRowEditor.h"
#include "app/ZelvanApp.h"
#include "dialogs/DialogTestSupport.h"
#include "document/ColourPropertyZqe.h"
#include "imaging/Effect.h"
#include "imagingdialogs/wxPreviewBox.h"
#include "support/MemoryCatalogLoader.h"
#include "support/PictureBytes.h"
#include "support/PixelProbe.h"
#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <wx/propgrid/propgrid.h>
#include <wx/stopwatch.h>
#include <wx/testing.h>
#include <wx/timer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
using FilterRows = std::vector<std::pair<std::string, std::string>>;

// An invalid colour gets a word of its own, so that the expectation tables can tell "no colour"
// from black, which reads #000000.
std::string FilterColourText(const wxColour& colour)
{
    return colour.IsOk() ? colour.GetAsString(wxC2S_HTML_SYNTAX).ToStdString() : std::string("unset");
}

// The grid as the user sees it: the category first, then every row with
// its value (colours as #RRGGBB).
FilterRows FilterGridRows(wxPropertyGrid* grid)
{
    FilterRows rows;
    // The categories flag is needed because a plain walk over the properties would leave out the
    // "Settings" heading that the expected lists start with.
    for (wxPropertyGridIterator it = grid->GetIterator(wxPG_ITERATE_NORMAL | wxPG_ITERATE_CATEGORIES); !it.AtEnd();
         ++it)
    {
        wxPGProperty* property = *it;
        std::string value;
        // The category is tested first and the colour row before the general case, whose text form
        // of a colour would not be the #RRGGBB the tables use.
        if (property->IsCategory())
            value = "category";
        else if (auto* colour = dynamic_cast<wxColourPropertyZqe*>(property))
            value = FilterColourText(colour->GetColour());
        else
            value = property->GetValueAsString().utf8_string();
        // The tests look rows up by label through GetProperty, which searches by name. That works
        // as long as both are equal, so the equality is checked on every row read here.
        EXPECT_EQ(property->GetName(), property->GetLabel());
        rows.emplace_back(property->GetLabel().utf8_string(), value);
    }
    return rows;
}

// The opener's part, then the user's: action gets the shown dialog and
// gives the button that closes it.
class FilterUser : public wxExpectModalBase<CFilterDlg>
{
public:
    explicit FilterUser(std::function<int(CFilterDlg*)> action) : m_action(std::move(action)) {}

protected:
    // The hook behind wxTEST_DIALOG hands the returned value to ShowModal's caller instead of
    // entering the modal loop. The button therefore has to be pressed here for the dialog's own
    // closing code to run.
    int OnInvoked(CFilterDlg* dialog) const override
    {
        const int answer = m_action(dialog);
        Press(dialog, answer);
        return answer;
    }

private:
    std::function<int(CFilterDlg*)> m_action;
};

// A colour gradient with a white square near the top left (where the
// picture is large enough).
void FilterSourcePicture(CImageEx& picture, int width, int height)
{
    wxImage image(width, height);
    // The scaling divides by the size, so the gradients stop just short of 255: in a picture 160
    // wide, the last column gives 159 * 255 / 160 = 253. Blue starts again at 0 where x + y
    // reaches 256, which happens at 400 by 300 but not at 160 by 80.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetRGB(x, y, static_cast<unsigned char>(x * 255 / width), static_cast<unsigned char>(y * 255 / height),
                         static_cast<unsigned char>((x + y) % 256));
    // 16 is where the square ends, 4 + 12, so a smaller picture keeps the bare gradient.
    if (width >= 16 && height >= 16)
        image.SetRGB(wxRect(4, 4, 12, 12), 255, 255, 255);
    picture.Image = image;
}

// Keeps one dialog for a test and cleans up after it. Googletest calls TearDown even when SetUp
// has skipped the test, which is why TearDown checks the pointers before it uses them.
class FilterDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!HasDisplay())
            GTEST_SKIP() << "needs a display";
        PictureBytes::EnsureImageHandlers();
        // The cast gives null when the tests run under another application class; the stencil
        // tests then skip, as they need its resources folder.
        m_app = dynamic_cast<CZelvanApp*>(wxTheApp);
        if (m_app)
            m_oldResources = m_app->m_strResourcesDir;
    }
    void TearDown() override
    {
        if (m_dialog)
            m_dialog->Destroy();
        if (m_app)
            m_app->m_strResourcesDir = m_oldResources;
        // Destroy only queues a top-level window for deletion. Idle processing deletes it, so that
        // no dialog is left over for the next test.
        wxTheApp->ProcessIdle();
    }
    // As the opener makes it: a new dialog, the type, the picture, and
    // OnInitDialog; then waits for the first preview, which is computed in
    // the background. prepare sets further fields before OnInitDialog.
    CFilterDlg* Open(int type, const std::function<void(CFilterDlg*)>& prepare = nullptr, int width = 160,
                     int height = 80)
    {
        // A test may call Open again and again in a loop; the previous dialog goes away here, and
        // pointers to it, its grid or its timer must not be used afterwards.
        if (m_dialog)
            m_dialog->Destroy();
        m_dialog = new CFilterDlg(nullptr, CFilterDlg::ID_FILTERDLG, _("Filter"));
        // Type, picture and whatever prepare sets have to be in place before OnInitDialog, which
        // builds the rows for the type and starts the first preview.
        m_dialog->m_type = type;
        FilterSourcePicture(m_dialog->m_sourceImage.Image, width, height);
        if (prepare)
            prepare(m_dialog);
        m_dialog->OnInitDialog();
        // Leaves the dialog at rest, with no computation running, so that a test can count or time
        // its own updates from here.
        WaitForPreview();
        return m_dialog;
    }
    // Shows the open dialog; the action's answer closes it.
    int Show(std::function<int(CFilterDlg*)> action)
    {
        // The dialog object outlives the modal call, so a test can still call OnOK on it and look
        // at its fields after it was closed.
        int result = 0;
        wxTEST_DIALOG(result = m_dialog->ShowModal(), FilterUser(std::move(action)));
        return result;
    }
    // The preview as an image, with the dialog's own bitmap.
    wxImage Preview() const { return m_dialog->m_previewBox->GetBitmap().ConvertToImage(); }
    // Runs the event loop for the time given.
    static void RunEvents(int milliseconds)
    {
        // Used to show that something does not happen: timers and thread events that are still due
        // get their chance to arrive within this time.
        wxStopWatch watch;
        while (watch.Time() < milliseconds)
        {
            wxYield();
            wxMilliSleep(2);
        }
    }
    // Runs the event loop until the preview being computed in the
    // background has been taken in.
    void WaitForPreview() const
    {
        // The busy flag falls only when the result is handled on this thread, so sleeping alone
        // would wait in vain; wxYield delivers the event.
        wxStopWatch watch;
        // Generous: a busy machine computes slowly; the wait ends with the work.
        while (m_dialog->m_previewBusy && watch.Time() < 120000)
        {
            wxYield();
            wxMilliSleep(1);
        }
        // Tells a finished computation from a wait that ran into the time limit.
        EXPECT_FALSE(m_dialog->m_previewBusy);
    }
    // Puts a shipped-data folder with a "stencils" folder in place.
    std::filesystem::path UseResources()
    {
        // The caller must have checked m_app. The old path comes back in TearDown, and the folder
        // has to be filled before Open, because the stencil row is built when the dialog opens.
        m_app->m_strResourcesDir = m_resources.W();
        std::filesystem::create_directories(m_resources / "stencils");
        return m_resources / "stencils";
    }

    CZelvanApp* m_app = nullptr;
    // The application's resources path from before the test, put back in TearDown because the
    // application object is shared by all tests.
    wxString m_oldResources;
    // As a member it lives until after TearDown, so the application's path is put back before this
    // object goes.
    ScratchFolder m_resources{"orvelle-filter"};
    // A plain pointer, since wxWidgets windows are ended with Destroy and not with delete. A test
    // that destroys the dialog itself must set this to null, or Open or TearDown would destroy it
    // a second time.
    CFilterDlg* m_dialog = nullptr;
};

// Compares the colour bytes alone; transparency and mask need checks of their own. The size test
// comes before memcmp, so that it reads no further than both buffers reach, and the cast keeps the
// product from being computed as int. Two invalid images count as different.
bool FilterSameBytes(const wxImage& a, const wxImage& b)
{
    return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize()
           && std::memcmp(a.GetData(), b.GetData(), static_cast<size_t>(a.GetWidth()) * a.GetHeight() * 3) == 0;
}
} // namespace

TEST_F(FilterDlgTest, LayoutAndIdentity)
{
    Open(29);
    // The numbers are written out on purpose instead of using the dialog's constants, so that a
    // changed constant shows up here.
    EXPECT_EQ(m_dialog->GetId(), 10042);
    EXPECT_EQ(m_dialog->GetName(), "dialog");
    // This style keeps command events from travelling on from the dialog to its parent window.
    EXPECT_TRUE(m_dialog->GetExtraStyle() & wxWS_EX_BLOCK_EVENTS);
    EXPECT_EQ(m_dialog->m_propertyGrid->GetId(), 11150);
    EXPECT_TRUE(m_dialog->m_propertyGrid->HasFlag(wxPG_SPLITTER_AUTO_CENTER));
    EXPECT_EQ(m_dialog->m_previewBox->GetId(), 11056);
    EXPECT_EQ(m_dialog->m_previewBox->GetName(), "staticBitmap");
    // The size is given in dialog units, which depend on the font, so the expected pixels are
    // computed and not fixed.
    EXPECT_EQ(m_dialog->m_previewBox->GetSize(), m_dialog->ConvertDialogToPixels(wxSize(175, 150)));
    EXPECT_NE(m_dialog->FindWindow(wxID_OK), nullptr);
    EXPECT_NE(m_dialog->FindWindow(wxID_CANCEL), nullptr);
    // Creation by class name runs the default constructor without making a window. The fields must
    // then hold their start values and the control pointers must be null. No window exists, so a
    // unique_ptr may delete the object.
    std::unique_ptr<wxObject> byName(wxCreateDynamicObject("CFilterDlg"));
    auto* unmade = dynamic_cast<CFilterDlg*>(byName.get());
    ASSERT_NE(unmade, nullptr);
    EXPECT_EQ(unmade->m_type, 0);
    EXPECT_EQ(unmade->m_propertyGrid, nullptr);
    EXPECT_FALSE(unmade->m_color1.IsOk());
    EXPECT_FALSE(unmade->m_updatePending);
}

// Every type the dialog is opened for: the title, the rows with their start
// values, and what OK returns.
TEST_F(FilterDlgTest, EveryDialogTypeShowsItsRowsAndReturnsItsValues)
{
    struct Case
    {
        int type;
        const char* title;
        FilterRows rows;
        // The values are listed as the effect stores them, not in the order of the rows. For type
        // 57 the rows read Distance 100, Distortion 0, Frequency 10, while P1 is the frequency 10,
        // P2 the distance 100, P3 the distortion 0, and P4 is 100 without any row.
        int p1, p2, p3, p4;
        std::string c1, c2;
    };
    const std::string unset = "unset";
    // Rows that look alike may fill different fields: the single Radius of type 60 goes to P2 and
    // leaves P1 at 0, while the Width of type 31 goes to P1. Type 64 has no rows at all and still
    // returns 255 in P1.
    const Case cases[] = {
        {26, "Stencil", {{"Stencil", "(None)"}}, 0, 0, 0, 0, unset, unset},
        {27, "Colorize", {{"Color", "#FF0000"}}, 0, 0, 0, 0, "#FF0000", unset},
        {29, "Pixelate", {{"Pixel Size", "4"}}, 4, 0, 0, 0, unset, unset},
        {30, "Oil Painting", {{"Size", "2"}, {"Coarseness", "50"}}, 2, 50, 0, 0, unset, unset},
        {31, "Soft Edges", {{"Width", "10"}}, 10, 0, 0, 0, unset, unset},
        {32, "Inner BevelFrame", {{"Width", "20"}, {"Smooth", "10"}}, 20, 10, 0, 0, unset, unset},
        {33, "Splash", {{"Size", "10"}}, 10, 0, 0, 0, unset, unset},
        {34, "Hue/Saturation", {{"Hue", "100"}, {"Saturation", "100"}}, 100, 100, 0, 0, unset, unset},
        {35, "FishEye", {{"Value", "0"}}, 0, 0, 0, 0, unset, unset},
        {36, "Metallic", {{"Value", "0"}}, 0, 0, 0, 0, unset, unset},
        {37, "Gold", {{"Value", "0"}}, 0, 0, 0, 0, unset, unset},
        {38, "Ice", {{"Value", "0"}}, 0, 0, 0, 0, unset, unset},
        {39, "Old Photo", {{"Value", "20"}}, 20, 0, 0, 0, unset, unset},
        {42, "Motion Blur", {{"Angle", "0"}, {"Radius", "10"}}, 0, 10, 0, 0, unset, unset},
        {43, "Psychedelic", {{"Value", "50"}, {"Frequency", "20"}}, 50, 20, 0, 0, unset, unset},
        {44, "Solarize", {{"Value", "64"}}, 64, 0, 0, 0, unset, unset},
        {51, "Ripple", {{"Value", "20"}}, 20, 0, 0, 0, unset, unset},
        {52, "Mosaic Tiles", {{"Pixel Size", "20"}}, 20, 0, 0, 0, unset, unset},
        {54, "Threshold", {{"Value", "128"}}, 128, 0, 0, 0, unset, unset},
        {55, "Sketch", {{"Value", "128"}}, 128, 0, 0, 0, unset, unset},
        {57, "Water Reflection", {{"Distance", "100"}, {"Distortion", "0"}, {"Frequency", "10"}}, 10, 100, 0, 100,
         unset, unset},
        {59, "Impressionism", {{"Hue", "30"}}, 30, 0, 0, 0, unset, unset},
        {60, "Gaussian Blur", {{"Radius", "8"}}, 0, 8, 0, 0, unset, unset},
        {61, "Neon Glow", {{"Color", "#8A2BE2"}, {"Radius", "140"}, {"Amount", "20"}}, 20, 140, 0, 0, "#8A2BE2", unset},
        {62, "Glow", {{"Radius", "140"}, {"Amount", "20"}}, 20, 140, 0, 0, unset, unset},
        {63, "Replace Color", {{"Color", "#FFFFFF"}, {"New Color", "#C0C0C0"}, {"Tolerance", "0"}}, 0, 0, 0, 0,
         "#FFFFFF", "#C0C0C0"},
        {64, "Texture", {}, 255, 0, 0, 0, unset, unset},
        {67, "Aquarelle", {{"Value", "5"}}, 5, 0, 0, 0, unset, unset},
        {70, "Diffuse", {{"Value", "6"}}, 6, 0, 0, 0, unset, unset},
        {75, "Buttonize", {{"Angle", "135"}, {"Height", "20"}, {"Elevation", "10"}}, 135, 20, 10, 0, unset, unset},
        {76, "Slice", {{"X", "3"}, {"Y", "3"}}, 3, 3, 0, 0, unset, unset},
        {78, "Split", {{"Horizontal", "3"}, {"Vertical", "3"}, {"Space", "5"}}, 3, 3, 5, 0, unset, unset},
        {79, "Reflection", {{"Amount", "80"}}, 80, 0, 0, 0, unset, unset},
    };
    // Every type the catalogue marks for the dialog is in the table.
    int dialogTypes = 0;
    for (int type = 0; type < CEffect::TypeCount; ++type)
        dialogTypes += CEffect::HasDialog(type) ? 1 : 0;
    // The table holds one type more than HasDialog reports, hence the + 1. Only the counts are
    // compared, so a newly marked type without a table row fails here, though the message will not
    // name it.
    EXPECT_EQ(dialogTypes + 1, static_cast<int>(std::size(cases)));

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.title);
        Open(c.type);
        // FilterGridRows reports the category as a row of its own, so it has to lead the expected
        // list.
        FilterRows expected{{"Settings", "category"}};
        expected.insert(expected.end(), c.rows.begin(), c.rows.end());
        // The lambda runs inside ShowModal, while the dialog is still open; the values it returns
        // are checked after closing.
        const int answer = Show([&](CFilterDlg* dialog) {
            EXPECT_EQ(dialog->GetTitle(), c.title);
            EXPECT_EQ(FilterGridRows(dialog->m_propertyGrid), expected);
            EXPECT_TRUE(dialog->m_previewBox->GetBitmap().IsOk()) << "the first preview is shown";
            return wxID_OK;
        });
        EXPECT_EQ(answer, wxID_OK);
        // The opener's record keeps its type, P5 and P6.
        CEffect effect;
        effect.Type = c.type;
        // 7 and 8 are marks that differ from the dialog's own values, so an OnOK that wrote to
        // these two fields would be noticed.
        effect.P5 = 7;
        effect.P6 = 8;
        m_dialog->OnOK(effect);
        EXPECT_EQ(effect.Type, c.type);
        EXPECT_EQ(std::vector<int>({effect.P1, effect.P2, effect.P3, effect.P4, effect.P5, effect.P6}),
                  std::vector<int>({c.p1, c.p2, c.p3, c.p4, 7, 8}));
        EXPECT_EQ(FilterColourText(effect.Color1), c.c1);
        EXPECT_EQ(FilterColourText(effect.Color2), c.c2);
        // This holds for the stencil type as well: the row shows "(None)", but what is returned is
        // the empty name.
        EXPECT_EQ(effect.Text, "");
    }
}

TEST_F(FilterDlgTest, AnExistingSliceKeepsItsValues)
{
    // With existing set, 4 and 2 are shown and returned as they are; without it the same 4 and 2
    // give way to the start values 3 and 3. The pair 0 and 99 shows that an existing slice keeps
    // unusual numbers too.
    struct Case
    {
        bool existing;
        int p1, p2;
        std::string x, y;
        int returned1, returned2;
    } cases[] = {
        {true, 4, 2, "4", "2", 4, 2},
        {false, 4, 2, "3", "3", 3, 3},
        {true, 0, 99, "0", "99", 0, 99},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.existing << " " << c.p1 << " " << c.p2);
        // The fields are set through prepare because OnInitDialog decides there whether to keep
        // them or replace them with the start values.
        Open(CEffect::TypeSlice, [&](CFilterDlg* dialog) {
            dialog->m_existingEffect = c.existing;
            dialog->m_param1 = c.p1;
            dialog->m_param2 = c.p2;
        });
        Show([&](CFilterDlg* dialog) {
            EXPECT_EQ(FilterGridRows(dialog->m_propertyGrid),
                      FilterRows({{"Settings", "category"}, {"X", c.x}, {"Y", c.y}}));
            return wxID_OK;
        });
        CEffect effect;
        m_dialog->OnOK(effect);
        EXPECT_EQ(effect.P1, c.returned1);
        EXPECT_EQ(effect.P2, c.returned2);
    }
}

// Several types appear twice, once for each row looked at. An empty help text in the table means
// that the row must have none.
TEST_F(FilterDlgTest, RowsAreSpinControlsWithTheirRangeAndHelp)
{
    struct Case
    {
        int type;
        const char* label;
        int minimum, maximum;
        const char* help;
    } cases[] = {
        {29, "Pixel Size", 2, 50, "Specifies the pixel size."},
        {31, "Width", 0, 100, "Specifies the edge width."},
        {32, "Width", 2, 50, "Specifies the frame width."},
        {32, "Smooth", 0, 50, "Specifies the blur effect."},
        {33, "Size", 2, 50, "Specifies the 'splash' size."},
        {34, "Hue", 0, 200, "Specifies the hue effect."},
        {34, "Saturation", 0, 200, "Specifies the saturation effect."},
        {42, "Angle", 0, 360, "Specifies the angle of the motion blur."},
        {42, "Radius", 0, 100, ""},
        {35, "Value", -255, 255, ""},
        {57, "Distortion", -100, 100, ""},
        {30, "Size", 1, 8, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.type << " " << c.label);
        Open(c.type);
        wxPGProperty* row = m_dialog->m_propertyGrid->GetProperty(c.label);
        ASSERT_NE(row, nullptr);
        // The editor is one shared instance, so comparing pointers is enough to see that the row
        // uses it.
        EXPECT_EQ(row->GetEditorClass(), wxPGSpinRowEditor::Get());
        EXPECT_EQ(row->GetAttribute(wxPG_ATTR_MIN).GetLong(), c.minimum);
        EXPECT_EQ(row->GetAttribute(wxPG_ATTR_MAX).GetLong(), c.maximum);
        EXPECT_EQ(row->GetHelpString(), c.help);
    }
}

TEST_F(FilterDlgTest, AChangedRowSetsItsFieldAndSchedulesOneUpdate)
{
    struct Case
    {
        int type;
        const char* label;
        wxVariant value;
        // All four values are compared, so a row that also wrote to a neighbouring field would
        // fail. The frequency of type 57, set to 33, must give 33, 100, 0, 100.
        std::vector<int> params; // P1 to P4 afterwards
        std::string c1, c2;
    } cases[] = {
        {30, "Coarseness", wxVariant(100L), {2, 100, 0, 0}, "unset", "unset"},
        {30, "Size", wxVariant(8L), {8, 50, 0, 0}, "unset", "unset"},
        {43, "Frequency", wxVariant(7L), {50, 7, 0, 0}, "unset", "unset"},
        {57, "Frequency", wxVariant(33L), {33, 100, 0, 100}, "unset", "unset"},
        {57, "Distortion", wxVariant(-40L), {10, 100, -40, 100}, "unset", "unset"},
        {75, "Elevation", wxVariant(200L), {135, 20, 200, 0}, "unset", "unset"},
        {60, "Radius", wxVariant(50L), {0, 50, 0, 0}, "unset", "unset"},
        {61, "Amount", wxVariant(90L), {90, 140, 0, 0}, "#8A2BE2", "unset"},
        {63, "New Color", WXVARIANT(wxColour(1, 2, 3)), {0, 0, 0, 0}, "#FFFFFF", "#010203"},
        {63, "Color", WXVARIANT(wxColour(9, 8, 7)), {0, 0, 0, 0}, "#090807", "#C0C0C0"},
        {27, "Color", WXVARIANT(wxColour(0, 128, 0)), {0, 0, 0, 0}, "#008000", "unset"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.type << " " << c.label);
        Open(c.type);
        // The first preview is started by OnInitDialog without the timer, so a freshly opened
        // dialog has nothing scheduled.
        EXPECT_FALSE(m_dialog->m_updatePending);
        EXPECT_EQ(m_dialog->m_previewTimer, nullptr);
        // ChangePropertyValue validates the value and sends the change event as if the user had
        // typed it; SetPropertyValue would send none, and the dialog would not notice.
        m_dialog->m_propertyGrid->ChangePropertyValue(c.label, c.value);
        EXPECT_EQ(std::vector<int>({m_dialog->m_param1, m_dialog->m_param2, m_dialog->m_param3, m_dialog->m_param4}),
                  c.params);
        EXPECT_EQ(FilterColourText(m_dialog->m_color1), c.c1);
        EXPECT_EQ(FilterColourText(m_dialog->m_color2), c.c2);
        EXPECT_TRUE(m_dialog->m_updatePending);
        ASSERT_NE(m_dialog->m_previewTimer, nullptr);
        // No event is handled between the change and these checks, so the timer cannot fire in
        // between, however slow the machine is.
        EXPECT_TRUE(m_dialog->m_previewTimer->IsRunning());
        EXPECT_TRUE(m_dialog->m_previewTimer->IsOneShot());
        EXPECT_EQ(m_dialog->m_previewTimer->GetInterval(), 75);
    }
}

TEST_F(FilterDlgTest, ANullValueDoesNothingAndAnUnknownRowStillSchedules)
{
    Open(29);
    wxPGProperty* row = m_dialog->m_propertyGrid->GetProperty("Pixel Size");
    ASSERT_NE(row, nullptr);
    // This makes the row's value null, as when the user empties the field. The handler must then
    // keep the old 4 and schedule nothing.
    row->SetValueToUnspecified();
    wxPropertyGridEvent nothing(wxEVT_PG_CHANGED, CFilterDlg::ID_FILTER_GRID);
    nothing.SetProperty(row);
    m_dialog->OnPropertyGridChange(nothing);
    EXPECT_EQ(m_dialog->m_param1, 4);
    EXPECT_FALSE(m_dialog->m_updatePending);

    // An event without a property must be recognised before the handler asks for a name or a
    // value.
    wxPropertyGridEvent noRow(wxEVT_PG_CHANGED, CFilterDlg::ID_FILTER_GRID);
    m_dialog->OnPropertyGridChange(noRow);
    EXPECT_FALSE(m_dialog->m_updatePending);

    // A row of another name: no field changes, an update all the same.
    wxIntProperty stranger("Radius", "Radius", 77);
    // The row belongs to no grid and its name matches no row of type 29. The fields stay at 4, 0,
    // 0, 0, but the update is scheduled regardless of whether a field was matched.
    wxPropertyGridEvent other(wxEVT_PG_CHANGED, CFilterDlg::ID_FILTER_GRID);
    other.SetProperty(&stranger);
    m_dialog->OnPropertyGridChange(other);
    EXPECT_EQ(std::vector<int>({m_dialog->m_param1, m_dialog->m_param2, m_dialog->m_param3, m_dialog->m_param4}),
              std::vector<int>({4, 0, 0, 0}));
    EXPECT_TRUE(m_dialog->m_updatePending);
}

// Three changes give one update, run by the timer, showing the last value;
// the preview is the effect on the whole picture, scaled to fit.
TEST_F(FilterDlgTest, ABurstOfChangesCostsOneUpdateShowingTheLast)
{
    Open(29);
    // The picture gets the box less two pixels each way, here 200 by 150, so a picture of 160 by
    // 80 is shown at 200 by 100.
    m_dialog->m_previewBox->SetSize(202, 152);
    m_dialog->UpdatePreview();
    // Copies of a wxBitmap share their data, and IsSameAs compares that sharing and not the
    // pixels. It therefore tells whether the box has been given a new bitmap since.
    const wxBitmap first = m_dialog->m_previewBox->GetBitmap();

    m_dialog->m_propertyGrid->ChangePropertyValue("Pixel Size", 10L);
    // The address is kept to see that later changes do not make a second timer. The update below
    // destroys the timer, after which this pointer must not be followed.
    wxTimer* timer = m_dialog->m_previewTimer.get();
    ASSERT_NE(timer, nullptr);
    m_dialog->m_propertyGrid->ChangePropertyValue("Pixel Size", 20L);
    m_dialog->m_propertyGrid->ChangePropertyValue("Pixel Size", 30L);
    EXPECT_EQ(m_dialog->m_previewTimer.get(), timer) << "later changes find the update pending";
    EXPECT_TRUE(m_dialog->m_previewBox->GetBitmap().IsSameAs(first)) << "nothing is computed before the timer";

    // The event is made by hand and sent through the dialog's handlers, so the test need not wait
    // 75 ms and knows exactly when the update starts.
    wxTimerEvent tick(*timer);
    m_dialog->ProcessWindowEvent(tick);
    EXPECT_FALSE(m_dialog->m_updatePending);
    EXPECT_EQ(m_dialog->m_previewTimer, nullptr);
    EXPECT_TRUE(m_dialog->m_previewBusy);
    WaitForPreview();
    const wxBitmap shown = m_dialog->m_previewBox->GetBitmap();
    EXPECT_FALSE(shown.IsSameAs(first));

    // The picture is smaller than the box, so the effect runs on the full picture with the
    // unscaled size 30, and the result is enlarged afterwards. The other order would give other
    // bytes.
    CImageEx expected;
    FilterSourcePicture(expected, 160, 80);
    expected.Pixelate(30);
    EXPECT_TRUE(FilterSameBytes(shown.ConvertToImage(), expected.Image.Scale(200, 100, wxIMAGE_QUALITY_BILINEAR)));

    // A timer event without a pending update changes nothing.
    wxTimer stray;
    // OnTimer has to look at the pending flag first, because an event can still arrive when its
    // update has been dealt with.
    wxTimerEvent late(stray);
    m_dialog->OnTimer(late);
    EXPECT_TRUE(m_dialog->m_previewBox->GetBitmap().IsSameAs(shown));

    // A change after the update starts a new timer.
    m_dialog->m_propertyGrid->ChangePropertyValue("Pixel Size", 2L);
    EXPECT_TRUE(m_dialog->m_updatePending);
    EXPECT_NE(m_dialog->m_previewTimer, nullptr);
}

// The same with the toolkit's timer: one update, not before 75 ms.
TEST_F(FilterDlgTest, TheTimerRunsOneUpdateAfterSeventyFiveMilliseconds)
{
    Open(29);
    int ticks = 0;
    long firedAt = -1;
    wxStopWatch watch;
    // Handlers bound later are asked first. Skip passes the event on to the dialog's own handler,
    // without which no update would run.
    m_dialog->Bind(wxEVT_TIMER, [&](wxTimerEvent& event) {
        ++ticks;
        firedAt = watch.Time();
        event.Skip();
    });
    const wxBitmap first = m_dialog->m_previewBox->GetBitmap();
    watch.Start();
    m_dialog->m_propertyGrid->ChangePropertyValue("Pixel Size", 10L);
    // Sleeping handles no events, so all three changes are made before the timer can tick and must
    // share one update.
    wxMilliSleep(10);
    m_dialog->m_propertyGrid->ChangePropertyValue("Pixel Size", 20L);
    wxMilliSleep(10);
    m_dialog->m_propertyGrid->ChangePropertyValue("Pixel Size", 30L);
    RunEvents(300);
    WaitForPreview();
    EXPECT_EQ(ticks, 1);
    // One millisecond below the interval of 75 leaves room for rounding in whole milliseconds.
    EXPECT_GE(firedAt, 74);
    EXPECT_FALSE(m_dialog->m_updatePending);
    const wxImage shown = Preview();
    // Computes at once from the fields as they are now, with pixel size 30. Equal bytes mean that
    // the timer's update did not use 10 or 20.
    m_dialog->UpdatePreview();
    EXPECT_TRUE(FilterSameBytes(shown, Preview())) << "the update showed the third value";
    EXPECT_FALSE(m_dialog->m_previewBox->GetBitmap().IsSameAs(first));
}

TEST_F(FilterDlgTest, ClosingWithAnUpdatePendingRunsNoneAndCancelChangesNothing)
{
    for (int button : {wxID_CANCEL, wxID_OK})
    {
        SCOPED_TRACE(button);
        Open(29);
        // A deep copy, since plain assignment of a wxImage shares the pixels, and an effect
        // working in place would then change both sides of the comparison.
        const wxImage source = m_dialog->m_sourceImage.Image.Image.Copy();
        int ticks = 0;
        m_dialog->Bind(wxEVT_TIMER, [&](wxTimerEvent& event) {
            ++ticks;
            event.Skip();
        });
        const wxBitmap first = m_dialog->m_previewBox->GetBitmap();
        Show([&](CFilterDlg* dialog) {
            dialog->m_propertyGrid->ChangePropertyValue("Pixel Size", 40L);
            EXPECT_TRUE(dialog->m_updatePending);
            return button;
        });
        // Closing drops the scheduled update for OK just as for Cancel; the values are in the
        // fields already, so OK does not need the preview.
        EXPECT_FALSE(m_dialog->m_updatePending);
        EXPECT_EQ(m_dialog->m_previewTimer, nullptr);
        // Twice the timer's interval, so a timer that had survived the closing would have ticked
        // by now.
        RunEvents(150);
        EXPECT_EQ(ticks, 0);
        EXPECT_TRUE(m_dialog->m_previewBox->GetBitmap().IsSameAs(first));
        // The picture the opener handed over is as it came.
        EXPECT_TRUE(FilterSameBytes(m_dialog->m_sourceImage.Image.Image, source));
    }
    // Closed while the update is being computed: its result is not shown.
    Open(30, nullptr, 400, 300);
    const wxBitmap before = m_dialog->m_previewBox->GetBitmap();
    Show([&](CFilterDlg* dialog) {
        dialog->m_propertyGrid->ChangePropertyValue("Size", 8L);
        // Called directly to have the computation under way at the moment of closing, without
        // waiting for the timer.
        dialog->StartPreviewWork();
        EXPECT_TRUE(dialog->m_previewBusy);
        return wxID_CANCEL;
    });
    // The busy flag is cleared for a closed dialog too, so the wait ends; what must not happen is
    // that the box takes the new bitmap.
    WaitForPreview();
    EXPECT_TRUE(m_dialog->m_previewBox->GetBitmap().IsSameAs(before));

    // Destroyed with an update pending, or with one being computed: nothing
    // runs and nothing reaches the dialog afterwards.
    Open(29);
    m_dialog->m_propertyGrid->ChangePropertyValue("Pixel Size", 40L);
    m_dialog->Destroy();
    m_dialog = nullptr;
    RunEvents(150);
    Open(30, nullptr, 400, 300);
    m_dialog->m_propertyGrid->ChangePropertyValue("Size", 8L);
    m_dialog->StartPreviewWork();
    m_dialog->Destroy();
    m_dialog = nullptr;
    // Long enough for the worker to finish after its dialog is gone, so that its result event, if
    // it were sent to the dialog, would arrive while the loop runs.
    RunEvents(1500);
}

// A heavy effect is computed in the background: the dialog answers the user
// meanwhile, and changes made meanwhile are computed once more afterwards,
// so that the preview ends with the newest values.
TEST_F(FilterDlgTest, AHeavyUpdateLeavesTheDialogAnsweringAndEndsWithTheNewestValues)
{
    Open(30, nullptr, 400, 300);
    int results = 0;
    // Each finished computation reports back through a thread event, so counting these counts
    // computations. Skip lets the dialog take the result in.
    m_dialog->Bind(wxEVT_THREAD, [&](wxThreadEvent& event) {
        ++results;
        event.Skip();
    });
    m_dialog->m_propertyGrid->ChangePropertyValue("Size", 8L);
    // The preview is computed on the picture scaled down to the box, the
    // radius alike.
    const wxSize box = m_dialog->m_previewBox->GetSize() - wxSize(2, 2);
    const double ratio = 400.0 / 300.0;
    const wxSize fitted = ratio > static_cast<double>(box.x) / box.y
                              ? wxSize(box.x, static_cast<int>(box.x / ratio))
                              : wxSize(static_cast<int>(box.y * ratio), box.y);
    // If the box could hold the whole picture, nothing would be scaled down and the expectations
    // below would not fit.
    ASSERT_LT(fitted.x, 400) << "the box is smaller than the picture";
    // Uses the same quality for shrinking as the dialog does, since another filter would give
    // other bytes at the end of the test.
    const auto scaled = [&fitted](CImageEx& picture) {
        FilterSourcePicture(picture, 400, 300);
        picture.Image = picture.Image.Scale(fitted.x, fitted.y, wxIMAGE_QUALITY_BOX_AVERAGE);
    };
    // Starting the work takes a small part of what computing it here takes,
    // however busy the machine is.
    CImageEx here;
    scaled(here);
    wxStopWatch watch;
    // The size shrinks with the picture but not below the row's least value 1: with a fitted width
    // of 250, 8 * 250 / 400 gives 5. The coarseness is no length and is not scaled.
    here.OilPainting(std::max(1, static_cast<int>(std::lround(8.0 * fitted.x / 400))), 20);
    const wxLongLong computeHere = watch.TimeInMicro();
    // A start that a busy machine held up is tried again, after the work
    // it started has ended: the fastest of a few starts counts.
    wxLongLong start = -1;
    // A start of -1 means that none has been measured yet. The loop ends with the first start that
    // took less than half of the computing time, and after four tries at the latest.
    for (int attempt = 0; attempt < 4 && (start < 0 || start * 2 >= computeHere); ++attempt)
    {
        // A start made while a computation is running merely marks the preview as stale, and
        // timing that would prove nothing.
        if (attempt > 0)
            WaitForPreview();
        // Forgets the results of earlier tries, so that the count further down covers the last one
        // started and what follows it.
        results = 0;
        watch.Start();
        m_dialog->StartPreviewWork();
        const wxLongLong took = watch.TimeInMicro();
        EXPECT_TRUE(m_dialog->m_previewBusy);
        start = start < 0 ? took : std::min(start, took);
    }
    EXPECT_LT(start * 2, computeHere) << "the computation does not hold up the dialog: " << start.GetValue()
                                      << " us to start, " << computeHere.GetValue() << " us to compute";
    bool answered = false;
    // The call is queued as an event; that it runs shows that this thread still handles events
    // after the work was started.
    wxTheApp->CallAfter([&answered] { answered = true; });
    watch.Start();
    while (!answered && watch.Time() < 30000)
        wxYield();
    EXPECT_TRUE(answered);

    // Two more changes while it is computed: one more computation.
    m_dialog->m_propertyGrid->ChangePropertyValue("Size", 3L);
    // With a computation running, this and the next start do not begin another one. They set the
    // stale flag, and the dialog computes again when the running result arrives.
    m_dialog->StartPreviewWork();
    m_dialog->m_propertyGrid->ChangePropertyValue("Coarseness", 20L);
    m_dialog->StartPreviewWork();
    EXPECT_TRUE(m_dialog->m_previewStale);
    WaitForPreview();
    // One result from the computation already running and one for both later changes together.
    EXPECT_EQ(results, 2) << "computed once more with the newest values";
    EXPECT_FALSE(m_dialog->m_previewStale);

    const wxImage shown = Preview();
    m_dialog->UpdatePreview();
    EXPECT_TRUE(FilterSameBytes(shown, Preview()));
    CImageEx expected;
    scaled(expected);
    // Checks against a computation made without the dialog, because comparing with UpdatePreview
    // alone would miss an error that both paths share. A size of 3 at a fitted width of 250 gives
    // 1.875, rounded to 2.
    expected.OilPainting(std::max(1, static_cast<int>(std::lround(3.0 * fitted.x / 400))), 20);
    EXPECT_TRUE(FilterSameBytes(shown, expected.Image));
}

// Opening the dialog on a large picture returns at once: the first preview
// is computed in the background, from a copy scaled down to the box.
TEST_F(FilterDlgTest, TheFirstPreviewIsComputedInTheBackgroundOnAScaledCopy)
{
    // Built by hand because Open would wait for the preview, and the state straight after
    // OnInitDialog is what matters here.
    m_dialog = new CFilterDlg(nullptr, CFilterDlg::ID_FILTERDLG, _("Filter"));
    m_dialog->m_type = 30;
    FilterSourcePicture(m_dialog->m_sourceImage.Image, 3000, 2000);
    // Set before OnInitDialog, so that the first computation already works for an area of 200 by
    // 150.
    m_dialog->m_previewBox->SetSize(202, 152);
    m_dialog->OnInitDialog();
    EXPECT_TRUE(m_dialog->m_previewBusy) << "the first preview is not computed on the window's thread";
    // Until the first result arrives the box is empty; the dialog does not show the unchanged
    // picture in the meantime.
    EXPECT_FALSE(m_dialog->m_previewBox->GetBitmap().IsOk());
    WaitForPreview();
    // 3000 by 2000 has the ratio 1.5, above 200 / 150, so the width decides: 200 / 1.5 = 133.3,
    // cut to 133.
    EXPECT_EQ(m_dialog->m_previewBox->GetBitmap().GetSize(), wxSize(200, 133));
    EXPECT_EQ(m_dialog->m_previewImage.Image.Image.GetSize(), wxSize(200, 133)) << "the effect ran on the copy";
    EXPECT_EQ(m_dialog->m_sourceImage.Image.Image.GetSize(), wxSize(3000, 2000));

    // Later updates start from the scaled copy the first one kept, and show
    // what the dialog computes at once.
    m_dialog->m_propertyGrid->ChangePropertyValue("Size", 5L);
    // The change has scheduled a timer. Flag and timer are cleared by hand so that the direct
    // start below is the one update, and no later tick starts another.
    m_dialog->m_updatePending = false;
    m_dialog->m_previewTimer.reset();
    m_dialog->StartPreviewWork();
    WaitForPreview();
    const wxImage background = Preview();
    m_dialog->UpdatePreview();
    EXPECT_TRUE(FilterSameBytes(background, Preview()));
}

// Values in pixels shrink with the picture, so that the preview looks like
// the effect on the whole picture; the others stay, and none leaves its
// row's range.
TEST_F(FilterDlgTest, SizesInPixelsAreScaledWithThePreview)
{
    const struct
    {
        int type;
        int p1, p2, p3;
        // The width of the preview copy divided by that of the picture; 1.0 means that the effect
        // runs on the picture at its own size.
        double scale;
        int s1, s2, s3;
    } cases[] = {
        {29, 40, 0, 0, 0.1, 4, 0, 0},       // pixel size
        {29, 10, 0, 0, 0.1, 2, 0, 0},       // ...never below its row's least
        {60, 0, 100, 0, 0.25, 0, 25, 0},    // blur radius
        {62, 20, 140, 0, 0.5, 20, 70, 0},   // glow radius, not its amount
        {42, 45, 100, 0, 0.1, 45, 10, 0},   // motion blur's length, not its angle
        {32, 20, 10, 0, 0.5, 10, 5, 0},     // bevel width and smoothing
        {78, 3, 3, 9, 0.5, 3, 3, 5},        // the space between pieces
        {34, 150, 50, 0, 0.1, 150, 50, 0},  // hue and saturation are no sizes
        {30, 8, 255, 0, 1.0, 8, 255, 0},    // unscaled
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "type " << c.type << " scale " << c.scale);
        CEffect effect;
        effect.Type = c.type;
        effect.P1 = c.p1;
        effect.P2 = c.p2;
        effect.P3 = c.p3;
        // Results are rounded and then kept in the row's range. A space of 9 at 0.5 gives 4.5 and
        // becomes 5; a pixel size of 10 at 0.1 gives 1 and is raised to 2, the least its row
        // allows.
        const CEffect scaled = CFilterDlg::ScaledEffect(effect, c.scale);
        EXPECT_EQ(std::vector<int>({scaled.P1, scaled.P2, scaled.P3}), std::vector<int>({c.s1, c.s2, c.s3}));
    }

    // Pixelate on a gradient: the preview is close to the whole picture's
    // result scaled down, and far from blocks of the unscaled size.
    Open(29, nullptr, 40, 20);
    // The dialog was opened with a tiny picture, and the large one is put in its place here. The
    // new memory is not cleared, as the loops set every pixel.
    CImageEx& source = m_dialog->m_sourceImage.Image;
    source.Image.Create(2000, 1000, false);
    for (int y = 0; y < 1000; ++y)
        for (int x = 0; x < 2000; ++x)
            source.Image.SetRGB(x, y, static_cast<unsigned char>(x * 255 / 2000),
                                static_cast<unsigned char>(y * 255 / 1000), 128);
    m_dialog->m_previewBox->SetSize(202, 152);
    // Setting the field directly sends no event, so no timer is started that could get in the way
    // of the update below.
    m_dialog->m_param1 = 50;
    m_dialog->UpdatePreview();
    const wxImage shown = Preview();
    // The loop in meanDifference runs over the bytes of the shown picture, so the other pictures
    // must have this size as well; a mismatch ends the test here.
    ASSERT_EQ(shown.GetSize(), wxSize(200, 100));
    CImageEx whole;
    whole.Image = source.Image.Copy();
    ASSERT_TRUE(whole.Pixelate(50));
    // The slow but exact way: the effect on the full picture with blocks of 50, shrunk by ten
    // afterwards, which leaves blocks of 5.
    const wxImage expected = whole.Image.Scale(200, 100, wxIMAGE_QUALITY_BOX_AVERAGE);
    CImageEx unscaled;
    unscaled.Image = source.Image.Scale(200, 100, wxIMAGE_QUALITY_BOX_AVERAGE);
    // What the preview would look like if the size were not scaled: blocks of 50 in a picture just
    // 200 wide.
    ASSERT_TRUE(unscaled.Pixelate(50));
    // The average difference of a colour byte, from 0 for equal pictures up to 255. Constant blue
    // adds nothing and so lowers the average by a third.
    auto meanDifference = [&shown](const wxImage& other) {
        long long sum = 0;
        const size_t count = static_cast<size_t>(shown.GetWidth()) * shown.GetHeight() * 3;
        for (size_t i = 0; i < count; ++i)
            sum += std::abs(static_cast<int>(shown.GetData()[i]) - static_cast<int>(other.GetData()[i]));
        return static_cast<double>(sum) / count;
    };
    // Red rises by about 1.3 for each column of the preview, so a block 5 wide covers some 6
    // levels and one 50 wide some 64. The two limits lie well apart and leave room for rounding
    // and for the different scaling.
    EXPECT_LT(meanDifference(expected), 3.0);
    EXPECT_GT(meanDifference(unscaled.Image), 10.0);
}

TEST_F(FilterDlgTest, ThePictureIsScaledToFitTheBox)
{
    struct Case
    {
        int width, height;
        wxSize shown;
    } cases[] = {
        {400, 100, {200, 50}},   // four times wider than high
        {100, 200, {75, 150}},   // twice as high as wide
        {40, 10, {200, 50}},     // small pictures are scaled up
        {200, 150, {200, 150}},
        {5000, 1, {200, 1}},     // never below one pixel
        {1, 3000, {1, 150}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        // Type 64 leaves the pixels alone in the preview, so nothing but the fitting is tested. A
        // height of 1 at a width of 5000 would shrink to 0.04 and has to be raised to 1, because a
        // bitmap without height is invalid.
        Open(64, nullptr, c.width, c.height);
        m_dialog->m_previewBox->SetSize(202, 152);
        m_dialog->UpdatePreview();
        EXPECT_EQ(m_dialog->m_previewBox->GetBitmap().GetSize(), c.shown);
    }
    // Texture and Slice change no pixel in the preview.
    for (int type : {64, 76})
    {
        // 200 by 150 is exactly the area for the picture in a box of 202 by 152, so no scaling
        // takes place and the bytes can be compared with the source.
        Open(type, nullptr, 200, 150);
        m_dialog->m_previewBox->SetSize(202, 152);
        m_dialog->UpdatePreview();
        EXPECT_TRUE(FilterSameBytes(Preview(), m_dialog->m_sourceImage.Image.Image));
    }
    // A type the dialog is not opened for leaves the picture as well.
    Open(9, nullptr, 200, 150);
    m_dialog->m_previewBox->SetSize(202, 152);
    m_dialog->UpdatePreview();
    EXPECT_TRUE(FilterSameBytes(Preview(), m_dialog->m_sourceImage.Image.Image));
    // No picture: no preview, no failure.
    Open(29, [](CFilterDlg* dialog) { dialog->m_sourceImage.Image.Destroy(); });
    // The picture is destroyed before OnInitDialog, so this covers opening the dialog without one:
    // it still opens, and the box stays empty.
    EXPECT_FALSE(m_dialog->m_previewBox->GetBitmap().IsOk());
}

TEST_F(FilterDlgTest, StencilRowListsTheShippedMasksAndThePreviewTakesTheirTransparency)
{
    if (!m_app)
        GTEST_SKIP() << "needs the application object";
    const std::filesystem::path folder = UseResources();
    // A mask: transparent left half, opaque right half.
    wxImage mask(20, 10);
    mask.SetAlpha();
    // The new alpha channel has no defined content until it is filled, so the loops give every
    // pixel a value.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            mask.SetAlpha(x, y, x < 10 ? 0 : 255);
    ASSERT_TRUE(mask.SaveFile((folder / "oval.png").string(), wxBITMAP_TYPE_PNG));
    ASSERT_TRUE(wxImage(4, 4).SaveFile((folder / "plain.png").string(), wxBITMAP_TYPE_PNG));
    // This name reads like the entry for "no stencil". It has to stay a separate choice, which
    // works only if the dialog goes by position and not by label.
    ASSERT_TRUE(mask.SaveFile((folder / "(None).png").string(), wxBITMAP_TYPE_PNG));
    ASSERT_TRUE(mask.SaveFile((folder / "two.dots.png").string(), wxBITMAP_TYPE_PNG));
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before the dialog lists the folder. The file is listed by its name; that it holds no picture
    // shows on loading.
    std::ofstream(folder / "broken.png") << "not a picture";
    std::ofstream(folder / "readme.txt") << "text";
    // A folder with a fitting name must not be offered as a mask.
    std::filesystem::create_directories(folder / "folder.png");
    // A mask outside the folder that a crafted name might reach.
    ASSERT_TRUE(mask.SaveFile((m_resources / "outside.png").string(), wxBITMAP_TYPE_PNG));

    auto choices = [this] {
        wxPGProperty* row = m_dialog->m_propertyGrid->GetProperty("Stencil");
        std::vector<std::string> labels;
        for (unsigned i = 0; row && i < row->GetChoices().GetCount(); ++i)
            labels.push_back(row->GetChoices().GetLabel(i).utf8_string());
        return labels;
    };
    Open(CEffect::TypeStencil, [](CFilterDlg* dialog) { dialog->m_text = "oval"; });
    std::vector<std::string> labels = choices();
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.front(), "(None)");
    // Leaves out the fixed first entry. The rest is sorted because the order in which a folder
    // lists its files is not guaranteed.
    std::vector<std::string> masks(labels.begin() + 1, labels.end());
    std::sort(masks.begin(), masks.end());
    EXPECT_EQ(masks, std::vector<std::string>({"(None)", "broken", "oval", "plain", "two.dots"}));
    EXPECT_EQ(m_dialog->m_propertyGrid->GetPropertyValueAsString("Stencil"), "oval");
    // The transparency of the mask, stretched to the picture.
    wxImage preview = m_dialog->m_previewImage.Image.Image;
    ASSERT_TRUE(preview.HasAlpha());
    // The mask is stretched from 20 by 10 to 160 by 80, eight times, so its edge falls at column
    // 80. Columns 10 and 150 lie far from it, where smoothing along the edge has no influence.
    EXPECT_EQ(preview.GetAlpha(10, 40), 0);
    EXPECT_EQ(preview.GetAlpha(150, 40), 255);

    // Choosing "(None)" gives the empty name and a picture without mask;
    // the mask named "(None)" is a mask like any other.
    const auto index = [&](const std::string& label) {
        // A position in the list is also the value of the row. For "(None)" this finds the first
        // entry, the one without a mask; a label that is not listed gives the length of the list.
        return static_cast<long>(std::find(labels.begin(), labels.end(), label) - labels.begin());
    };
    m_dialog->m_propertyGrid->ChangePropertyValue("Stencil", 0L);
    EXPECT_EQ(m_dialog->m_text, "");
    m_dialog->UpdatePreview();
    EXPECT_FALSE(m_dialog->m_previewImage.Image.Image.HasAlpha());
    // The search starts behind the first entry, to find the file of that name instead of the fixed
    // choice.
    const long named = std::find(labels.begin() + 1, labels.end(), "(None)") - labels.begin();
    m_dialog->m_propertyGrid->ChangePropertyValue("Stencil", named);
    EXPECT_EQ(m_dialog->m_text, "(None)");
    // Only the last extension is taken off, so the dot within the name remains.
    m_dialog->m_propertyGrid->ChangePropertyValue("Stencil", index("two.dots"));
    EXPECT_EQ(m_dialog->m_text, "two.dots");
    m_dialog->UpdatePreview();
    EXPECT_TRUE(m_dialog->m_previewImage.Image.Image.HasAlpha());

    // Names that load nothing leave the picture without transparency; names
    // that would leave the folder are refused. None of them is selected.
    for (const char* name : {"plain", "broken", "missing", "../outside", "folder", "readme"})
    {
        SCOPED_TRACE(name);
        Open(CEffect::TypeStencil, [name](CFilterDlg* dialog) { dialog->m_text = name; });
        EXPECT_FALSE(m_dialog->m_previewImage.Image.Image.HasAlpha());
        const bool listed = std::string(name) == "plain" || std::string(name) == "broken";
        // A stored name that is not in the list is shown as "(None)", while "plain" and "broken"
        // are listed and so stay selected although they give no transparency.
        EXPECT_EQ(m_dialog->m_propertyGrid->GetPropertyValueAsString("Stencil"), listed ? name : "(None)");
        EXPECT_EQ(m_dialog->m_text, name) << "the text stays until the user chooses";
    }
    // OK returns the chosen name.
    Open(CEffect::TypeStencil);
    // The index lambda reads this vector by reference, so it has to be filled again from the new
    // dialog's row before a position is looked up.
    labels = choices();
    Show([&](CFilterDlg* dialog) {
        dialog->m_propertyGrid->ChangePropertyValue("Stencil", index("oval"));
        return wxID_OK;
    });
    CEffect effect;
    m_dialog->OnOK(effect);
    EXPECT_EQ(effect.Text, "oval");
}

TEST_F(FilterDlgTest, WithoutAStencilFolderOnlyNoneIsOffered)
{
    if (!m_app)
        GTEST_SKIP() << "needs the application object";
    // This folder is not created, so listing the masks meets a path that does not exist; the
    // dialog has to open all the same.
    m_app->m_strResourcesDir = m_resources.W("missing");
    Open(CEffect::TypeStencil, [](CFilterDlg* dialog) { dialog->m_text = "oval"; });
    wxPGProperty* row = m_dialog->m_propertyGrid->GetProperty("Stencil");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetChoices().GetCount(), 1u);
    EXPECT_EQ(row->GetValueAsString(), "(None)");
}

// The worker copies the picture itself: transparency and mask colour come
// along, and its preview is the one computed at once, colours included.
TEST_F(FilterDlgTest, TheBackgroundPreviewEqualsTheOneComputedAtOnce)
{
    struct Case
    {
        int type;
        bool alpha;
        bool mask;
    } cases[] = {{29, false, false}, {29, true, false}, {63, true, false}, {61, false, true}, {57, true, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.type << (c.alpha ? " alpha" : "") << (c.mask ? " mask" : ""));
        Open(c.type, [&](CFilterDlg* dialog) {
            // A reference to the dialog's own picture, changed before OnInitDialog, so that the
            // first preview and the copy kept from it already carry the transparency or the mask.
            wxImage& image = dialog->m_sourceImage.Image.Image;
            if (c.alpha)
            {
                image.SetAlpha();
                for (int x = 0; x < image.GetWidth(); ++x)
                    for (int y = 0; y < image.GetHeight(); ++y)
                        image.SetAlpha(x, y, static_cast<unsigned char>(x * 255 / image.GetWidth()));
            }
            if (c.mask)
                image.SetMaskColour(255, 255, 255);
        });
        // Moves the new colour away from its start value #C0C0C0, so a worker that missed the
        // user's choice would give a different picture.
        if (c.type == 63)
            m_dialog->m_propertyGrid->ChangePropertyValue("New Color", WXVARIANT(wxColour(10, 200, 30)));
        // Cancels the update that the colour change may have scheduled, so that the direct start
        // is the one computation compared here.
        m_dialog->m_updatePending = false;
        m_dialog->m_previewTimer.reset();
        m_dialog->StartPreviewWork();
        WaitForPreview();
        const wxImage background = Preview();
        m_dialog->UpdatePreview();
        const wxImage atOnce = Preview();
        EXPECT_TRUE(FilterSameBytes(background, atOnce));
        // Ends the test if one side lacks transparency, because memcmp would then be given a null
        // pointer.
        ASSERT_EQ(background.HasAlpha(), atOnce.HasAlpha());
        if (atOnce.HasAlpha())
            EXPECT_EQ(std::memcmp(background.GetAlpha(), atOnce.GetAlpha(),
                                  static_cast<size_t>(atOnce.GetWidth()) * atOnce.GetHeight()),
                      0);
        EXPECT_EQ(background.HasMask(), atOnce.HasMask());
    }
}

// In another language the rows and the category are translated, the title
// is not, and changes are recognised by the translated labels.
TEST_F(FilterDlgTest, InAnotherLanguageRowsAreTranslatedAndStillRecognised)
{
    // The test installs its own translations and removes them at the end, which would take away a
    // catalogue that was active before.
    if (wxTranslations::Get())
        GTEST_SKIP() << "a translation catalogue is already active";
    auto* translations = new wxTranslations;
    // The literals are split after some escapes because a hexadecimal escape takes in all
    // hexadecimal digits that follow: without the gap, the "e" after \x9F would become part of the
    // number. The loader belongs to the translations object from here on.
    translations->SetLoader(new MemoryCatalogLoader(
        "filtertest", {{"Settings", "Einstellungen"},
                       {"Pixel Size", "Pixelgr\xC3\xB6\xC3\x9F" "e"},
                       {"Specifies the pixel size.", "Seite der Bl\xC3\xB6" "cke."},
                       {"Pixelate", "Verpixeln"},
                       {"Color", "Farbe"},
                       {"New Color", "Neue Farbe"},
                       {"Tolerance", "Toleranz"},
                       {"(None)", "(Keine)"},
                       {"Stencil", "Schablone"}}));
    // The language must be chosen first, since AddCatalog loads the catalogue for the language in
    // force.
    translations->SetLanguage("de");
    ASSERT_TRUE(translations->AddCatalog("filtertest"));
    wxTranslations::Set(translations);
    struct Restore
    {
        // Runs on every way out of the test, including a failed ASSERT. Setting null also deletes
        // the translations object, which Set had taken over.
        ~Restore() { wxTranslations::Set(nullptr); }
    } restore;

    const wxString pixelSize = wxString::FromUTF8("Pixelgr\xC3\xB6\xC3\x9F" "e");
    Open(29);
    // The catalogue does hold "Verpixeln" for this title, so an accidentally translated title
    // would fail here.
    EXPECT_EQ(m_dialog->GetTitle(), "Pixelate");
    EXPECT_EQ(FilterGridRows(m_dialog->m_propertyGrid),
              FilterRows({{"Einstellungen", "category"}, {pixelSize.utf8_string(), "4"}}));
    EXPECT_EQ(m_dialog->m_propertyGrid->GetProperty(pixelSize)->GetHelpString(),
              wxString::FromUTF8("Seite der Bl\xC3\xB6" "cke."));
    m_dialog->m_propertyGrid->ChangePropertyValue(pixelSize, 9L);
    EXPECT_EQ(m_dialog->m_param1, 9);

    Open(63);
    // The two colour rows are told apart by their translated labels: the new colour must end up in
    // the second field and the other in the first.
    m_dialog->m_propertyGrid->ChangePropertyValue("Neue Farbe", WXVARIANT(wxColour(1, 2, 3)));
    m_dialog->m_propertyGrid->ChangePropertyValue("Farbe", WXVARIANT(wxColour(4, 5, 6)));
    m_dialog->m_propertyGrid->ChangePropertyValue("Toleranz", 12L);
    EXPECT_EQ(FilterColourText(m_dialog->m_color1), "#040506");
    EXPECT_EQ(FilterColourText(m_dialog->m_color2), "#010203");
    EXPECT_EQ(m_dialog->m_param1, 12);

    Open(CEffect::TypeStencil, [](CFilterDlg* dialog) { dialog->m_text = "gone"; });
    EXPECT_EQ(m_dialog->m_propertyGrid->GetPropertyValueAsString("Schablone"), "(Keine)");
    // Position 0 stands for no stencil in any language: the text becomes empty, not "(Keine)".
    m_dialog->m_propertyGrid->ChangePropertyValue("Schablone", 0L);
    EXPECT_EQ(m_dialog->m_text, "");
}
