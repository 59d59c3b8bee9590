// Whether the clipboard holds the program's objects, kept between update
// passes and asked again when it may have changed.

#include "editor/ClipboardFormatWatch.h"
#include "editor/ZelvanDataObjects.h"

#include "support/TestSupport.h"

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include <gtest/gtest.h>

namespace
{
wxDataFormat ObjectsFormat()
{
    return wxDataFormat(wxString(CZelvanDataObjects::FormatId));
}

// What another program leaves there: objects under our format, or text.
void PutObjectsFromElsewhere()
{
    wxClipboardLocker locker;
    auto* data = new wxCustomDataObject(ObjectsFormat());
    data->SetData(4, "zvb1");
    wxTheClipboard->SetData(data);
}

void PutTextFromElsewhere()
{
    wxClipboardLocker locker;
    wxTheClipboard->SetData(new wxTextDataObject("plain words"));
}

void ActivateApp(bool active)
{
    wxActivateEvent event(wxEVT_ACTIVATE_APP, active);
    wxTheApp->SafelyProcessEvent(event);
}
} // namespace

TEST(ClipboardFormatWatch, AsksOnceWhileFreshAndSeesWhatAnotherProgramPutThereAfterwards)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs a display (run under xvfb-run)";
    ASSERT_NE(wxTheApp, nullptr);
    wxLongLong now = 5000000;
    PutTextFromElsewhere();
    CClipboardFormatWatch watch(ObjectsFormat(), [&now] { return now; });

    // Update passes in a row ask once.
    for (int pass = 0; pass < 20; ++pass)
        EXPECT_FALSE(watch.Holds());
    EXPECT_EQ(watch.GetAskCount(), 1);

    // Objects copied elsewhere enable pasting once the answer is old.
    PutObjectsFromElsewhere();
    now += CClipboardFormatWatch::MaxAgeMs - 1;
    watch.Holds();
    EXPECT_EQ(watch.GetAskCount(), 1);
    now += 1;
    EXPECT_TRUE(watch.Holds());
    EXPECT_EQ(watch.GetAskCount(), 2);

    // Coming back from another program asks at once, whatever the age.
    PutTextFromElsewhere();
    ActivateApp(false);
    EXPECT_TRUE(watch.Holds());
    EXPECT_EQ(watch.GetAskCount(), 2);
    ActivateApp(true);
    EXPECT_FALSE(watch.Holds());
    EXPECT_EQ(watch.GetAskCount(), 3);
    PutObjectsFromElsewhere();
    ActivateApp(true);
    EXPECT_TRUE(watch.Holds());
    EXPECT_EQ(watch.GetAskCount(), 4);

    // The program's own copy is known without asking; Forget asks again.
    watch.Put(false);
    EXPECT_FALSE(watch.Holds());
    watch.Put(true);
    EXPECT_TRUE(watch.Holds());
    EXPECT_EQ(watch.GetAskCount(), 4);
    PutTextFromElsewhere();
    watch.Forget();
    EXPECT_FALSE(watch.Holds());
    EXPECT_EQ(watch.GetAskCount(), 5);

    // A clock set back is no fresh answer.
    PutObjectsFromElsewhere();
    now -= 10;
    EXPECT_TRUE(watch.Holds());
    EXPECT_EQ(watch.GetAskCount(), 6);
}
