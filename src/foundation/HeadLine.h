#pragma once

#include <wx/datetime.h>
#include <wx/object.h>
#include <wx/string.h>

#include "foundation/ObjectArray.h"

class wxSerialize;

// One headline of a feed or news list.
class CHeadLine : public wxObject
{
public:
    // Record version written in front of the fields; reading ignores it.
    static constexpr int RecordVersion = 100;

    CHeadLine();
    CHeadLine(const CHeadLine& other);
    CHeadLine& operator=(const CHeadLine& other);
    ~CHeadLine() override;

    // The record version, title, description, link, enclosure and date. True
    // when every item was written or read.
    virtual bool Serialize(wxSerialize& archive);

    wxString Title;       // feed item "title"
    wxString Description; // feed item "description"
    wxString Link;        // link string, feed item "link"
    wxString Enclosure;   // local file offered as the item's enclosure
    wxDateTime Date;      // feed item "pubDate"

private:
    wxDECLARE_DYNAMIC_CLASS(CHeadLine);
};

DECLARE_OBJECT_ARRAY(CHeadLine, CArrayHeadLine);
