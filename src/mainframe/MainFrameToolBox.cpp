// The Toolbox of the main frame and the installed extensions it offers.
#include "mainframe/MainFrame.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <vector>

#include "app/ZelvanApp.h"
#include "document/ObjectKindRegistry.h"
#include "editor/BaseTool.h"
#include "objects/extensions/ExtensionPackage.h"
#include "dialogs/CommandIds.h"
#include "dialogs/ToolboxIcons.h"
#include "mainframe/wxToolBox.h"

namespace
{
// One tool of a built-in group. Its icon is either PNG data with a size or an XPM picture, and
// CreateToolBox() tells them apart by whether png is null.
struct ToolboxTool
{
    const char* label;
    int toolId;
    const unsigned char* png; // null for the XPM icons
    size_t pngSize;
    const char* const* xpm;
};

// These fill the last three fields of a row. The name given to PNG_ICON must be an array whose
// size is known here, because sizeof on a pointer would give the size of the pointer instead of
// the data.
#define PNG_ICON(name) name, sizeof(name), nullptr
#define XPM_ICON(name) nullptr, 0, name

// Rows appear in the Toolbox in this order. Tool ids have to be unique over all the groups, since
// tools are enabled and relabelled by id alone.
const ToolboxTool StandardTools[] = {
    {wxTRANSLATE("Anchor"), 16023, PNG_ICON(toolbox_bookmark_png)},
    {wxTRANSLATE("Horizontal line"), 16001, PNG_ICON(toolbox_line_png)},
    {wxTRANSLATE("HTML"), 16013, PNG_ICON(toolbox_html_png)},
    {wxTRANSLATE("Image"), 16003, PNG_ICON(toolbox_image_png)},
    {wxTRANSLATE("Image Map"), 16041, PNG_ICON(toolbox_imagemap_png)},
    {wxTRANSLATE("Inline Frame"), 16033, PNG_ICON(toolbox_iframe_png)},
    {wxTRANSLATE("Marquee"), 16004, PNG_ICON(toolbox_marquee_png)},
    {wxTRANSLATE("Table"), 16021, PNG_ICON(toolbox_table_png)},
    {wxTRANSLATE("Text"), 16002, PNG_ICON(toolbox_text_png)},
};
const ToolboxTool FormTools[] = {
    {wxTRANSLATE("Form Wizard"), 16059, PNG_ICON(toolbox_formwizard_png)},
    {wxTRANSLATE("Form Area"), 16011, PNG_ICON(toolbox_form_png)},
    {wxTRANSLATE("Button"), 16010, PNG_ICON(toolbox_button_png)},
    {wxTRANSLATE("Checkbox"), 16007, PNG_ICON(toolbox_checkbox_png)},
    {wxTRANSLATE("Combobox"), 16009, PNG_ICON(toolbox_combobox_png)},
    {wxTRANSLATE("Editbox"), 16005, PNG_ICON(toolbox_editbox_png)},
    {wxTRANSLATE("File Upload"), 16032, PNG_ICON(toolbox_fileupload_png)},
    {wxTRANSLATE("Radio Button"), 16008, PNG_ICON(toolbox_radio_png)},
    {wxTRANSLATE("reCAPTCHA"), 16064, PNG_ICON(toolbox_captcha_png)},
    {wxTRANSLATE("Text Area"), 16006, PNG_ICON(toolbox_textarea_png)},
};
const ToolboxTool MediaTools[] = {
    {wxTRANSLATE("Flash"), 16017, PNG_ICON(toolbox_flash_png)},
    {wxTRANSLATE("Media Player"), 16019, PNG_ICON(toolbox_audiovideo_png)},
    {wxTRANSLATE("YouTube"), 16072, XPM_ICON(toolbox_youtube)},
};
const ToolboxTool NavigationTools[] = {
    {wxTRANSLATE("CSS Menu"), 16075, PNG_ICON(toolbox_cssmenu_png)},
    {wxTRANSLATE("Menu Bar"), 16035, PNG_ICON(toolbox_menubar_png)},
    {wxTRANSLATE("Navigation Bar"), 16028, PNG_ICON(toolbox_navbar_png)},
    {wxTRANSLATE("Quick Menu"), 16034, PNG_ICON(toolbox_gomenu_png)},
    {wxTRANSLATE("Slide Menu"), 16060, PNG_ICON(toolbox_slidemenu_png)},
    {wxTRANSLATE("Tab Menu"), 16057, PNG_ICON(toolbox_tabmenu_png)},
    {wxTRANSLATE("Text Menu"), 16044, XPM_ICON(toolbox_textmenu)},
};
const ToolboxTool DrawingTools[] = {
    {wxTRANSLATE("Line"), 16050, PNG_ICON(toolbox_drawline_png)},
    {wxTRANSLATE("Logo"), 16024, PNG_ICON(toolbox_logo_png)},
    {wxTRANSLATE("Polygon"), 16046, PNG_ICON(toolbox_polygon_png)},
    {wxTRANSLATE("Curve"), 16048, PNG_ICON(toolbox_curve_png)},
    {wxTRANSLATE("Curve Closed"), 16049, PNG_ICON(toolbox_closedcurve_png)},
    {wxTRANSLATE("Scribble"), 16047, PNG_ICON(toolbox_scribble_png)},
    {wxTRANSLATE("Shape"), 16036, PNG_ICON(toolbox_shape_png)},
};
const ToolboxTool AdvancedTools[] = {
    {wxTRANSLATE("Content Place Holder"), 16074, PNG_ICON(toolbox_contentplaceholder_png)},
    {wxTRANSLATE("File Publisher"), 16030, PNG_ICON(toolbox_filepublisher_png)},
    {wxTRANSLATE("Layer"), 16043, PNG_ICON(toolbox_layer_png)},
    {wxTRANSLATE("Master Page"), 16040, PNG_ICON(toolbox_masterpage_png)},
};
const ToolboxTool ExtraTools[] = {
    {wxTRANSLATE("PayPal eCommerce"), 16051, PNG_ICON(toolbox_paypal_png)},
    {wxTRANSLATE("Photo Album"), 16025, PNG_ICON(toolbox_photoalbum_png)},
    {wxTRANSLATE("Photo Gallery"), 16026, PNG_ICON(toolbox_gallery_png)},
    {wxTRANSLATE("Ready-To-Use-JavaScripts"), 16029, PNG_ICON(toolbox_script_png)},
    {wxTRANSLATE("RollOver Image"), 16022, PNG_ICON(toolbox_rollover_png)},
    {wxTRANSLATE("RSS Feed"), 16056, PNG_ICON(toolbox_rssfeed_png)},
    {wxTRANSLATE("News Feed Ticker"), 16073, PNG_ICON(toolbox_newsviewer_png)},
    {wxTRANSLATE("Slide Show"), 16031, PNG_ICON(toolbox_slideshow_png)},
};

#undef PNG_ICON
#undef XPM_ICON

// Ties a group's untranslated name to its table. The count travels along because an array passed
// as a pointer no longer knows its length.
struct ToolboxGroup
{
    const char* name;
    const ToolboxTool* tools;
    size_t count;
};

#define GROUP(name, tools) {name, tools, sizeof(tools) / sizeof(tools[0])}
// The order is used as an index: RelabelToolBox() addresses groups by position, and the number of
// entries here, seven, is also the position of the "Extensions" group. The Toolbox must therefore
// get its groups in this same order, with the extensions after them.
const ToolboxGroup BuiltInGroups[] = {
    GROUP(wxTRANSLATE("Standard"), StandardTools),     GROUP(wxTRANSLATE("Form"), FormTools),
    GROUP(wxTRANSLATE("Media"), MediaTools),           GROUP(wxTRANSLATE("Navigation"), NavigationTools),
    GROUP(wxTRANSLATE("Drawing Tools"), DrawingTools), GROUP(wxTRANSLATE("Advanced"), AdvancedTools),
    GROUP(wxTRANSLATE("Extra"), ExtraTools),
};
#undef GROUP

const char ExtensionsGroup[] = wxTRANSLATE("Extensions");

// How many extension tools the Toolbox can have: one per tool id that
// places an extension object.
constexpr int ToolboxExtensionToolCount = LastExtensionToolID - FirstExtensionToolID + 1;

// The tool id for a newly installed package: one above the highest in use,
// else the lowest one free; 0 when every one is taken.
int ToolboxNextExtensionId(const CArrayZelvanAddOn& addOns)
{
    std::vector<bool> taken(ToolboxExtensionToolCount, false);
    // Starting one below the first id makes an empty list give exactly the first id.
    int highest = FirstExtensionToolID - 1;
    for (size_t i = 0; i < addOns.GetCount(); ++i)
    {
        const int toolId = addOns[i].m_nToolId;
        // An id outside the range occupies no slot, and the test also keeps the index inside the
        // vector.
        if (toolId >= FirstExtensionToolID && toolId <= LastExtensionToolID)
            taken[toolId - FirstExtensionToolID] = true;
        highest = std::max(highest, toolId);
    }
    // Gaps are left alone while there is room at the top. With the first, second and fourth ids in
    // use, the fifth is given out; the third is reused only once the last id is taken.
    if (highest < LastExtensionToolID)
        return highest + 1;
    for (int i = 0; i < ToolboxExtensionToolCount; ++i)
    {
        if (!taken[i])
            return FirstExtensionToolID + i;
    }
    // Zero stands for "no id", which InstallExtension() checks before it adds anything.
    return 0;
}

// The "Extensions" group's name as it stands (it follows the language); it
// follows the built-in groups.
wxString ToolboxExtensionsGroupName(const wxToolBox* toolbox)
{
    // The seven built-in groups hold positions 0 to 6, so the extensions are at 7. The stored name
    // is read back because RelabelToolBox() may have replaced it since the group was made; the
    // translated default serves only when there is no such group.
    const size_t index = WXSIZEOF(BuiltInGroups);
    if (toolbox && toolbox->GetGroupCount() > index)
        return toolbox->GetGroupAt(index)->m_strName;
    return wxGetTranslation(ExtensionsGroup);
}
} // namespace

