// The canvas's image tools by command id: the effect each id applies, one
// undo step per applied effect, crop mode, the watermark dialog, the image
// tool mode and when each command is offered.

#include "editor/CanvasEditSite.h"

#include "document/DocumentHost.h"
#include "foundation/SafePath.h"
#include "imagingdialogs/FilterDlg.h"
#include "imagingdialogs/WaterMarkDlg.h"
#include "editor/ImageToolCommand.h"
#include "objects/graphics/WebShape.h"
#include "objects/images/ImageTestSupport.h"
#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/testing.h>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <utility>

namespace
{
// An image stand-in for the image map kind: the real one when the program
// has it, else a class registered under its name that derives from the
// image, as the real one does.
const wxClassInfo* ImageMapClass()
{
    if (const wxClassInfo* real = wxClassInfo::FindClass("CWebImageMap"))
        return real;
    // Constructing a wxClassInfo registers it under its name, so it is static and built at most
    // once. The null constructor means that objects of it cannot be created by name. CWebImage as
    // its base makes IsKindOf accept the object as an image too.
    static wxClassInfo standIn(wxT("CWebImageMap"), CLASSINFO(CWebImage), nullptr, sizeof(CWebImage), nullptr);
    return &standIn;
}

class CImageMapStandIn : public CWebImage
{
public:
    explicit CImageMapStandIn(const wxRect& rect) : CWebImage(rect) {}
    // IsKindOf asks this method, so overriding it is enough to make a plain image pass for a map.
    // The cast is needed because the inherited signature returns a pointer to non-const.
    wxClassInfo* GetClassInfo() const override { return const_cast<wxClassInfo*>(ImageMapClass()); }
};

// Shapes are read back from snapshots by their class name too.
class ImageToolsShapeKind
{
public:
    ImageToolsShapeKind()
    {
        CObjectKindRegistry& registry = CObjectKindRegistry::Get();
        // Registers only when no such kind exists yet and remembers whether that succeeded. The
        // destructor then removes only its own entry and leaves a kind registered elsewhere in
        // place.
        m_registered = !registry.FindByClassName("CWebShape")
                       && registry.Register(MakeObjectKind<CWebShape>(NoToolID, "Shape", 0, nullptr));
    }
    ~ImageToolsShapeKind()
    {
        if (m_registered)
            CObjectKindRegistry::Get().Unregister("CWebShape");
    }

private:
    bool m_registered = false;
};

// A page with the three plain boxes and one picture, shown on a canvas.
class ImageToolsSite : public CanvasEditSite
{
public:
    // The picture file has the same 40 x 20 size as its object, so nothing is scaled at first and
    // any later change of size comes from the command under test.
    ImageToolsSite()
    {
        file = folder.W("photo.png");
        EXPECT_TRUE(WriteTestPicture(file, 40, 20, wxColour(200, 100, 50)));
        image = Picture(wxRect(300, 200, 40, 20));
        CBaseTool::g_toolType = 16000;
    }
    // The crop and image tool commands change the global tool, so it is put back even when a test
    // stops early.
    ~ImageToolsSite() { CBaseTool::g_toolType = 16000; }

    // A picture object on the page with its picture loaded.
    CWebImage* Picture(const wxRect& rect, CWebImage* object = nullptr)
    {
        // When an object is passed, it keeps the rectangle it was built with and the rect argument
        // is not used.
        CWebImage* added = site.Add(object ? object : new CWebImage(rect));
        added->FileName = file;
        added->View = site.view;
        // Loaded here and not left to the first drawing, so the commands find a picture to work on
        // and tests can check whether it is dropped later.
        added->WorkingImage.LoadImage(added->FileName);
        return added;
    }

    // The canvas's handler of the id, as the main window forwards it.
    void Tool(int id)
    {
        // The handler is called directly, without the event table, so these tests do not show that
        // an id is bound to it.
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(site.canvas);
        site.canvas->OnImageTools(event);
    }
    bool Enabled(int id)
    {
        wxUpdateUIEvent event(id);
        // Crop has an update handler of its own. Sent to the general one, this id would not test
        // the rule that the canvas applies to it.
        if (id == 12055)
            site.canvas->OnUpdateImageCrop(event);
        else
            site.canvas->OnUpdateImageTools(event);
        return event.GetEnabled();
    }
    // Counts the baseline snapshot too: 1 means that nothing was recorded, and 2 means one undo
    // step.
    size_t Steps() { return site.Page().UndoList.size(); }

