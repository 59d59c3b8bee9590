#pragma once

#include "document/ZelvanObject.h"
#include "foundation/FileItem.h"

// The file-list object: publishes the listed files with its page.
class CWebFilePublisher : public CZelvanObject
{
public:
    CWebFilePublisher();
    explicit CWebFilePublisher(const wxRect& rect);

    wxString GetName() override;
    // Copies the listed files (folders as subfolders) into the output folder.
    bool CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified) override;

    CArrayFileItem Files;

private:
    wxDECLARE_DYNAMIC_CLASS(CWebFilePublisher);
};
