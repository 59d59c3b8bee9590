#pragma once

#include "document/PageWriter.h"

// Writes a document's pages through the page generator: folders as folders,
// linked files copied, each page through a fresh generator of the document's,
// inside its master page when it has one.
class CDocumentPageWriter : public CPageWriter
{
public:
    CHtmlGenerator* CreateGenerator() override;
    wxString GetPageHtmlWithoutOwnBlocks(CZelvanDoc& doc, CZelvanPage& page, CZelvanView* view) override;
    bool GeneratePage(CZelvanDoc& doc, CZelvanView* view, CZelvanPageItem* item, bool recurse, int mode,
                      wxString& outputFolder, bool preview, CZelvanPageItem* masterFilter) override;
    void FillPageGenerator(CZelvanDoc& doc, CZelvanPageItem* item, CHtmlGenerator& generator,
                           bool ownBlocks) override;
    bool UseFormProcessorCheck(CZelvanDoc& doc, CZelvanPage* page, CHtmlGenerator& generator) override;
    bool ProcessMasterFrame(CZelvanDoc& doc, CZelvanPageItem* item, CHtmlGenerator& generator,
                            const wxString& fileName, int mode) override;
};