    ImageToolsShapeKind shapeKind;
    ScratchFolder folder;
    wxString file;
    CWebImage* image = nullptr;
};

// What each command id without a dialog applies, as the Image menu and the
// toolbar label it.
const struct
{
    // Ids and types do not run in step, for instance 12031 is type 8 and 12049 is type 9, so each
    // pair is written out. A new effect needs a row here or in the table below.
    int id;
    int type;
} ImageToolPlainEffects[] = {
    {12022, 0},  {12023, 1},  {12024, 2},  {12025, 3},  {12028, 6},  {12029, 7},  {12031, 8},
    {12049, 9},  {12051, 10}, {12032, 11}, {12038, 12}, {12037, 13}, {12034, 14}, {12035, 15},
    {12036, 16}, {12046, 17}, {12043, 18}, {12044, 19}, {12045, 20}, {12047, 21}, {12040, 22},
    {12039, 23}, {12052, 24}, {12033, 25}, {12041, 40}, {12070, 41}, {12076, 45}, {12077, 46},
    {12078, 47}, {12079, 48}, {12080, 49}, {12081, 50}, {12083, 53}, {12073, 56}, {12089, 58},
    {12098, 66}, {12101, 69}, {12103, 71}, {12104, 72}, {12105, 73}, {12106, 74}, {12100, 68},
};

// The ids whose effect asks for its values first, and their types.
const struct
{
    int id;
    int type;
} ImageToolDialogEffects[] = {
    {12048, 27}, {12056, 29}, {12057, 30}, {12058, 31}, {12059, 32}, {12060, 33}, {12062, 34},
    {12063, 35}, {12064, 36}, {12065, 37}, {12066, 38}, {12069, 39}, {12071, 42}, {12072, 43},
    {12075, 44}, {12082, 51}, {12087, 52}, {12085, 54}, {12074, 55}, {12088, 57}, {12090, 59},
    {12091, 60}, {12092, 61}, {12093, 62}, {12084, 63}, {12094, 64}, {12099, 67}, {12102, 70},
    {12107, 75}, {12054, 76}, {12068, 78}, {12108, 79},
};
} // namespace

// Each row gets a new site, so the effect is the first on an unchanged picture. Comparing the
// bytes of the whole page after Undo also catches changes outside the effect list.
TEST(ZelvanCanvasImageTools, EveryPlainIdAppendsItsEffectAsOneUndoStep)
{
    REQUIRE_DISPLAY();
    for (const auto& row : ImageToolPlainEffects)
    {
        SCOPED_TRACE(row.id);
        ImageToolsSite s;
        s.Select({s.image});
        // Records the page before the command, which gives Undo a state to go back to.
        s.Baseline();
        const PageBytes before = s.Bytes();
        s.Tool(row.id);
        ASSERT_EQ(s.image->Effects.size(), 1u);
        EXPECT_EQ(s.image->Effects[0].Type, row.type);
        EXPECT_TRUE(s.image->AssetsModified);
        EXPECT_TRUE(s.site.doc.IsModified());
        EXPECT_EQ(s.Steps(), 2u);
        s.Undo();
        EXPECT_EQ(s.Bytes(), before);
    }
}

namespace
{
// A host that counts the inspector's rebuilds.
class ImageToolsCountingHost : public CDocumentHost
{
public:
    // Installs itself as the one document host and clears the host again on destruction, so it
    // must not outlive its test and two must not exist at once.
    ImageToolsCountingHost() { SetDocumentHost(this); }
    ~ImageToolsCountingHost() override { SetDocumentHost(nullptr); }
    // Only a rebuild counts. A mere refresh of the values leaves the number alone.
    void RefreshInspector(bool rebuild) override { rebuilds += rebuild ? 1 : 0; }
    int rebuilds = 0;
};
} // namespace

// The quarter turns turn the object instead of joining the list; the
// inspector is rebuilt, so that its "Angle" row shows the turn.
TEST(ZelvanCanvasImageTools, RotateIdsTurnTheObject)
{
    REQUIRE_DISPLAY();
    for (const auto& [id, angle] : std::vector<std::pair<int, int>>{{12026, -90}, {12027, 90}})
    {
        ImageToolsSite s;
        s.Select({s.image});
        s.Baseline();
        // Created after Select and Baseline, so that a rebuild they cause is not counted and the
        // expected 1 belongs to the turn.
        ImageToolsCountingHost host;
        s.Tool(id);
        // The angle keeps its sign: 12026 gives -90 and not 270.
        EXPECT_EQ(s.image->Angle, angle) << id;
        EXPECT_EQ(s.image->Effects.size(), 0u);
        EXPECT_EQ(s.Steps(), 2u);
        EXPECT_EQ(host.rebuilds, 1);
    }
}

// The command table and the effect catalogue agree on which types ask first.
TEST(ZelvanCanvasImageTools, DialogTypesAreExactlyTheOnesWithValues)
{
    // Collects the types from the dialog table, to be compared below with HasDialog over the whole
    // range of types.
    std::set<int> dialogTypes;
    for (const auto& row : ImageToolDialogEffects)
    {
        dialogTypes.insert(row.type);
        const CImageToolCommand command = CImageToolCommand::Find(row.id);
        EXPECT_EQ(command.effect, row.type) << row.id;
    }
    for (const auto& row : ImageToolPlainEffects)
        EXPECT_EQ(CImageToolCommand::Find(row.id).effect, row.type) << row.id;
    // Checked in both directions: a type in the dialog table must have a dialog, and a type in the
    // plain table or in neither, such as 4, must have none.
    for (int type = 0; type < CEffect::TypeCount; ++type)
        EXPECT_EQ(CEffect::HasDialog(type), dialogTypes.count(type) == 1) << type;
}

