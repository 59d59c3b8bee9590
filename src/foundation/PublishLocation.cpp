/*
 * Moves publish locations between records and the configuration, with each password going to a
 * secret store. Read and Write handle one record in the configuration's current group, so the
 * caller sets the path first. WriteList sets it for each location, calls Write, and then clears
 * away what the earlier list left behind. The overloads without a store pass on the one shared
 * store from GetPasswordStore.
 */
#include "foundation/PublishLocation.h"

#include <wx/fileconf.h>

#include <set>
#include <vector>

wxIMPLEMENT_DYNAMIC_CLASS(CPublishLocation, wxObject);

const char CPublishLocation::PasswordSchemaName[] = "org.orvelle.PublishLocation";

namespace
{
const char ListGroup[] = "/PublishLocations";
const char LocationGroupPrefix[] = "PublishLocation";
const char PasswordKey[] = "Password";

// The leading slash makes the path absolute, so SetPath reaches the group from wherever the
// configuration stands: index 12 gives "/PublishLocation12".
wxString LocationGroup(size_t index)
{
    return wxString::Format("/%s%zu", LocationGroupPrefix, index);
}

// The index of a root group named "PublishLocation" plus digits; false for
// every other group ("PublishLocations" included).
bool ParseLocationGroup(const wxString& group, unsigned long& index)
{
    wxString digits;
    if (!group.StartsWith(LocationGroupPrefix, &digits) || digits.empty())
        return false;
    // Checked by hand because ToULong alone would also take a sign or leading blanks.
    // "PublishLocations" leaves "s" and is refused here; "PublishLocation01" passes with index 1.
    for (wxUniChar c : digits)
    {
        if (c < '0' || c > '9')
            return false;
    }
    return digits.ToULong(&index);
}
} // namespace

CPublishLocation::CPublishLocation()
    : Type(0)
    , Port(21)
    , Passive(true)
    , URL("http://")
{
}

CPublishLocation::CPublishLocation(const CPublishLocation& other)
    : wxObject()
    , Type(other.Type)
    , Host(other.Host)
    , Folder(other.Folder)
    , Name(other.Name)
    , Password(other.Password)
    , UserName(other.UserName)
    , Port(other.Port)
    , Passive(other.Passive)
    , URL(other.URL)
{
}

CPublishLocation& CPublishLocation::operator=(const CPublishLocation& other)
{
    if (this != &other)
    {
        Type = other.Type;
        Host = other.Host;
        Folder = other.Folder;
        Name = other.Name;
        Password = other.Password;
        UserName = other.UserName;
        Port = other.Port;
        Passive = other.Passive;
        URL = other.URL;
    }
    return *this;
}

CPublishLocation::~CPublishLocation() = default;

CSecretStore& CPublishLocation::GetPasswordStore()
{
    // Built on the first call and shared by all later ones, so a password held only in memory is
    // still found by the next Read.
    static CSecretStore store(PasswordSchemaName);
    return store;
}

CSecretStore::Attributes CPublishLocation::GetPasswordKey() const
{
    return CSecretStore::Attributes{{"name", Name}, {"host", Host}, {"user", UserName}};
}

bool CPublishLocation::Read(wxFileConfig& config)
{
    return Read(config, GetPasswordStore());
}

bool CPublishLocation::Read(wxFileConfig& config, CSecretStore& passwords)
{
    Type = config.ReadLong("Type", 0);
    Name = config.Read("Name", wxString());
    Host = config.Read("Host", wxString());
    UserName = config.Read("UserName", wxString());
    // Name, Host and UserName must be read before this line, because GetPasswordKey builds the key
    // from them.
    if (!passwords.Lookup(GetPasswordKey(), Password))
        Password = config.Read(PasswordKey, wxString());
    Folder = config.Read("Folder", wxString());
    Port = config.ReadLong("Port", 21);
    Passive = config.ReadBool("Passive", true);
    URL = config.Read("URL", wxString());
    return true;
}

bool CPublishLocation::Write(wxFileConfig& config) const
{
    return Write(config, GetPasswordStore());
}

bool CPublishLocation::Write(wxFileConfig& config, CSecretStore& passwords) const
{
    config.Write("Type", Type);
    config.Write("Name", Name);
    config.Write("Host", Host);
    config.Write("UserName", UserName);
    // The false keeps the group itself, even if the password was its only entry.
    if (config.HasEntry(PasswordKey))
        config.DeleteEntry(PasswordKey, false);
    config.Write("Folder", Folder);
    config.Write("Port", Port);
    config.Write("Passive", Passive);
    config.Write("URL", URL);

    if (Password.empty())
    {
        passwords.Remove(GetPasswordKey());
        return true;
    }
    return passwords.Store(GetPasswordKey(), "Orvelle publish location " + Name, Password);
}

bool CPublishLocation::WriteList(wxFileConfig& config, const CArrayPublishLocation& locations)
{
    return WriteList(config, locations, GetPasswordStore());
}

bool CPublishLocation::WriteList(wxFileConfig& config, const CArrayPublishLocation& locations,
                                 CSecretStore& passwords)
{
    const wxString oldPath = config.GetPath();
    const size_t count = locations.GetCount();

    // Every location group in the file, with the password key it had, before
    // anything is overwritten.
    config.SetPath("/");
    // The names are gathered first because the enumeration runs over the current group, and the
    // loops below change the path and delete groups.
    std::vector<wxString> groups;
    wxString group;
    long cookie = 0;
    for (bool more = config.GetFirstGroup(group, cookie); more; more = config.GetNextGroup(group, cookie))
    {
        unsigned long index = 0;
        if (ParseLocationGroup(group, index))
            groups.push_back(group);
    }
    // The old keys must be taken before Write replaces the names, hosts and user names they are
    // made of.
    std::vector<CSecretStore::Attributes> oldKeys;
    for (const wxString& name : groups)
    {
        config.SetPath("/" + name);
        CPublishLocation old;
        old.Name = config.Read("Name", wxString());
        old.Host = config.Read("Host", wxString());
        old.UserName = config.Read("UserName", wxString());
        oldKeys.push_back(old.GetPasswordKey());
    }

    config.SetPath(ListGroup);
    config.Write("Count", static_cast<long>(count));

    bool allStored = true;
    std::set<CSecretStore::Attributes> keys;
    for (size_t i = 0; i < count; ++i)
    {
        config.SetPath(LocationGroup(i));
        // Write stands left of the && so that it runs for every location, even after one password
        // could not be stored.
        allStored = locations[i].Write(config, passwords) && allStored;
        keys.insert(locations[i].GetPasswordKey());
    }

    // Groups past the list, and any group not named the way the list is
    // written ("PublishLocation01"), hold deleted locations.
    config.SetPath("/");
    for (const wxString& name : groups)
    {
        unsigned long index = 0;
        ParseLocationGroup(name, index);
        // With two locations, "PublishLocation5" goes because 5 is past the end.
        // "PublishLocation01" has index 1, but the list wrote "/PublishLocation1", so the
        // differently spelled group goes too.
        if (index >= count || "/" + name != LocationGroup(index))
            config.DeleteGroup("/" + name);
    }
    // A renamed location has a new key, so the entry under its old name is removed here. One that
    // only moved within the list keeps its key and its password.
    for (const CSecretStore::Attributes& key : oldKeys)
    {
        if (keys.find(key) == keys.end())
            passwords.Remove(key);
    }

    config.SetPath(oldPath.empty() ? wxString("/") : oldPath);
    return allStored;
}
