#include "PageTestSupport.h"

#include "document/GuideLine.h"
#include "document/ZelvanDoc.h"
#include "support/LogCapture.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <set>

namespace
{
PageBytes SnapshotBytes(const CUndoSnapshot& snapshot)
{
    const std::string bytes = snapshot.Bytes();
    return PageBytes(bytes.begin(), bytes.end());
}

class UndoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_doc = std::make_unique<CZelvanDoc>();
        m_page.ParentDocument = m_doc.get();
    }

    // The page as a snapshot holds it.
    PageBytes Current() { return WritePage(m_page, m_doc.get()); }

    // One edit of the page followed by its checkpoint; returns the state.
    PageBytes Edit(int n)
    {
        m_page.Title = wxString::Format("State %d", n);
        if (n % 3 == 0)
            m_page.Objects.push_back(MakeObject(wxString::Format("Box%d", n), wxRect(n, n, 20, 20), n));
        if (n % 4 == 0)
            m_page.Guides.Add(CGuideLine(n % 8 == 0, n * 10));
        if (n % 5 == 0)
        {
            CEventEx event;
            event.Event = "onload";
            event.Target = wxString::Format("Box%d", n - 2);
            m_page.Events.Add(event);
        }
        m_page.CheckPoint();
        return Current();
    }

    PageBytes Snapshot(size_t index) { return SnapshotBytes(*m_page.UndoList.at(index)); }

    PageTestKinds m_kinds;
    std::unique_ptr<CZelvanDoc> m_doc;
    CZelvanPage m_page;
};
} // namespace

TEST_F(UndoTest, SnapshotIsTheArchiveOfThePageRecord)
{
    const wxDateTime before = wxDateTime::Now();
    m_page.Objects.push_back(MakeObject("Box1", wxRect(1, 2, 3, 4), 0));
    m_page.CheckPoint();

    EXPECT_EQ(m_page.SnapshotDocument, m_doc.get());
    EXPECT_FALSE(m_page.LastChanged.IsEarlierThan(before));
    ASSERT_EQ(m_page.UndoList.size(), 1u);
    EXPECT_TRUE(m_page.RedoList.empty());
    EXPECT_EQ(Snapshot(0), Current());
    EXPECT_EQ(m_page.ChunkSize, 0x8000u);
    EXPECT_EQ(m_page.MaxCount, 255);
}

// The scratch block starts at ChunkSize bytes and is reused for every record:
// records that outgrow it, and shorter ones after longer, are held exactly.
TEST_F(UndoTest, RecordsOutgrowingAndShrinkingTheScratchBlockAreHeldExactly)
{
    for (const wxUint32 chunk : {0u, 1u, 200u, 0x8000u})
    {
        CZelvanPage page;
        page.ParentDocument = m_doc.get();
        page.ChunkSize = chunk;
        std::vector<PageBytes> states;
        for (int n = 1; n <= 12; ++n)
        {
            page.Title = wxString::Format("State %d", n);
            page.Objects.push_back(MakeObject(wxString::Format("Box%d", n), wxRect(n, n, 20, 20), n));
            page.CheckPoint();
            states.push_back(WritePage(page, m_doc.get()));
        }
        while (page.Objects.size() > 1)
        {
            delete page.Objects.back();
            page.Objects.pop_back();
        }
        page.CheckPoint();
        states.push_back(WritePage(page, m_doc.get()));
        ASSERT_LT(states.back().size(), states[states.size() - 2].size()) << chunk;
        ASSERT_GT(states[states.size() - 2].size(), 8 * 200u) << chunk;
        EXPECT_TRUE(page.IsAtNewestSnapshot()) << chunk;
        ASSERT_EQ(page.UndoList.size(), states.size()) << chunk;
        for (size_t index = 0; index < states.size(); ++index)
            EXPECT_EQ(SnapshotBytes(*page.UndoList[index]), states[states.size() - 1 - index])
                << "chunk " << chunk << " step " << index;
    }
}