// Ids that name nothing, and commands without one image selected, change
// nothing and take no undo step.
TEST(ZelvanCanvasImageTools, NothingHappensWithoutOneImage)
{
    REQUIRE_DISPLAY();
    // These ids reach the handler with a valid image selected, so the lack of change is due to the
    // id alone. 12030 and 12067 are even offered for an image, as EnabledRulesFollowTheSelection
    // shows.
    for (int id : {12030, 12042, 12050, 12067, 12086, 12097})
    {
        ImageToolsSite s;
        s.Select({s.image});
        s.Baseline();
        const PageBytes before = s.Bytes();
        s.Tool(id);
        EXPECT_EQ(s.Bytes(), before) << id;
        EXPECT_EQ(s.Steps(), 1u) << id;
    }
    ImageToolsSite s;
    auto* shape = s.site.Add(new CWebShape(wxRect(400, 10, 30, 30)));
    // Nothing, a plain box, a shape that is no image, and an image together with a box: each fails
    // the rule of exactly one image.
    const std::vector<std::vector<CZelvanObject*>> selections = {
        {}, {s.objects[0]}, {shape}, {s.image, s.objects[0]}};
    for (const auto& selection : selections)
    {
        s.Select(selection);
        s.Baseline();
        // A sample of every kind of command: plain effect, turn, watermark and value dialog. No
        // dialog expectation is set up, since none may open.
        for (int id : {12022, 12026, 12052, 12095, 12108})
            s.Tool(id);
        EXPECT_EQ(s.image->Effects.size(), 0u);
        EXPECT_EQ(s.image->Angle, 0);
        EXPECT_EQ(s.Steps(), 1u);
        EXPECT_FALSE(s.site.doc.IsModified());
        // Baseline adds a snapshot on each round, so the list is emptied to keep the expected
        // count at 1.
        s.site.Page().UndoList.clear();
    }
}

// Each row lists the ids that are on, and the other ids have to be off. A turned image loses only
// crop, 12055. An image map loses 12026, 12029 and 12055. A shape keeps just 12022, 12026, 12029
// and 12030.
TEST(ZelvanCanvasImageTools, EnabledRulesFollowTheSelection)
{
    REQUIRE_DISPLAY();
    ImageToolsSite s;
    auto* shape = s.site.Add(new CWebShape(wxRect(400, 10, 30, 30)));
    CWebImage* map = s.Picture(wxRect(400, 100, 40, 20), new CImageMapStandIn(wxRect(400, 100, 40, 20)));
    CWebImage* turned = s.Picture(wxRect(400, 200, 40, 20));
    turned->Angle = 90;
    // Checked first, because the image map row would mean nothing if the object did not count as a
    // map.
    ASSERT_TRUE(map->IsKindOf(ImageMapClass()));

    const int ids[] = {12022, 12026, 12029, 12030, 12052, 12053, 12054, 12055, 12061, 12067, 12068, 12095, 12096};
    const struct
    {
        const char* what;
        std::vector<CZelvanObject*> selection;
        std::set<int> enabled;
    } rows[] = {
        {"nothing", {}, {}},
        {"a box", {s.objects[0]}, {}},
        {"two images", {s.image, turned}, {}},
        {"an image",
         {s.image},
         {12022, 12026, 12029, 12030, 12052, 12053, 12054, 12055, 12061, 12067, 12068, 12095, 12096}},
        {"a turned image",
         {turned},
         {12022, 12026, 12029, 12030, 12052, 12053, 12054, 12061, 12067, 12068, 12095, 12096}},
        {"an image map", {map}, {12022, 12030, 12052, 12053, 12054, 12061, 12067, 12068, 12095, 12096}},
        {"a shape", {shape}, {12022, 12026, 12029, 12030}},
    };
    for (const auto& row : rows)
    {
        s.Select(row.selection);
        for (int id : ids)
            EXPECT_EQ(s.Enabled(id), row.enabled.count(id) == 1) << row.what << " " << id;
    }
}

TEST(ZelvanCanvasImageTools, CropTogglesAndAppliesAsOneStep)
{
    REQUIRE_DISPLAY();
    ImageToolsSite s;
    s.Select({s.image});
    s.Baseline();
    const PageBytes before = s.Bytes();
    // Starts from another tool, to show that entering crop mode switches to 16000.
    CBaseTool::g_toolType = 16021;

    s.Tool(12055);
    EXPECT_TRUE(s.site.canvas->m_bCropMode);
    EXPECT_TRUE(s.image->CropMode);
    EXPECT_EQ(CBaseTool::g_toolType, 16000);
    // The frame starts a tenth inside on every side.
    EXPECT_EQ(s.image->CropRect, wxRect(304, 202, 32, 16));
    // Entering crop mode records nothing, since only the frame has appeared. With sides of 40 and
    // 20 the margins are 4 and 2, which gives the 32 x 16 frame at (304, 202).
    EXPECT_EQ(s.Steps(), 1u);

    // The same command again applies the frame. The effect and the object's new rectangle go into
    // one snapshot, so a single Undo restores both.
    s.Tool(12055);
    EXPECT_FALSE(s.site.canvas->m_bCropMode);
    EXPECT_FALSE(s.image->CropMode);
    ASSERT_EQ(s.image->Effects.size(), 1u);
    EXPECT_EQ(s.image->Effects[0].Type, CEffect::TypeCrop);
    EXPECT_EQ(s.image->Rect, wxRect(304, 202, 32, 16));
    // Only smaller, not an exact width, as the size of the working picture after cropping is not
    // what this test settles.
    EXPECT_LT(s.image->WorkingImage.Image.GetWidth(), 40);
    EXPECT_TRUE(s.site.doc.IsModified());
    EXPECT_EQ(s.Steps(), 2u);
    s.Undo();
    EXPECT_EQ(s.Bytes(), before);
}

