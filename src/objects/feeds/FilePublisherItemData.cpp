/*
 * Stores the three values given for one tree row unchanged.
 */
#include "objects/feeds/FilePublisherItemData.h"

CFilePublisherItemData::CFilePublisherItemData(const wxString& name, const wxString& fileName, bool isFolder)
    : Name(name)
    , FileName(fileName)
    , IsFolder(isFolder)
{
}