TEST_F(UndoTest, UndoAtTheFirstStateDoesNothing)
{
    EXPECT_FALSE(m_page.Undo());
    const PageBytes first = Edit(1);
    EXPECT_FALSE(m_page.CanUndo());
    EXPECT_FALSE(m_page.Undo());
    EXPECT_EQ(m_page.UndoList.size(), 1u);
    EXPECT_TRUE(m_page.RedoList.empty());
    EXPECT_EQ(Current(), first);
}

TEST_F(UndoTest, UndoAndRedoWalkThroughManyEditsExactly)
{
    std::vector<PageBytes> states;
    for (int n = 1; n <= 30; ++n)
        states.push_back(Edit(n));

    for (int n = 29; n >= 1; --n)
    {
        ASSERT_TRUE(m_page.Undo()) << n;
        EXPECT_EQ(Current(), states[n - 1]) << "after undo to state " << n;
    }
    EXPECT_FALSE(m_page.Undo());
    EXPECT_EQ(m_page.RedoList.size(), 29u);
    EXPECT_EQ(m_page.Title, "State 1");
    EXPECT_TRUE(m_page.Objects.empty());

    for (int n = 2; n <= 30; ++n)
    {
        ASSERT_TRUE(m_page.Redo()) << n;
        EXPECT_EQ(Current(), states[n - 1]) << "after redo to state " << n;
    }
    EXPECT_FALSE(m_page.Redo());
    EXPECT_EQ(m_page.Objects.size(), 10u);
    EXPECT_EQ(m_page.Guides.GetCount(), 7u);
    EXPECT_EQ(m_page.Events.GetCount(), 6u);
    for (CZelvanObject* object : m_page.Objects)
        EXPECT_EQ(object->Document, m_doc.get());
}

TEST_F(UndoTest, HistoryHoldsTheCurrentStateAnd255Steps)
{
    std::vector<PageBytes> states;
    for (int n = 1; n <= 256; ++n)
        states.push_back(Edit(n));
    ASSERT_EQ(m_page.UndoList.size(), 256u);
    EXPECT_EQ(SnapshotBytes(*m_page.UndoList.back()), states[0]);

    // The 257th checkpoint drops the oldest.
    states.push_back(Edit(257));
    ASSERT_EQ(m_page.UndoList.size(), 256u);
    EXPECT_EQ(SnapshotBytes(*m_page.UndoList.back()), states[1]);
    EXPECT_EQ(Snapshot(0), states[256]);

    for (int n = 258; n <= 300; ++n)
        states.push_back(Edit(n));
    EXPECT_EQ(m_page.UndoList.size(), 256u);

    int steps = 0;
    while (m_page.Undo())
        ++steps;
    EXPECT_EQ(steps, 255);
    EXPECT_EQ(m_page.Title, "State 45");
    EXPECT_EQ(Current(), states[44]);
    EXPECT_EQ(m_page.UndoList.size(), 1u);
    EXPECT_EQ(m_page.RedoList.size(), 255u);
}

TEST_F(UndoTest, NewCheckPointAfterUndoClearsRedo)
{
    Edit(1);
    Edit(2);
    Edit(3);
    ASSERT_TRUE(m_page.Undo());
    ASSERT_TRUE(m_page.Undo());
    EXPECT_EQ(m_page.RedoList.size(), 2u);
    EXPECT_TRUE(m_page.CanRedo());

    const PageBytes edited = Edit(4);
    EXPECT_TRUE(m_page.RedoList.empty());
    EXPECT_FALSE(m_page.Redo());
    EXPECT_EQ(Current(), edited);
    EXPECT_EQ(m_page.UndoList.size(), 2u);
}

TEST_F(UndoTest, RedoAtTheLimitDropsTheOldestFirst)
{
    std::vector<PageBytes> states;
    for (int n = 1; n <= 4; ++n)
        states.push_back(Edit(n));
    ASSERT_TRUE(m_page.Undo());
    ASSERT_EQ(m_page.UndoList.size(), 3u);

    m_page.MaxCount = 2;
    ASSERT_TRUE(m_page.Redo());
    ASSERT_EQ(m_page.UndoList.size(), 3u);
    EXPECT_EQ(Snapshot(0), states[3]);
    EXPECT_EQ(Snapshot(2), states[1]);
    EXPECT_EQ(Current(), states[3]);
}

