#pragma once

#include "document/ZelvanDoc.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "foundation/SafePath.h"
#include "platform/AtomicFileWriter.h"

#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include "BenchmarkFigures.h"

#include <wx/string.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

// A site's pages published into a folder as the program publishes them,
// and "cp -r" of what a publish wrote as its peer.

// A file's bytes; empty when it cannot be read.
inline std::vector<char> BenchmarkFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The pages page1.html to page<pages>.html a publish wrote into folder, one
// after another; empty when one is missing.
inline std::vector<char> BenchmarkPublishedPages(const std::string& folder, int pages)
{
    std::vector<char> files;
    for (int p = 0; p < pages; ++p)
    {
        const std::vector<char> page = BenchmarkFileBytes(folder + "/page" + std::to_string(p + 1) + ".html");
        if (page.empty())
            return {};
        files.insert(files.end(), page.begin(), page.end());
    }
    return files;
}

// The pages of the site written into an empty folder made before, as
// publishing writes them, flushed as publishing flushes; false when a page
// was not written.
inline bool BenchmarkPublishSiteInto(CZelvanDoc& doc, const std::string& folder)
{
    CAtomicFileWriter::SyncBatch batch;
    BeginPathCheckRun();
    bool written = true;
    wxString target(folder.c_str(), *wxConvFileName);
    for (CZelvanPageItem* item : doc.PageItems)
        if (!doc.GeneratePage(nullptr, item, false, 0, target, false, nullptr))
            written = false;
    EndPathCheckRun();
    return batch.Finish() && written;
}

// The peer of a publish: "cp -r" of what a publish wrote into published,
// into target, flushed as publishing flushes. An empty text when it copied,
// else what is wrong.
inline std::string BenchmarkCopyPublished(const std::string& published, const std::string& target)
{
    const std::string command = "cp -r '" + published + "/.' '" + target + "'";
    if (std::system(command.c_str()) != 0 || !BenchmarkFlushBatch(target))
        return "cp failed";
    return std::string();
}

// The first publish of a site of the given pages after it is opened from
// its file (its texts not yet built, as a window that just opened it has
// them), beside "cp -r" of what the first publish wrote with the same
// flush, alternating (BenchmarkAlternate), each into an empty folder below
// folder from a synced disk. Each of our turns opens the site anew first
// (not timed), then hands it to opened (not timed either). Every publish is
// checked to write the pages of the first, and the copy to hold them; after
// each of our turns, afterOurs (untimed) is given the site just published and
// the first publish's pages, and answers an empty text or what is wrong.
// Answers the first publish's pages (empty when there were none).
template <typename Opened, typename AfterOurs>
std::vector<char> BenchmarkFirstPublishBesideCp(benchmark::State& state, const std::string& folder,
                                                const std::string& site, int pages, Opened opened,
                                                AfterOurs afterOurs)
{
    // What the first publish wrote: the copy's source.
    const std::string published = folder + "/published";
    std::vector<char> first;
    std::unique_ptr<CZelvanDoc> doc;
    std::string target;
    int turn = 0;
    auto prepare = [&](bool isOurs) {
        target = folder + "/out" + std::to_string(turn++);
        mkdir(target.c_str(), 0777);
        if (isOurs)
        {
            doc = std::make_unique<CZelvanDoc>();
            if (!doc->DoOpenDocument(site) || doc->PageItems.size() != static_cast<size_t>(pages))
                doc.reset();
            else
                opened(*doc);
        }
        BenchmarkSyncedDisk();
    };
    auto ours = [&]() -> std::string {
        if (!doc)
            return "the site was not opened";
        return BenchmarkPublishSiteInto(*doc, target) ? std::string() : "not published";
    };
    auto peer = [&]() -> std::string {
        if (first.empty())
            return "nothing published to copy";
        return BenchmarkCopyPublished(published, target);
    };
    auto check = [&](bool isOurs) -> std::string {
        const std::vector<char> written = BenchmarkPublishedPages(target, pages);
        if (written.empty())
            return "a page is missing";
        if (isOurs && first.empty())
        {
            first = written;
            if (std::system(("mv '" + target + "' '" + published + "'").c_str()) != 0)
                return "the first publish could not be kept";
        }
        else
        {
            std::system(("rm -rf '" + target + "'").c_str());
            if (written != first)
                return "other pages than the first publish's";
        }
        return isOurs ? afterOurs(*doc, first) : std::string();
    };
    BenchmarkAlternate(state, prepare, ours, peer, check);
    return first;
}

// The small vocabulary the text sites draw their words from, by place.
inline const char* BenchmarkSiteWord(unsigned drawn)
{
    static const char* const words[] = {
        "visitor", "garden", "morning", "reads", "quiet", "harbour", "letters", "window",
        "bright", "river", "stone", "orders", "shop", "travel", "summer", "kitchen",
        "market", "paper", "yellow", "bridge", "school", "music", "winter", "carries",
        "forest", "table", "writes", "village", "coffee", "street", "evening", "builds"};
    return words[drawn % (sizeof(words) / sizeof(words[0]))];
}
