#pragma once

#include <wx/string.h>

class CHtmlGenerator;
class CZelvanDoc;
class CZelvanPage;
class CZelvanPageItem;
class CZelvanView;

// What the site model asks of the page writer: the document's page
// generation members hand their work to it. The object kinds' layer
// installs the writer when the program starts; while none is installed no
// page is written (each member does nothing, or answers false or empty).
class CPageWriter
{
public:
    virtual ~CPageWriter();

    // A fresh page generator, owned by the caller.
    virtual CHtmlGenerator* CreateGenerator() = 0;
    // As CZelvanDoc's members of the same names, for doc.
    virtual wxString GetPageHtmlWithoutOwnBlocks(CZelvanDoc& doc, CZelvanPage& page, CZelvanView* view) = 0;
    virtual bool GeneratePage(CZelvanDoc& doc, CZelvanView* view, CZelvanPageItem* item, bool recurse, int mode,
                              wxString& outputFolder, bool preview, CZelvanPageItem* masterFilter) = 0;
    virtual void FillPageGenerator(CZelvanDoc& doc, CZelvanPageItem* item, CHtmlGenerator& generator,
                                   bool ownBlocks) = 0;
    virtual bool UseFormProcessorCheck(CZelvanDoc& doc, CZelvanPage* page, CHtmlGenerator& generator) = 0;
    virtual bool ProcessMasterFrame(CZelvanDoc& doc, CZelvanPageItem* item, CHtmlGenerator& generator,
                                    const wxString& fileName, int mode) = 0;

    // The writer installed, or null.
    static CPageWriter* Get();
    // Installs a writer (null removes it); it must outlive its use.
    static void Install(CPageWriter* writer);
};