TEST_F(UndoTest, SuspendedCheckPointsLeaveBothListsAlone)
{
    Edit(1);
    Edit(2);
    ASSERT_TRUE(m_page.Undo());

    m_page.SuspendCount = 1;
    m_page.Title = "Not recorded";
    m_page.CheckPoint();
    EXPECT_EQ(m_page.UndoList.size(), 1u);
    EXPECT_EQ(m_page.RedoList.size(), 1u);

    m_page.SuspendCount = 0;
    m_page.CheckPoint();
    EXPECT_EQ(m_page.UndoList.size(), 2u);
    EXPECT_TRUE(m_page.RedoList.empty());
}

TEST_F(UndoTest, WithoutADocumentNothingIsStoredOrLoaded)
{
    CZelvanPage page;
    page.CheckPoint();
    EXPECT_EQ(page.SnapshotDocument, nullptr);
    EXPECT_TRUE(page.UndoList.empty());

    wxMemoryOutputStream stream;
    EXPECT_FALSE(page.Store(&stream));
    EXPECT_EQ(stream.TellO(), 0);

    Edit(1);
    page.Title = "Unchanged";
    EXPECT_FALSE(page.Load(m_page.UndoList.front().get()));
    EXPECT_EQ(page.Title, "Unchanged");
}

TEST_F(UndoTest, SnapshotWithAnUnknownClassNameIsRefusedCleanly)
{
    auto* custom = new CPageTestObject(wxRect(0, 0, 10, 10));
    custom->Extra = "first";
    m_page.Objects.push_back(custom);
    Edit(1);
    const PageBytes second = Edit(2);

    // The kind is gone, so the earlier snapshot names an unknown class.
    m_kinds.Unregister();
    LogCapture log;
    EXPECT_FALSE(m_page.Undo());
    EXPECT_EQ(m_page.Title, "State 2");
    ASSERT_EQ(m_page.Objects.size(), 1u);
    EXPECT_EQ(m_page.Objects[0], custom);
    EXPECT_EQ(m_page.UndoList.size(), 2u);
    EXPECT_TRUE(m_page.RedoList.empty());
    ASSERT_FALSE(log.Errors().IsEmpty());
    EXPECT_NE(log.Errors()[0].Find("CPageTestObject"), wxNOT_FOUND);

    // Nor is a snapshot that could not be read back ever taken.
    m_page.Title = "State 3";
    m_page.CheckPoint();
    EXPECT_EQ(m_page.UndoList.size(), 2u);
    EXPECT_EQ(Snapshot(0), second);
}

// A page of many objects, one field of one object changed a step: the
// history grows by the segments near each change, not by a page a step.
TEST_F(UndoTest, HistoryOfOneFieldEditsGrowsByFarLessThanAPageAStep)
{
    for (int n = 0; n < 300; ++n)
        m_page.Objects.push_back(MakeObject(wxString::Format("Box%d", n), wxRect(n, n, 20, 20), n));
    m_page.CheckPoint();
    const size_t page = Current().size();
    const size_t first = m_page.HistoryBytes();
    EXPECT_GE(first, page);
    EXPECT_LT(first, page + page / 4);

    const int steps = 40;
    std::vector<PageBytes> states{Current()};
    for (int n = 1; n <= steps; ++n)
    {
        m_page.Objects[(n * 37) % 300]->Rect.x += n;
        m_page.CheckPoint();
        states.push_back(Current());
    }
    ASSERT_EQ(m_page.UndoList.size(), size_t(steps) + 1);
    const size_t growth = m_page.HistoryBytes() - first;
    EXPECT_LT(growth, steps * (page / 8)) << "page " << page;

    for (int n = steps - 1; n >= 0; --n)
    {
        ASSERT_TRUE(m_page.Undo());
        ASSERT_EQ(Current(), states[n]) << n;
    }
}