// Fills the Toolbox with the built-in groups and then with the packages found in the extensions
// folder. The extensions group has to be added last, as other methods find it by its position.
void CMainFrame::CreateToolBox()
{
    m_pToolBox = new wxToolBox(this, wxID_ANY, wxDefaultPosition, wxSize(250, 150), 0, nullptr, 0,
                               wxDefaultValidator, wxToolBoxNameStr);
    for (const ToolboxGroup& group : BuiltInGroups)
    {
        const wxString name = wxGetTranslation(group.name);
        m_pToolBox->AddGroup(name);
        for (size_t i = 0; i < group.count; ++i)
        {
            const ToolboxTool& tool = group.tools[i];
            const wxString label = wxGetTranslation(tool.label);
            if (tool.png)
                m_pToolBox->AddItem(name, label, tool.png, tool.pngSize, tool.toolId);
            else
                m_pToolBox->AddItem(name, label, tool.xpm, tool.toolId);
            // A tool whose kind is not there yet places nothing.
            if (!IsToolAvailable(tool.toolId))
                m_pToolBox->EnableTool(tool.toolId, false);
        }
        m_pToolBox->Expand(name, true);
    }

    const wxString extensions = wxGetTranslation(ExtensionsGroup);
    m_pToolBox->AddGroup(extensions);
    const wxString folder = GetExtensionsFolder();
    wxArrayString names;
    if (wxDir::Exists(folder))
    {
        // Keeps wxWidgets from reporting a folder that cannot be read. It lasts only to the end of
        // this block, so the warning about packages without a tool is still shown.
        wxLogNull quiet;
        wxDir dir(folder);
        wxString name;
        // GetFirst() is tried only on an opened folder; a folder that fails to open just leaves
        // the list empty.
        for (bool found = dir.IsOpened() && dir.GetFirst(&name, "*.xmz", wxDIR_FILES); found;
             found = dir.GetNext(&name))
            names.Add(name);
    }
    // In name order, so that a package keeps its tool id from one start to
    // the next whatever order the folder lists its files in.
    names.Sort();
    // Ids are handed out in sequence. The counter moves on only when AddExtension() succeeds, so a
    // package that cannot be read uses up no id.
    int next = ID_EXTENSION_FIRST;
    wxString left;
    size_t leftCount = 0;
    for (const wxString& name : names)
    {
        const wxString path = folder + wxFILE_SEP_PATH + name;
        if (!wxFileName::FileExists(path))
            continue;
        // Past the last extension tool id a tool would place nothing.
        if (next > LastExtensionToolID)
        {
            // The first few are named.
            if (++leftCount <= 10)
                left << (left.empty() ? "" : ", ") << name;
            else if (leftCount == 11)
                left << ", ...";
        }
        else if (AddExtension(next, path))
            ++next;
    }
    if (!left.empty())
        wxLogWarning(_("The Toolbox holds at most %d extensions; these have no tool: %s."), ToolboxExtensionToolCount,
                     left);
    m_pToolBox->Expand(extensions, true);
}

