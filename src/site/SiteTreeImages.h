#pragma once

class wxImageList;

// Pictures of the site trees (Site Manager, page picker, site map
// settings), by index.
enum SiteTreeImage
{
    SiteImageSite,
    SiteImagePage,
    SiteImageFolder,
    SiteImageHiddenPage,
    SiteImageFile,
    SiteImageHiddenFolder,
    SiteImageCount
};

// A new 16 by 16 image list holding the first count pictures above; the
// caller owns it.
wxImageList* CreateSiteTreeImages(int count);