// Edits that change the object count or order, and the history limit
// dropping the snapshots that first held the segments the newer ones share:
// every state comes back exactly, undone and redone.
TEST_F(UndoTest, SharedSnapshotsRestoreInsertionsRemovalsAndReordering)
{
    for (int n = 0; n < 200; ++n)
        m_page.Objects.push_back(MakeObject(wxString::Format("Box%d", n), wxRect(n, 2 * n, 20, 20), n));
    auto& objects = m_page.Objects;
    const std::vector<std::function<void()>> edits = {
        [&] { objects.insert(objects.begin(), MakeObject("First", wxRect(1, 1, 5, 5), 900)); },
        [&] { objects.push_back(MakeObject("Last", wxRect(2, 2, 5, 5), 901)); },
        [&] { delete objects[100]; objects.erase(objects.begin() + 100); },
        [&] { std::swap(objects.front(), objects.back()); },
        [&] { std::reverse(objects.begin() + 50, objects.begin() + 150); },
        [&] { objects[120]->Name = "Renamed with a much longer name than before"; },
        [&] { m_page.Title = "Title only"; },
        [&] {
            for (int n = 0; n < 20; ++n)
            {
                delete objects.back();
                objects.pop_back();
            }
        },
    };
    m_page.MaxCount = 3;
    m_page.CheckPoint();
    std::vector<PageBytes> states{Current()};
    for (const auto& edit : edits)
    {
        edit();
        m_page.CheckPoint();
        states.push_back(Current());
    }
    ASSERT_EQ(m_page.UndoList.size(), 4u);
    // Most segments of the oldest snapshot kept, and of the newest, came from
    // the first snapshot, which is gone.
    const auto& oldest = m_page.UndoList.back()->Segments();
    const auto& newestSegments = m_page.UndoList.front()->Segments();
    const size_t shared = std::count_if(oldest.begin(), oldest.end(), [&](const auto& segment) {
        return std::find(newestSegments.begin(), newestSegments.end(), segment) != newestSegments.end();
    });
    EXPECT_GT(shared * 2, oldest.size());

    const size_t newest = states.size() - 1;
    for (size_t back = 1; back <= 3; ++back)
    {
        ASSERT_TRUE(m_page.Undo());
        EXPECT_EQ(Current(), states[newest - back]) << back;
    }
    EXPECT_FALSE(m_page.Undo());
    for (size_t back = 2;; --back)
    {
        ASSERT_TRUE(m_page.Redo());
        EXPECT_EQ(Current(), states[newest - back]) << back;
        if (back == 0)
            break;
    }

    // A new state after undoing shares with the one undone to; redo is gone
    // and the history still walks back exactly.
    ASSERT_TRUE(m_page.Undo());
    ASSERT_TRUE(m_page.Undo());
    objects[7]->Rect.y = 777;
    m_page.CheckPoint();
    EXPECT_TRUE(m_page.RedoList.empty());
    EXPECT_FALSE(m_page.Redo());
    const PageBytes edited = Current();
    EXPECT_TRUE(m_page.IsAtNewestSnapshot());
    ASSERT_TRUE(m_page.Undo());
    EXPECT_EQ(Current(), states[newest - 2]);
    ASSERT_TRUE(m_page.Redo());
    EXPECT_EQ(Current(), edited);
}

namespace
{
CPageTestObject* MakeTestObject(int n)
{
    auto* object = new CPageTestObject(wxRect(n * 3, n * 2, 40, 30));
    object->Name = wxString::Format("Item%d", n);
    object->ObjectID = n + 1;
    object->Extra = wxString::Format("text of item %d", n);
    return object;
}
} // namespace

