#pragma once

#include <wx/docview.h>

#include "foundation/FileVersions.h"

// The open site. Grows into the full document (page tree, styles, project
// file); for now it carries what records test while they are read.
class CZelvanDoc : public wxDocument
{
public:
    CZelvanDoc();

    // Body version of the project record being read; the current version at
    // all other times.
    int BodyVersion;
    // Body version of the last project record read.
    int LoadedVersion;

private:
    wxDECLARE_DYNAMIC_CLASS(CZelvanDoc);
};