// Ended by another command, the crop frame goes without cropping.
TEST(ZelvanCanvasImageTools, CropEndsUnappliedByEffectsWatermarkAndEndCrop)
{
    REQUIRE_DISPLAY();
    class CancelWatermark : public wxExpectModalBase<CWaterMarkDlg>
    {
    protected:
        int OnInvoked(CWaterMarkDlg*) const override { return wxID_CANCEL; }
    };
    // A plain effect, the watermark dialog and the command that ends cropping. They differ in one
    // result: only 12022 adds a step, and that one is for its own effect.
    for (int id : {12022, 12095, 12096})
    {
        SCOPED_TRACE(id);
        ImageToolsSite s;
        s.Select({s.image});
        s.Baseline();
        s.Tool(12055);
        ASSERT_TRUE(s.image->CropMode);
        if (id == 12095)
        {
            // The watermark command opens a dialog, which has to be answered or the test would
            // stop there. Cancelling shows that crop mode ends even if the dialog changes nothing.
            wxTEST_DIALOG(s.Tool(id), CancelWatermark());
        }
        else
            s.Tool(id);
        EXPECT_FALSE(s.site.canvas->m_bCropMode);
        EXPECT_FALSE(s.image->CropMode);
        EXPECT_EQ(s.image->Rect, wxRect(300, 200, 40, 20));
        for (const CEffect& effect : s.image->Effects)
            EXPECT_NE(effect.Type, CEffect::TypeCrop);
        EXPECT_EQ(s.Steps(), id == 12022 ? 2u : 1u);
    }
}

// Return applies the crop, Escape drops it.
TEST(ZelvanCanvasImageTools, ReturnAppliesTheCropAndEscapeDropsIt)
{
    REQUIRE_DISPLAY();
    // Both Enter keys send different codes and have to act alike.
    for (const auto& [key, applied] : std::vector<std::pair<int, bool>>{{WXK_RETURN, true}, {WXK_NUMPAD_ENTER, true},
                                                                          {WXK_ESCAPE, false}})
    {
        SCOPED_TRACE(key);
        ImageToolsSite s;
        s.Select({s.image});
        s.Baseline();
        s.Tool(12055);
        s.Key(key);
        EXPECT_FALSE(s.site.canvas->m_bCropMode);
        EXPECT_FALSE(s.image->CropMode);
        EXPECT_EQ(s.image->Effects.size(), applied ? 1u : 0u);
        EXPECT_EQ(s.Steps(), applied ? 2u : 1u);
    }
}

// Without a suitable image the flag still goes on, and the next Crop only
// ends it.
TEST(ZelvanCanvasImageTools, CropWithoutASuitableImageOnlySwitchesTheFlag)
{
    REQUIRE_DISPLAY();
    ImageToolsSite s;
    CWebImage* turned = s.Picture(wxRect(400, 200, 40, 20));
    turned->Angle = 90;
    // Nothing, a turned image, a box and two images: none of them can take a crop frame.
    for (const std::vector<CZelvanObject*>& selection :
         std::vector<std::vector<CZelvanObject*>>{{}, {turned}, {s.objects[0]}, {s.image, turned}})
    {
        s.Select(selection);
        s.Baseline();
        const PageBytes before = s.Bytes();
        // The canvas's flag and the image's CropMode are separate. Here only the flag changes, so
        // the second call finds no frame to apply and leaves the page bytes as they were.
        s.Tool(12055);
        EXPECT_TRUE(s.site.canvas->m_bCropMode);
        EXPECT_FALSE(s.image->CropMode);
        EXPECT_FALSE(turned->CropMode);
        s.Tool(12055);
        EXPECT_FALSE(s.site.canvas->m_bCropMode);
        EXPECT_EQ(s.Bytes(), before);
        EXPECT_EQ(s.Steps(), 1u);
        EXPECT_FALSE(s.site.doc.IsModified());
        s.site.Page().UndoList.clear();
    }
}

// 12053 serves both as the command id and as the tool type it sets. The second call goes back to
// 16000, whatever tool was current before the first.
TEST(ZelvanCanvasImageTools, ImageToolModeTogglesTheCurrentTool)
{
    REQUIRE_DISPLAY();
    ImageToolsSite s;
    s.Select({s.image});
    s.Tool(12053);
    EXPECT_EQ(CBaseTool::g_toolType, 12053);
    s.Tool(12053);
    EXPECT_EQ(CBaseTool::g_toolType, 16000);
}