// An undo or redo reads only the objects whose records the step changed;
// every other object is the same object as before, with what it built (the
// runtime theme here), in the place the record gives it.
TEST_F(UndoTest, UndoAndRedoReadOnlyTheObjectsTheStepChanged)
{
    auto& objects = m_page.Objects;
    struct Case
    {
        const char* name;
        std::function<void()> edit;
        int readByUndo;
        int readByRedo;
        // Only objects differ: the page's own part and its number of objects
        // came back as they were.
        bool ownPartKept;
    };
    const std::vector<Case> cases = {
        {"move", [&] { objects[40]->Rect.Offset(7, 3); }, 1, 1, true},
        {"resize", [&] { objects[41]->Rect.SetSize(wxSize(90, 12)); }, 1, 1, true},
        {"row", [&] { static_cast<CPageTestObject*>(objects[42])->Extra = "changed"; }, 1, 1, true},
        {"delete", [&] { delete objects[43]; objects.erase(objects.begin() + 43); }, 1, 0, false},
        {"add", [&] { objects.insert(objects.begin() + 10, MakeTestObject(500)); }, 0, 1, false},
        // At the ends the two lists differ in length where they are compared.
        {"delete the last", [&] { delete objects.back(); objects.pop_back(); }, 1, 0, false},
        {"delete the first two", [&] {
             delete objects[0];
             delete objects[1];
             objects.erase(objects.begin(), objects.begin() + 2);
         }, 2, 0, false},
        {"add at the end", [&] { objects.push_back(MakeTestObject(501)); }, 0, 1, false},
        {"to front", [&] { std::rotate(objects.begin() + 5, objects.begin() + 6, objects.end()); }, 0, 0, true},
        {"page only", [&] { m_page.Title = "Another title"; }, 0, 0, false},
        {"guide", [&] { m_page.Guides.Add(CGuideLine(true, 40)); }, 0, 0, false},
        {"page and object", [&] { m_page.BackgroundColor = *wxBLUE; objects[3]->Rect.x = 300; }, 1, 1, false},
        {"two objects", [&] { objects[1]->Rect.x = 1; objects[98]->Rect.y = 2; }, 2, 2, true},
        {"move, the page to be published", [&] {
             objects[40]->Rect.Offset(7, 3);
             m_page.HtmlModified = !m_page.HtmlModified;
             m_page.PublishHtmlPending = !m_page.PublishHtmlPending;
         }, 1, 1, true},
    };
    for (const Case& step : cases)
    {
        SCOPED_TRACE(step.name);
        m_page.DeleteContents();
        m_page.UndoList.clear();
        m_page.RedoList.clear();
        for (int n = 0; n < 100; ++n)
            objects.push_back(MakeTestObject(n));
        m_page.CheckPoint();
        const PageBytes before = Current();
        step.edit();
        m_page.CheckPoint();
        const PageBytes after = Current();
        for (CZelvanObject* object : objects)
            static_cast<CPageTestObject*>(object)->Theme = "built";
        const CZelvanObjectList edited = objects;
        // Steps a user takes are seconds apart.
        m_page.LastChanged = wxDateTime(1, wxDateTime::Jan, 2001);

        ASSERT_TRUE(m_page.Undo());
        EXPECT_EQ(Current(), before);
        EXPECT_EQ(m_page.GetObjectsReadAnew(), step.readByUndo);
        EXPECT_EQ(m_page.OnlyObjectsChanged(), step.ownPartKept);
        const size_t kept = std::count_if(objects.begin(), objects.end(), [&](CZelvanObject* object) {
            return std::find(edited.begin(), edited.end(), object) != edited.end();
        });
        EXPECT_EQ(kept, objects.size() - step.readByUndo);
        for (CZelvanObject* object : objects)
        {
            const bool wasKept = std::find(edited.begin(), edited.end(), object) != edited.end();
            EXPECT_EQ(static_cast<CPageTestObject*>(object)->Theme, wasKept ? "built" : "");
            EXPECT_EQ(object->Document, m_doc.get());
        }

        ASSERT_TRUE(m_page.Redo());
        EXPECT_EQ(Current(), after);
        EXPECT_EQ(m_page.GetObjectsReadAnew(), step.readByRedo);
        EXPECT_EQ(m_page.OnlyObjectsChanged(), step.ownPartKept);
    }
}

