#pragma once

#include "document/ZelvanObject.h"
#include "foundation/FileItem.h"

// The file-list object: a labelled box on the canvas that leaves no markup in
// the page and copies its tree of folders and files into the page's folder
// whenever the page is written.
class CWebFilePublisher : public CZelvanObject
{
public:
    CWebFilePublisher();
    explicit CWebFilePublisher(const wxRect& rect);

    wxString GetName() override;
    int GetImageIndex() override;
    void SetModifiedAssets(bool modified) override;
    // Every file item of the tree, children of files included; none while
    // NoAssets is set (asset management only: the local-file filter walks
    // the tree itself).
    int GetAssetCount() override;
    wxString GetAssetFileName(int index) override;
    void SetAssetFileName(int index, wxString& file) override;
    void Draw(wxDC* dc) override;
    // The items dialog.
    void OnEditProperties() override;
    // No custom HTML: the object has no markup.
    void OnEditHTML() override;
    CZelvanObject* Clone(CZelvanDoc* document, CZelvanPageItem* item) override;
    bool UseDIV() override;
    bool Serialize(wxSerialize& archive) override;
    // No embedded-file entries: a site template carries the tree's files
    // with the site's other local files.
    void SerializeFileContents(wxSerialize& archive) override;
    void PopulatePropertyGrid(wxPropertyGridPage* page) override;
    bool ApplyValue(wxPGProperty* property) override;
    // Every file item of the tree, whatever NoAssets says: a refused item,
    // and one whose name was cleared, leaves the tree (its children, which
    // go into the same folder, take its place).
    void VisitPublishedFiles(const LocalFileVisit& visit) override;
    // Copies the tree into the output folder on every generation; false when
    // any copy failed (the others are still made). A file item without a
    // name is skipped with a warning naming the object and its page.
    bool CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified) override;
    wxString GetHTMLCode(bool innerOnly) override;

    // Copies one item (a folder with its contents, or a file and its
    // children) into target; false when anything could not be made.
    bool CopyFiles(const wxString& target, const CFileItem& item, int depth = 0);
    // The file item of that place in the tree, walked depth first with one
    // counter; null when there is none.
    static CFileItem* GetAsset(CArrayFileItem& items, int& counter, int index);
    // The number of file items under and including item.
    static void GetAssetCount(const CFileItem& item, int& count);

    wxString Description;  // shown on the canvas only
    CArrayFileItem Files;  // the top level of the tree
    bool NoAssets;         // kept from the project; hides the files from asset management

private:
    void CommonConstruct();
    // The object and its page, for messages.
    wxString DescribePlace() const;
    // Copies one file into target; false, with a message naming the file
    // and the reason, when it could not be.
    bool CopyOneFile(const wxString& target, const wxString& file);
    static void VisitFileItems(CArrayFileItem& items, const LocalFileVisit& visit);

    wxDECLARE_DYNAMIC_CLASS(CWebFilePublisher);
};