namespace
{
// Checks what the watermark dialog is given, sets new values and answers.
class AnswerWatermark : public wxExpectModalBase<CWaterMarkDlg>
{
public:
    // The two styles are the combined index 2 × bold + italic. One is what the dialog must show at
    // the start, the other is what it hands back.
    AnswerWatermark(int answer, int expectedStyle, int newStyle)
        : m_answer(answer), m_expectedStyle(expectedStyle), m_newStyle(newStyle)
    {
    }

protected:
    int OnInvoked(CWaterMarkDlg* dialog) const override
    {
        EXPECT_EQ(dialog->GetId(), 10315);
        EXPECT_EQ(dialog->GetTitle(), "Watermark");
        EXPECT_EQ(dialog->m_fontStyle, m_expectedStyle);
        EXPECT_EQ(dialog->m_text, "(c) Site");
        EXPECT_EQ(dialog->m_type, 2);
        EXPECT_EQ(dialog->m_fontName, "Liberation Serif");
        EXPECT_EQ(dialog->m_fontSize, 14);
        EXPECT_EQ(dialog->m_colour, wxColour(10, 20, 30));
        EXPECT_EQ(dialog->m_opacity, 120);
        EXPECT_EQ(dialog->m_horizontalAlign, 2);
        EXPECT_EQ(dialog->m_horizontalOffset, -4);
        EXPECT_EQ(dialog->m_verticalAlign, 0);
        EXPECT_EQ(dialog->m_verticalOffset, 6);
        EXPECT_TRUE(dialog->m_repeat);
        // Each value below differs from the one checked above, so a field that the command forgets
        // to write back shows up in the test. They are set even when the answer is Cancel, where
        // none of them may reach the image.
        dialog->m_fontStyle = m_newStyle;
        dialog->m_text = "New <text>";
        dialog->m_type = 3;
        dialog->m_fontName = "DejaVu Sans";
        dialog->m_fontSize = 22;
        dialog->m_colour = wxColour(200, 0, 0);
        dialog->m_opacity = 77;
        dialog->m_horizontalAlign = 0;
        dialog->m_horizontalOffset = 8;
        dialog->m_verticalAlign = 2;
        dialog->m_verticalOffset = -9;
        dialog->m_repeat = false;
        return m_answer;
    }

private:
    int m_answer, m_expectedStyle, m_newStyle;
};
} // namespace

// Bold and italic travel as one style choice: index 2 × bold + italic.
TEST(ZelvanCanvasImageTools, WatermarkStyleAndEveryFieldGoBothWays)
{
    REQUIRE_DISPLAY();
    // In each row both flags change, so a swapped or ignored flag cannot pass. Bold alone, for
    // example, shows as 2, and choosing 1 has to give italic alone.
    const struct
    {
        bool bold, italic;
        int shown, chosen;
        bool newBold, newItalic;
    } rows[] = {
        {false, false, 0, 3, true, true},
        {false, true, 1, 2, true, false},
        {true, false, 2, 1, false, true},
        {true, true, 3, 0, false, false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.shown);
        ImageToolsSite s;
        CWebImage& image = *s.image;
        image.WaterMarkType = 2;
        image.WaterMarkText = "(c) Site";
        image.WaterMarkFontName = "Liberation Serif";
        image.WaterMarkFontSize = 14;
        image.WaterMarkBold = row.bold;
        image.WaterMarkItalic = row.italic;
        image.WaterMarkColor = wxColour(10, 20, 30);
        image.WaterMarkOpacity = 120;
        image.WaterMarkHorizontalAlignment = 2;
        image.WaterMarkHorizontalOffset = -4;
        image.WaterMarkVerticalAlignment = 0;
        image.WaterMarkVerticalOffset = 6;
        image.WaterMarkRepeat = true;
        s.Select({s.image});
        s.Baseline();
        // Cleared so that the true expected later can only come from the command.
        image.AssetsModified = false;
        // The picture has to be loaded before the command, or finding it unloaded afterwards would
        // prove nothing.
        ASSERT_TRUE(image.WorkingImage.IsLoaded());

        wxTEST_DIALOG(s.Tool(12095), AnswerWatermark(wxID_OK, row.shown, row.chosen));
        EXPECT_EQ(image.WaterMarkBold, row.newBold);
        EXPECT_EQ(image.WaterMarkItalic, row.newItalic);
        EXPECT_EQ(image.WaterMarkText, "New <text>");
        EXPECT_EQ(image.WaterMarkType, 3);
        EXPECT_EQ(image.WaterMarkFontName, "DejaVu Sans");
        EXPECT_EQ(image.WaterMarkFontSize, 22);
        EXPECT_EQ(image.WaterMarkColor, wxColour(200, 0, 0));
        EXPECT_EQ(image.WaterMarkOpacity, 77);
        EXPECT_EQ(image.WaterMarkHorizontalAlignment, 0);
        EXPECT_EQ(image.WaterMarkHorizontalOffset, 8);
        EXPECT_EQ(image.WaterMarkVerticalAlignment, 2);
        EXPECT_EQ(image.WaterMarkVerticalOffset, -9);
        EXPECT_FALSE(image.WaterMarkRepeat);
        // Drawn and published again with the new watermark.
        EXPECT_FALSE(image.WorkingImage.IsLoaded());
        EXPECT_TRUE(image.AssetsModified);
        EXPECT_TRUE(s.site.doc.IsModified());
        EXPECT_EQ(s.Steps(), 2u);
    }
}