// Puts the texts of the current language into the existing Toolbox without rebuilding it, so the
// extensions and their ids stay as they are.
void CMainFrame::RelabelToolBox()
{
    // Tools of a closed group have no row and keep their text; the
    // extensions keep their titles. Headings are shown in capitals, as the
    // Toolbox made them; the "Extensions" group is found by its place, so
    // its heading follows the language too.
    for (size_t index = 0; index < WXSIZEOF(BuiltInGroups); ++index)
    {
        const ToolboxGroup& group = BuiltInGroups[index];
        m_pToolBox->SetGroupText(static_cast<int>(index), wxGetTranslation(group.name).Upper());
        for (size_t i = 0; i < group.count; ++i)
            m_pToolBox->SetText(group.tools[i].toolId, wxGetTranslation(group.tools[i].label));
    }
    m_pToolBox->SetGroupText(static_cast<int>(WXSIZEOF(BuiltInGroups)), wxGetTranslation(ExtensionsGroup).Upper());
    m_pToolBox->Refresh(true);
}

// Object tools are looked up in the registry of object kinds, and other ids among the editor's own
// tools. CreateToolBox() and AddExtension() use the answer to disable a tool that has nothing
// behind it.
bool CMainFrame::IsToolAvailable(int toolId)
{
    if (IsObjectToolID(toolId))
        return CObjectKindRegistry::Get().FindTool(toolId) != nullptr;
    return CBaseTool::FindTool(toolId) != nullptr;
}