// Objects taken over by an undo, then edited further, give the same records
// as the same edits on a page read whole from the same snapshots: a twin
// page takes every undo and redo by reading the step's record anew.
TEST_F(UndoTest, KeptObjectsGiveTheRecordsOfAPageReadWhole)
{
    CZelvanPage twin;
    twin.ParentDocument = m_doc.get();
    for (int n = 0; n < 30; ++n)
        m_page.Objects.push_back(MakeTestObject(n));
    // Two objects with the same record, one moved away from the other.
    m_page.Objects.push_back(MakeTestObject(7));
    m_page.CheckPoint();
    ASSERT_TRUE(ReadPage(twin, Current(), m_doc.get()));

    // Edits that find their objects by place on either page.
    auto at = [](CZelvanPage& page, size_t index) { return static_cast<CPageTestObject*>(page.Objects.at(index)); };
    const std::vector<std::function<void(CZelvanPage&)>> edits = {
        [&](CZelvanPage& page) { at(page, 3)->Rect.Offset(5, 5); },
        [&](CZelvanPage& page) { at(page, 4)->Rect.SetSize(wxSize(77, 66)); },
        [&](CZelvanPage& page) { at(page, 5)->Extra += " and more"; },
        [&](CZelvanPage& page) { std::swap(page.Objects[7], page.Objects[30]); },
        [&](CZelvanPage& page) { delete page.Objects[2]; page.Objects.erase(page.Objects.begin() + 2); },
        [&](CZelvanPage& page) { page.Objects.push_back(MakeTestObject(200)); },
        [&](CZelvanPage& page) { std::reverse(page.Objects.begin(), page.Objects.begin() + 10); },
        [&](CZelvanPage& page) { at(page, 0)->GroupID = 9; at(page, 1)->GroupID = 9; },
        [&](CZelvanPage& page) { at(page, 6)->Name = "Renamed"; page.Title = "Title too"; },
        [&](CZelvanPage& page) { at(page, 8)->Rect.x += 1; },
    };
    // The twin's history: its records, and the one it is at.
    std::vector<PageBytes> history{WritePage(twin, m_doc.get())};
    size_t position = 0;
    auto step = [&](bool undo) {
        const bool done = undo ? m_page.Undo() : m_page.Redo();
        const bool possible = undo ? position > 0 : position + 1 < history.size();
        ASSERT_EQ(done, possible);
        if (!done)
            return;
        position = undo ? position - 1 : position + 1;
        ASSERT_TRUE(ReadPage(twin, history[position], m_doc.get()));
    };
    // Edit, undo twice, redo once, edit on (which drops the redo), and so on:
    // kept objects are edited again after an undo.
    for (size_t n = 0; n < edits.size(); ++n)
    {
        SCOPED_TRACE(n);
        edits[n](m_page);
        edits[n](twin);
        m_page.CheckPoint();
        // The step's time stamp, which only the page taking it gets.
        twin.LastChanged = m_page.LastChanged;
        history.resize(position + 1);
        history.push_back(WritePage(twin, m_doc.get()));
        position = history.size() - 1;
        ASSERT_EQ(Current(), history[position]);
        for (bool undo : {true, true, false})
        {
            step(undo);
            ASSERT_EQ(Current(), WritePage(twin, m_doc.get())) << (undo ? "undo" : "redo");
        }
    }
    while (position > 0)
    {
        step(true);
        ASSERT_EQ(Current(), WritePage(twin, m_doc.get()));
    }
    while (position + 1 < history.size())
    {
        step(false);
        ASSERT_EQ(Current(), WritePage(twin, m_doc.get()));
    }
}