TEST(ZelvanCanvasImageTools, CancelledWatermarkChangesNothing)
{
    REQUIRE_DISPLAY();
    ImageToolsSite s;
    s.image->WaterMarkType = 2;
    s.image->WaterMarkText = "(c) Site";
    s.image->WaterMarkFontName = "Liberation Serif";
    s.image->WaterMarkFontSize = 14;
    s.image->WaterMarkColor = wxColour(10, 20, 30);
    s.image->WaterMarkOpacity = 120;
    s.image->WaterMarkHorizontalAlignment = 2;
    s.image->WaterMarkHorizontalOffset = -4;
    s.image->WaterMarkVerticalAlignment = 0;
    s.image->WaterMarkVerticalOffset = 6;
    s.image->WaterMarkRepeat = true;
    s.Select({s.image});
    s.Baseline();
    const PageBytes before = s.Bytes();
    // The expected style 2 is bold without italic. The test sets neither flag, so this rests on
    // the defaults of a new image.
    wxTEST_DIALOG(s.Tool(12095), AnswerWatermark(wxID_CANCEL, 2, 0));
    EXPECT_EQ(s.Bytes(), before);
    EXPECT_TRUE(s.image->WorkingImage.IsLoaded());
    EXPECT_EQ(s.Steps(), 1u);
    EXPECT_FALSE(s.site.doc.IsModified());
}

namespace
{
// What the effect dialog was given when it was shown.
struct FilterSeen
{
    // Counts up and is not a flag, so a dialog opened twice by one command would show.
    int shown = 0;
    int id = 0;
    // -1 is no effect type, so a dialog that was never seen cannot pass for type 0.
    int type = -1;
    bool existing = false;
    int p1 = 0, p2 = 0, p3 = 0, p4 = 0;
    wxString text;
    wxSize picture;
};

// Records what the effect dialog shows, then sets the text (when given) and
// answers.
class AnswerFilter : public wxExpectModalBase<CFilterDlg>
{
public:
    // A null text leaves the dialog's own text alone, while a pointer to an empty string clears
    // it. Neither pointer is owned, so the caller's variables have to live until the dialog has
    // been answered.
    AnswerFilter(int answer, FilterSeen* seen, const wxString* text = nullptr,
                 std::function<void(CFilterDlg*)> change = nullptr)
        : m_answer(answer), m_seen(seen), m_text(text), m_change(std::move(change))
    {
    }

protected:
    // Const in the base class, so the findings go through a pointer into the caller's record. They
    // are stored before the text and the change are applied and so show what the command gave the
    // dialog, not what the test made of it.
    int OnInvoked(CFilterDlg* dialog) const override
    {
        ++m_seen->shown;
        m_seen->id = dialog->GetId();
        m_seen->type = dialog->m_type;
        m_seen->existing = dialog->m_existingEffect;
        m_seen->p1 = dialog->m_param1;
        m_seen->p2 = dialog->m_param2;
        m_seen->p3 = dialog->m_param3;
        m_seen->p4 = dialog->m_param4;
        m_seen->text = dialog->m_text;
        m_seen->picture = wxSize(dialog->m_sourceImage.Image.GetWidth(), dialog->m_sourceImage.Image.GetHeight());
        if (m_text)
            dialog->m_text = *m_text;
        if (m_change)
            m_change(dialog);
        return m_answer;
    }

private:
    int m_answer;
    FilterSeen* m_seen;
    const wxString* m_text;
    std::function<void(CFilterDlg*)> m_change;
};
} // namespace

// Every dialog id opens the dialog on its type with a copy of the picture;
// OK appends the values the dialog holds as one undo step.
TEST(ZelvanCanvasImageTools, EveryDialogIdAppliesTheDialogsValuesAsOneStep)
{
    REQUIRE_DISPLAY();
    for (const auto& row : ImageToolDialogEffects)
    {
        SCOPED_TRACE(row.id);
        ImageToolsSite s;
        s.Select({s.image});
        s.Baseline();
        FilterSeen seen;
        // Nothing in the dialog is changed before OK, so the appended effect has to carry the same
        // four parameters that were recorded.
        wxTEST_DIALOG(s.Tool(row.id), AnswerFilter(wxID_OK, &seen));
        EXPECT_EQ(seen.shown, 1);
        EXPECT_EQ(seen.id, 10042);
        EXPECT_EQ(seen.type, row.type);
        EXPECT_FALSE(seen.existing);
        EXPECT_EQ(seen.picture, wxSize(40, 20));
        ASSERT_EQ(s.image->Effects.size(), 1u);
        const CEffect& effect = s.image->Effects[0];
        EXPECT_EQ(effect.Type, row.type);
        EXPECT_EQ(effect.P1, seen.p1);
        EXPECT_EQ(effect.P2, seen.p2);
        EXPECT_EQ(effect.P3, seen.p3);
        EXPECT_EQ(effect.P4, seen.p4);
        EXPECT_TRUE(s.site.doc.IsModified());
        EXPECT_EQ(s.Steps(), 2u);
        // Reflection, Split and Water Reflection: the object takes the size of
        // its new picture in the same step.
        if (row.type == 57 || row.type == 78 || row.type == 79)
        {
            const wxSize picture(s.image->WorkingImage.Image.GetWidth(), s.image->WorkingImage.Image.GetHeight());
            // The top left corner stays at (300, 200) and only the size follows the picture. The
            // check below makes sure that the picture really changed size, as this one would also
            // hold for an unchanged 40 x 20.
            EXPECT_EQ(s.image->Rect, wxRect(wxPoint(300, 200), picture));
            EXPECT_NE(picture, wxSize(40, 20));
        }
    }
}

