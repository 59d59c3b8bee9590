// The collector of a publish run's problems: the page and object each line
// belongs to, messages that worker threads leave behind, and warnings kept
// apart from the problems.

#include "document/PublishProblemLog.h"

#include "support/LogCapture.h"

#include <wx/log.h>

#include <gtest/gtest.h>

#include <thread>

namespace
{
// An error logged on a worker thread waits for the main thread; the object
// scope takes it in before it ends, so the line still names the page and
// the object it happened in.
TEST(PublishProblemLog, AnErrorOfAWorkerThreadKeepsItsPageAndObject)
{
    LogCapture shown;
    wxArrayString problems;
    {
        CPublishProblemLog collector;
        {
            CPublishProblemLog::PageScope page("news/index.html");
            {
                CPublishProblemLog::ObjectScope object("Gallery1");
                std::thread worker([] { wxLogError("The picture \"%s\" could not be read.", "/p/a.png"); });
                worker.join();
            }
            // A later object of the same page is not blamed for it.
            CPublishProblemLog::ObjectScope other("Text2");
            EXPECT_FALSE(other.Reported());
        }
        problems = collector.GetProblems();
        EXPECT_TRUE(collector.GetWarnings().empty());
    }
    EXPECT_EQ(problems,
              wxArrayString(1, wxString("Page \"news/index.html\", object \"Gallery1\": The picture \"/p/a.png\" "
                                        "could not be read.")));
    EXPECT_TRUE(shown.Entries().empty());
}

// A warning is listed beside the problems, never counted as one, and shows
// no window of its own (it does not reach the previous target).
TEST(PublishProblemLog, AWarningIsListedApartAndIsNoProblem)
{
    LogCapture shown;
    {
        CPublishProblemLog collector;
        CPublishProblemLog::PageScope page("contact.php");
        CPublishProblemLog::ObjectScope object("Captcha1");
        wxLogWarning("It protects nothing.");
        std::thread worker([] { wxLogWarning("Said on a worker."); });
        worker.join();
        EXPECT_FALSE(object.Reported());
        EXPECT_TRUE(collector.GetProblems().empty());
        wxArrayString expected;
        expected.Add("Page \"contact.php\", object \"Captcha1\": It protects nothing.");
        expected.Add("Page \"contact.php\", object \"Captcha1\": Said on a worker.");
        EXPECT_EQ(collector.GetWarnings(), expected);
        // Other levels go on as before.
        wxLogMessage("A plain message.");
    }
    ASSERT_EQ(shown.Entries().size(), 1u);
    EXPECT_EQ(shown.Entries()[0].text, "A plain message.");
    EXPECT_TRUE(shown.Warnings().empty());
}
} // namespace