wxString CMainFrame::GetExtensionsFolder()
{
    return CZelvanApp::GetExtensionsFolder();
}

// Reads a package and gives it an entry in m_arrAddOns and an item in the Toolbox. Both are
// appended, so an extension has the same position in the array and in its group;
// InstallExtension() and RemoveExtension() delete by that shared position.
bool CMainFrame::AddExtension(int toolId, const wxString& path)
{
    CZelvanAddOn addOn;
    addOn.m_nToolId = toolId;
    // The file name serves as the title until a manifest supplies a better one.
    addOn.m_strTitle = wxFileName(path).GetFullName();
    addOn.m_strPath = path;
    CExtensionPackage package;
    // Reading comes before any change, so a failure leaves the array and the Toolbox in step.
    if (!package.Read(path, GetExtensionsFolder()))
        return false;
    if (package.m_bHasManifest)
        addOn.m_strTitle = package.m_strTitle;
    m_arrAddOns.Add(addOn);

    const wxString extensions = ToolboxExtensionsGroupName(m_pToolBox);
    // A package without a usable icon gets the common extension icon.
    if (package.m_icon.IsOk())
        m_pToolBox->AddItem(extensions, addOn.m_strTitle, package.m_icon, toolId);
    else
        m_pToolBox->AddItem(extensions, addOn.m_strTitle, toolbox_extension_png, sizeof(toolbox_extension_png),
                            toolId);
    if (!IsToolAvailable(toolId))
        m_pToolBox->EnableTool(toolId, false);
    return true;
}

// Finds the package behind a tool id, and returns an empty string when no extension has that id.
wxString CMainFrame::GetAddOnPath(int toolId) const
{
    for (size_t i = 0; i < m_arrAddOns.GetCount(); ++i)
    {
        if (m_arrAddOns[i].m_nToolId == toolId)
            return m_arrAddOns[i].m_strPath;
    }
    return wxString();
}

// Adds a package to the running Toolbox. A package already listed is first taken out and then
// added again at the end: after reinstalling the first of A, B and C the order is B, C, A, while A
// still has its old id.
bool CMainFrame::InstallExtension(const wxString& path)
{
    int toolId = 0;
    const wxFileName package(path);
    for (size_t i = 0; i < m_arrAddOns.GetCount(); ++i)
    {
        // A package installed again (updated, say) keeps its id; its tool
        // is made afresh from the new file.
        if (wxFileName(m_arrAddOns[i].m_strPath).SameAs(package))
        {
            // The id is copied first, because RemoveAt() destroys the entry it comes from.
            toolId = m_arrAddOns[i].m_nToolId;
            // Position i is valid for both lists only while they match, so the item and the array
            // entry are removed together.
            m_pToolBox->DeleteItem(ToolboxExtensionsGroupName(m_pToolBox), static_cast<int>(i));
            m_arrAddOns.RemoveAt(i, 1);
            // The later entries have moved down by one, so the loop must not go on with the old
            // index.
            break;
        }
    }
    // Still 0 when the package was not in the list, in which case a new id is chosen.
    if (toolId == 0)
        toolId = ToolboxNextExtensionId(m_arrAddOns);
    if (toolId == 0)
    {
        wxMessageBox(wxString::Format(_("The Toolbox holds at most %d extensions, so \"%s\" has no tool. "
                                        "Uninstall an extension to make room, then install this one again."),
                                      ToolboxExtensionToolCount, package.GetFullName()),
                     _("Install Extension"), wxOK | wxICON_WARNING, nullptr);
        return false;
    }
    // The result is that of the reading: false means the package could not be read and has no
    // tool.
    return AddExtension(toolId, path);
}

// Takes the extension out of the Toolbox and the list; the package file itself is not touched
// here. A path that matches no entry changes nothing.
void CMainFrame::RemoveExtension(const wxString& path)
{
    for (size_t i = 0; i < m_arrAddOns.GetCount(); ++i)
    {
        // The paths are compared as plain text, ignoring case, so the caller should pass the path
        // in the form in which it was stored.
        if (m_arrAddOns[i].m_strPath.IsSameAs(path, false))
        {
            m_pToolBox->DeleteItem(ToolboxExtensionsGroupName(m_pToolBox), static_cast<int>(i));
            m_arrAddOns.RemoveAt(i, 1);
            return;
        }
    }
}
