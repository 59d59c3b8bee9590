// Whether the clipboard holds the program's objects, kept between update
// passes and asked again when it may have changed.

#include "editor/ClipboardFormatWatch.h"
#include "editor/ZelvanDataObjects.h"

#include "support/TestSupport.h"

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include <wx/utils.h>

#include <gtest/gtest.h>

#include <functional>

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

    // Objects copied elsewhere enable pasting once the answer is old, where
    // the clipboard's owner cannot be followed; where it is, the owner's
    // change says it (below).
    PutObjectsFromElsewhere();
    now += CClipboardFormatWatch::MaxAgeMs - 1;
    watch.Holds();
    EXPECT_EQ(watch.GetAskCount(), 1);
    now += 1;
    if (watch.FollowsOwner())
        watch.Forget();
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
    if (watch.FollowsOwner())
        return;
    PutObjectsFromElsewhere();
    now -= 10;
    EXPECT_TRUE(watch.Holds());
    EXPECT_EQ(watch.GetAskCount(), 6);
}

// Where the display server tells of a new owner of the clipboard, the
// answer is kept however old it grows, and asked again once the owner
// changed: objects or text put there (here by this program, as another
// program's copy arrives) are seen when the program next handles its events.
TEST(ClipboardFormatWatch, KeepsItsAnswerUntilTheClipboardChangesOwner)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs a display (run under xvfb-run)";
    wxLongLong now = 5000000;
    const auto runEvents = [](int milliseconds, const std::function<bool()>& done) {
        const wxLongLong end = wxGetUTCTimeMillis() + milliseconds;
        while (!done() && wxGetUTCTimeMillis() < end)
        {
            wxTheApp->Yield(true);
            wxMilliSleep(5);
        }
    };
    PutTextFromElsewhere();
    runEvents(300, [] { return false; });
    CClipboardFormatWatch watch(ObjectsFormat(), [&now] { return now; });
    if (!watch.FollowsOwner())
        GTEST_SKIP() << "the display server does not tell of the clipboard's owner";

    EXPECT_FALSE(watch.Holds());
    now += 100 * CClipboardFormatWatch::MaxAgeMs;
    runEvents(300, [] { return false; });
    EXPECT_FALSE(watch.Holds());
    EXPECT_EQ(watch.GetAskCount(), 1);

    const struct
    {
        const char* put;
        void (*put_)();
        bool holds;
    } changes[] = {{"objects", PutObjectsFromElsewhere, true}, {"text", PutTextFromElsewhere, false},
                   {"objects again", PutObjectsFromElsewhere, true}};
    for (const auto& change : changes)
    {
        SCOPED_TRACE(change.put);
        const int asked = watch.GetAskCount();
        change.put_();
        runEvents(5000, [&] { return watch.Holds() == change.holds; });
        EXPECT_EQ(watch.Holds(), change.holds);
        EXPECT_GT(watch.GetAskCount(), asked);
        // The owner's change handled, the new answer is kept.
        runEvents(300, [] { return false; });
        watch.Holds();
        const int settled = watch.GetAskCount();
        now += 100 * CClipboardFormatWatch::MaxAgeMs;
        EXPECT_EQ(watch.Holds(), change.holds);
        EXPECT_EQ(watch.GetAskCount(), settled);
    }
}
