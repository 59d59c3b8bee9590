#pragma once

#include <wx/object.h>
#include <wx/string.h>

#include "foundation/ObjectArray.h"
#include "platform/SecretStore.h"

class wxFileConfig;
class CArrayPublishLocation;

// One publish target: a local folder or an FTP server, with the published
// site's web address. Locations belong to the user and live in the per-user
// configuration file, one group per location; the FTP password is kept in the
// desktop's secret store, never in the file.
class CPublishLocation : public wxObject
{
public:
    // Schema of the secret store entries that hold the passwords.
    static const char PasswordSchemaName[]; // "org.orvelle.PublishLocation"

    CPublishLocation();
    CPublishLocation(const CPublishLocation& other);
    CPublishLocation& operator=(const CPublishLocation& other);
    ~CPublishLocation() override;

    // Reads the record from the configuration's current group: "Type" (0),
    // "Name", "Host", "UserName" (empty), the password, "Folder" (empty),
    // "Port" (21), "Passive" (true) and "URL" (empty); a missing key gives
    // the default in brackets. The password comes from the secret store; a
    // plain "Password" key in the group is used only when the store holds
    // none. Returns true.
    bool Read(wxFileConfig& config);
    bool Read(wxFileConfig& config, CSecretStore& passwords);

    // Writes "Type", "Name", "Host", "UserName", "Folder", "Port", "Passive"
    // and "URL", in this order, into the configuration's current group and
    // removes a plain "Password" key from it. The password goes to the
    // secret store (an empty one removes the stored one). True when the
    // password is in the desktop store or empty; false when the store could
    // not take it and it is kept only while the program runs.
    bool Write(wxFileConfig& config) const;
    bool Write(wxFileConfig& config, CSecretStore& passwords) const;

    // Writes the whole list: "Count" in "/PublishLocations" and the group
    // "/PublishLocation%d" of each location (from 0, in list order). Groups
    // of locations beyond the new count are deleted, and so are the stored
    // passwords that no location of the list uses any more. The
    // configuration's current path is kept. False when a password could
    // only be kept in memory.
    static bool WriteList(wxFileConfig& config, const CArrayPublishLocation& locations);
    static bool WriteList(wxFileConfig& config, const CArrayPublishLocation& locations,
                          CSecretStore& passwords);

    // The secret store entry of this location's password. The entry is
    // found by the location's name, host and user name (attributes "name",
    // "host", "user"): these say which account the password opens, and
    // unlike a position in the list they do not change when other locations
    // are added or removed. Locations that agree in all three share one
    // password.
    CSecretStore::Attributes GetPasswordKey() const;

    // The store that keeps the passwords for the program's run, on the
    // user's session bus.
    static CSecretStore& GetPasswordStore();

    long Type;         // 0 local folder, any other value FTP server
    wxString Host;     // FTP server host name
    wxString Folder;   // local target folder, or the folder on the FTP server
    wxString Name;     // the name shown in the publish dialog
    wxString Password; // FTP password; never written to the configuration
    wxString UserName; // FTP user name
    long Port;         // FTP port; set by every creator of a record
    bool Passive;      // passive FTP mode
    wxString URL;      // web address of the published site

private:
    wxDECLARE_DYNAMIC_CLASS(CPublishLocation);
};

DECLARE_OBJECT_ARRAY(CPublishLocation, CArrayPublishLocation);