// Cancel leaves the picture, its size and the undo history as they were,
// also for the effects that restore the size after OK.
TEST(ZelvanCanvasImageTools, CancelledDialogChangesNothing)
{
    REQUIRE_DISPLAY();
    // One ordinary dialog effect, then the three that resize the object after OK.
    for (int id : {12048, 12088, 12068, 12108})
    {
        SCOPED_TRACE(id);
        ImageToolsSite s;
        // Differs from the 40 x 20 picture on purpose. With equal sizes, a resize wrongly done
        // after Cancel would go unnoticed.
        s.image->Rect = wxRect(300, 200, 80, 30);
        s.Select({s.image});
        s.Baseline();
        const PageBytes before = s.Bytes();
        FilterSeen seen;
        wxTEST_DIALOG(s.Tool(id), AnswerFilter(wxID_CANCEL, &seen));
        EXPECT_EQ(seen.shown, 1);
        EXPECT_EQ(s.Bytes(), before);
        EXPECT_EQ(s.image->Rect, wxRect(300, 200, 80, 30));
        EXPECT_EQ(s.Steps(), 1u);
        EXPECT_FALSE(s.site.doc.IsModified());
    }
}

TEST(ZelvanCanvasImageTools, SliceOfASlicedPictureStartsFromTheFirstSlicing)
{
    REQUIRE_DISPLAY();
    ImageToolsSite s;
    CEffect first;
    first.Type = CEffect::TypeSlice;
    first.P1 = 4;
    first.P2 = 2;
    // Copied from the first, so it is a slicing as well and differs only in its two values.
    CEffect second(first);
    second.P1 = 7;
    second.P2 = 5;
    s.image->Effects.Add(first, 1);
    s.image->Effects.Add(second, 1);
    s.Select({s.image});
    s.Baseline();
    FilterSeen seen;
    // The dialog has to open with 4 and 2 from the first entry, not 7 and 5 from the last. OK then
    // overwrites that first entry with 3 and 6, leaves the second alone and appends nothing.
    wxTEST_DIALOG(s.Tool(12054), AnswerFilter(wxID_OK, &seen, nullptr, [](CFilterDlg* dialog) {
                      dialog->m_param1 = 3;
                      dialog->m_param2 = 6;
                  }));
    EXPECT_TRUE(seen.existing);
    EXPECT_EQ(seen.p1, 4);
    EXPECT_EQ(seen.p2, 2);
    // The new values replace the slicing that publishing cuts by.
    ASSERT_EQ(s.image->Effects.size(), 2u);
    EXPECT_EQ(s.image->Effects[0].P1, 3);
    EXPECT_EQ(s.image->Effects[0].P2, 6);
    EXPECT_EQ(s.image->Effects[1].P1, 7);
    // Compares addresses, so it has to be the very entry that was edited and not one with equal
    // values.
    EXPECT_EQ(s.image->GetSliceEffect(), &s.image->Effects[0]);
    EXPECT_TRUE(s.image->AssetsModified);
    EXPECT_EQ(s.Steps(), 2u);
    EXPECT_TRUE(s.site.doc.IsModified());

    // A first slicing on an unsliced picture joins the list.
    ImageToolsSite fresh;
    fresh.Select({fresh.image});
    fresh.Baseline();
    FilterSeen none;
    wxTEST_DIALOG(fresh.Tool(12054), AnswerFilter(wxID_OK, &none));
    EXPECT_FALSE(none.existing);
    ASSERT_EQ(fresh.image->Effects.size(), 1u);
    EXPECT_EQ(fresh.image->Effects[0].Type, CEffect::TypeSlice);
}

