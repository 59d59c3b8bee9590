// Page generation: the document's members hand the site's pages to the page
// writer.
#include "document/ZelvanDoc.h"

#include "document/PageWriter.h"

// Gives null while no page writer is set, so a caller has to test the result before using it.
CHtmlGenerator* CZelvanDoc::CreateHtmlGenerator()
{
    CPageWriter* writer = CPageWriter::Get();
    return writer ? writer->CreateGenerator() : nullptr;
}

// An empty string stands for a missing page writer as well as for a page that yields no HTML; the
// result alone does not tell the two apart.
wxString CZelvanDoc::GetPageHtmlWithoutOwnBlocks(CZelvanPage& page, CZelvanView* view)
{
    CPageWriter* writer = CPageWriter::Get();
    return writer ? writer->GetPageHtmlWithoutOwnBlocks(*this, page, view) : wxString();
}

// False means either that no page writer is set or that the writer itself reported failure. The
// folder goes on as a modifiable reference, so callers pass a variable of their own.
bool CZelvanDoc::GeneratePage(CZelvanView* view, CZelvanPageItem* item, bool recurse, int mode,
                              wxString& outputFolder, bool preview, CZelvanPageItem* masterFilter)
{
    CPageWriter* writer = CPageWriter::Get();
    return writer && writer->GeneratePage(*this, view, item, recurse, mode, outputFolder, preview, masterFilter);
}

// Without a page writer the generator stays exactly as the caller passed it, and nothing reports
// that.
void CZelvanDoc::FillPageGenerator(CZelvanPageItem* item, CHtmlGenerator& generator, bool ownBlocks)
{
    if (CPageWriter* writer = CPageWriter::Get())
        writer->FillPageGenerator(*this, item, generator, ownBlocks);
}

bool CZelvanDoc::UseFormProcessorCheck(CZelvanPage* page, CHtmlGenerator& generator)
{
    CPageWriter* writer = CPageWriter::Get();
    return writer && writer->UseFormProcessorCheck(*this, page, generator);
}

bool CZelvanDoc::ProcessMasterFrame(CZelvanPageItem* item, CHtmlGenerator& generator, const wxString& fileName,
                                    int mode)
{
    CPageWriter* writer = CPageWriter::Get();
    return writer && writer->ProcessMasterFrame(*this, item, generator, fileName, mode);
}