// A snapshot that cannot be read whole after some objects were taken over
// leaves the page as it was: the objects taken over are still its own.
TEST_F(UndoTest, SnapshotFailingAfterObjectsWereKeptLeavesThePageWhole)
{
    for (int n = 0; n < 20; ++n)
        m_page.Objects.push_back(MakeObject(wxString::Format("Box%d", n), wxRect(n, n, 10, 10), n + 1));
    // The custom object comes last: every object before it is taken over
    // when the earlier snapshot is read.
    m_page.Objects.push_back(MakeTestObject(50));
    m_page.CheckPoint();
    delete m_page.Objects.back();
    m_page.Objects.pop_back();
    m_page.Title = "Without it";
    m_page.CheckPoint();
    const PageBytes now = Current();
    const CZelvanObjectList objects = m_page.Objects;

    m_kinds.Unregister();
    LogCapture log;
    EXPECT_FALSE(m_page.Undo());
    EXPECT_EQ(m_page.Objects, objects);
    EXPECT_EQ(Current(), now);
    EXPECT_EQ(m_page.UndoList.size(), 2u);
    EXPECT_TRUE(m_page.RedoList.empty());
    for (CZelvanObject* object : m_page.Objects)
        object->Name += " still here";
    EXPECT_EQ(m_page.Objects[3]->Name, "Box3 still here");
}

// An object's revision changes with every change that may alter how it draws:
// an undo step takes a new one for each object whose record changed since the
// step before and for none other, Invalidate takes one, and objects an undo
// reads anew have numbers no object had before.
TEST_F(UndoTest, RevisionsChangeWithTheObjectsRecordOnly)
{
    for (int n = 0; n < 3; ++n)
        m_page.Objects.push_back(MakeObject(wxString::Format("Box%d", n), wxRect(10 * n, 0, 20, 20), n));
    const auto revisions = [this] {
        std::vector<unsigned long long> now;
        for (CZelvanObject* object : m_page.Objects)
            now.push_back(object->GetRevision());
        return now;
    };
    std::vector<unsigned long long> made = revisions();
    EXPECT_EQ(std::set<unsigned long long>(made.begin(), made.end()).size(), 3u);

    m_page.CheckPoint();
    const std::vector<unsigned long long> first = revisions();
    // Unchanged since: no new revision at the next steps.
    m_page.CheckPoint();
    m_page.Title = "a page property";
    m_page.CheckPoint();
    EXPECT_EQ(revisions(), first);

    // Fields of the object's record, changed directly, each at its step.
    const std::vector<std::function<void(CZelvanObject&)>> edits{
        [](CZelvanObject& o) { o.BackgroundColor = wxColour(1, 2, 3); },
        [](CZelvanObject& o) { o.Rect.width += 5; },
        [](CZelvanObject& o) { o.Name += "x"; },
        [](CZelvanObject& o) { o.Rect.Offset(4, 4); },
    };
    for (size_t e = 0; e < edits.size(); ++e)
    {
        const std::vector<unsigned long long> before = revisions();
        edits[e](*m_page.Objects[1]);
        m_page.CheckPoint();
        const std::vector<unsigned long long> after = revisions();
        EXPECT_EQ(after[0], before[0]) << e;
        EXPECT_GT(after[1], before[1]) << e;
        EXPECT_EQ(after[2], before[2]) << e;
    }

    const unsigned long long invalidated = m_page.Objects[2]->GetRevision();
    m_page.Objects[2]->Invalidate();
    EXPECT_GT(m_page.Objects[2]->GetRevision(), invalidated);

    // Undo keeps the objects its snapshot holds unchanged and reads the
    // changed one anew, with a revision newer than any before.
    const std::vector<unsigned long long> before = revisions();
    CZelvanObject* kept = m_page.Objects[0];
    ASSERT_TRUE(m_page.Undo());
    ASSERT_EQ(m_page.Objects.size(), 3u);
    EXPECT_EQ(m_page.Objects[0], kept);
    EXPECT_EQ(m_page.Objects[0]->GetRevision(), before[0]);
    EXPECT_GT(m_page.Objects[1]->GetRevision(), *std::max_element(before.begin(), before.end()));
    // The objects it kept take none at the step after.
    const std::vector<unsigned long long> undone = revisions();
    m_page.CheckPoint();
    std::vector<unsigned long long> stepped = revisions();
    EXPECT_EQ(stepped[0], undone[0]);
    EXPECT_EQ(stepped[2], undone[2]);
}