// The stencil names a shipped mask or none; any other name the dialog
// reports is refused. Crop mode stays on.
TEST(ZelvanCanvasImageTools, StencilTakesOnlyShippedMasks)
{
    REQUIRE_DISPLAY();
    ImagePublishScope scope;
    // The masks are looked up in the application's resources folder, so without an application the
    // rows below would not test the lookup.
    ASSERT_TRUE(scope.HasApp());
    ASSERT_TRUE(wxFileName::Mkdir(scope.Resources().W("stencils"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(WriteTestPicture(scope.Resources().W("stencils/Half.png"), 4, 4, *wxWHITE, wxBITMAP_TYPE_PNG, 0));
    // A real picture next to the stencils folder, so "../outside" is refused because of where it
    // lies and not because the file is missing.
    ASSERT_TRUE(WriteTestPicture(scope.Resources().W("outside.png"), 4, 4, *wxWHITE, wxBITMAP_TYPE_PNG, 0));
    const struct
    {
        // chosen is the text that the dialog returns, and stored is the name the image has
        // afterwards. "../stencils/Half" leads to an existing mask and is refused all the same,
        // since only a plain name counts. The empty name removes the stencil and is a step of its
        // own.
        const char* chosen;
        const char* stored;
        bool step;
    } rows[] = {
        {"Half", "Half", true},
        {"", "", true},
        {"Missing", "Old", false},
        {"../outside", "Old", false},
        {"../stencils/Half", "Old", false},
        {"Half/..", "Old", false},
        {"..", "Old", false},
        {"/etc/passwd", "Old", false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.chosen);
        ImageToolsSite s;
        // No such mask exists in the folder. A refused choice leaves the old name as it is,
        // without checking it again.
        s.image->StencilName = "Old";
        s.Select({s.image});
        s.Baseline();
        // Crop mode is switched on first to show that the stencil command leaves it on, unlike the
        // effects and the watermark.
        s.Tool(12055);
        ASSERT_TRUE(s.image->CropMode);
        FilterSeen seen;
        const wxString chosen = row.chosen;
        wxTEST_DIALOG(s.Tool(12061), AnswerFilter(wxID_OK, &seen, &chosen));
        EXPECT_EQ(seen.type, CEffect::TypeStencil);
        EXPECT_EQ(seen.text, "Old");
        EXPECT_EQ(seen.picture, wxSize(40, 20));
        EXPECT_EQ(s.image->StencilName, row.stored);
        EXPECT_EQ(s.Steps(), row.step ? 2u : 1u);
        EXPECT_EQ(s.site.doc.IsModified(), row.step);
        EXPECT_TRUE(s.site.canvas->m_bCropMode);
    }

    // Cancel keeps the old mask.
    ImageToolsSite s;
    s.image->StencilName = "Half";
    s.Select({s.image});
    s.Baseline();
    FilterSeen seen;
    // An empty text would remove the stencil if the answer were OK, so a name still there shows
    // that Cancel was respected.
    const wxString none;
    wxTEST_DIALOG(s.Tool(12061), AnswerFilter(wxID_CANCEL, &seen, &none));
    EXPECT_EQ(s.image->StencilName, "Half");
    EXPECT_EQ(s.Steps(), 1u);
}

// The masks shipped with the program: opaque in the middle, clear in the
// corners, and a stencil chosen among them cuts the picture.
TEST(ZelvanCanvasImageTools, ShippedStencilsCutThePicture)
{
    REQUIRE_DISPLAY();
    EnsureImageHandlers();
    // The program's own resources folder for this test, put back after.
    struct ShippedResources
    {
        // Remembers the folder before replacing it. The destructor also runs when an ASSERT leaves
        // the test early, so later tests find the old folder.
        ShippedResources() : app(GetZelvanApp())
        {
            if (!app)
                return;
            saved = app->m_strResourcesDir;
            app->m_strResourcesDir = wxFileName(ORVELLE_TEST_DATA_DIR "/../../resources").GetFullPath();
        }
        ~ShippedResources()
        {
            if (app)
                app->m_strResourcesDir = saved;
        }
        CZelvanApp* app;
        wxString saved;
    } resources;
    ASSERT_NE(resources.app, nullptr);
    for (const char* name : {"Oval", "Rounded Rectangle", "Star", "Heart", "Vignette"})
    {
        SCOPED_TRACE(name);
        // An empty path means that no file was found under that name, so it is checked before the
        // picture is loaded.
        const wxString path = SafeResourcePath(CEffect::GetStencilFolder(), wxString(name) + ".png");
        ASSERT_FALSE(path.empty());
        wxImage mask(path, wxBITMAP_TYPE_PNG);
        ASSERT_TRUE(mask.IsOk());
        ASSERT_TRUE(mask.HasAlpha());
        EXPECT_EQ(mask.GetSize(), wxSize(256, 256));
        // A point just below the centre of the 256 x 256 mask, at half its width and 140 / 256 of
        // its height.
        EXPECT_EQ(mask.GetAlpha(128, 140), 255);
        EXPECT_EQ(mask.GetAlpha(0, 0), 0);
        EXPECT_EQ(mask.GetAlpha(255, 255), 0);

        ImageToolsSite s;
        s.Select({s.image});
        s.Baseline();
        FilterSeen seen;
        const wxString chosen = name;
        wxTEST_DIALOG(s.Tool(12061), AnswerFilter(wxID_OK, &seen, &chosen));
        EXPECT_EQ(s.image->StencilName, name);
        // Large enough to hold the object, which reaches from (300, 200) to (340, 220).
        wxBitmap bitmap(400, 400);
        {
            wxMemoryDC dc(bitmap);
            // The working picture is read only after a drawing, so that the chosen stencil has
            // been worked into it.
            s.image->Draw(&dc);
        }
        const wxImage& picture = s.image->WorkingImage.Image.Image;
        ASSERT_TRUE(picture.HasAlpha());
        EXPECT_EQ(picture.GetAlpha(0, 0), 0);
        // The same point as in the mask, scaled to 40 x 20: 128 / 256 × 40 = 20 and 140 / 256 × 20
        // is about 11. The limit is 200 and not 255, which leaves room for softening when the mask
        // is scaled down.
        EXPECT_GT(picture.GetAlpha(20, 11), 200);
    }
}
