#include "platform/SecretStore.h"

#include <wx/log.h>
#include <wx/utils.h>

#include <libsecret/secret.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <string>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
// A cancellation object that a watchdog thread cancels when the time runs
// out before the deadline is destroyed. libsecret's synchronous calls give
// up at once when it is cancelled.
class Deadline
{
public:
    explicit Deadline(int timeoutMs)
        : m_cancellable(g_cancellable_new())
    {
        m_watchdog = std::thread([this, timeoutMs] {
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                if (m_finished.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                        [this] { return m_done; }))
                    return;
                m_expired = true;
            }
            g_cancellable_cancel(m_cancellable);
        });
    }

    ~Deadline()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_finished.notify_all();
        m_watchdog.join();
        g_object_unref(m_cancellable);
    }

    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

    GCancellable* Get() const { return m_cancellable; }

    bool Expired()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_expired;
    }

private:
    GCancellable* m_cancellable;
    std::mutex m_mutex;
    std::condition_variable m_finished;
    bool m_done = false;
    bool m_expired = false;
    std::thread m_watchdog;
};

// A schema naming every attribute of the set as a text attribute. libsecret
// adds the schema name itself ("xdg:schema") to what it stores and matches.
class Schema
{
public:
    Schema(const wxString& name, const CSecretStore::Attributes& attributes)
    {
        GHashTable* types = g_hash_table_new_full(g_str_hash, g_str_equal, g_free, nullptr);
        for (const auto& attribute : attributes)
            g_hash_table_insert(types, g_strdup(attribute.first.utf8_str()),
                                GINT_TO_POINTER(SECRET_SCHEMA_ATTRIBUTE_STRING));
        m_schema = secret_schema_newv(name.utf8_str(), SECRET_SCHEMA_NONE, types);
        g_hash_table_unref(types);
    }
    ~Schema() { secret_schema_unref(m_schema); }

    Schema(const Schema&) = delete;
    Schema& operator=(const Schema&) = delete;

    const SecretSchema* Get() const { return m_schema; }

private:
    SecretSchema* m_schema;
};

// The attribute set as libsecret takes it: UTF-8 names to UTF-8 values.
class AttributeTable
{
public:
    explicit AttributeTable(const CSecretStore::Attributes& attributes)
        : m_table(g_hash_table_new_full(g_str_hash, g_str_equal, g_free, g_free))
    {
        for (const auto& attribute : attributes)
            g_hash_table_insert(m_table, g_strdup(attribute.first.utf8_str()),
                                g_strdup(attribute.second.utf8_str()));
    }
    ~AttributeTable() { g_hash_table_unref(m_table); }

    AttributeTable(const AttributeTable&) = delete;
    AttributeTable& operator=(const AttributeTable&) = delete;

    GHashTable* Get() const { return m_table; }

private:
    GHashTable* m_table;
};

// Takes the error over and logs what went wrong (never a secret).
void LogFailure(const char* what, GError* error)
{
    wxLogDebug("Secret store: %s failed: %s", what,
               error ? wxString::FromUTF8(error->message) : wxString("unknown error"));
    if (error)
        g_error_free(error);
}

void Wipe(char* data, size_t length)
{
    if (data && length)
        explicit_bzero(data, length);
}
} // namespace

// The session bus and the service proxy on it; each store opens a proxy of
// its own.
struct CSecretStore::Service
{
    GDBusConnection* connection = nullptr;
    SecretService* service = nullptr;

    ~Service()
    {
        if (service)
            g_object_unref(service);
        if (connection)
            g_object_unref(connection);
    }
};

CSecretStore::CSecretStore(const wxString& schemaName, int connectTimeoutMs)
    : m_schemaName(schemaName)
    , m_connectTimeoutMs(connectTimeoutMs)
{
}

CSecretStore::~CSecretStore() = default;

wxString CSecretStore::GetSessionBusAddress()
{
    wxString address;
    if (wxGetEnv("DBUS_SESSION_BUS_ADDRESS", &address) && !address.empty())
        return address;

    // Sessions started by systemd announce their bus only by this socket.
    wxString runtimeFolder;
    if (wxGetEnv("XDG_RUNTIME_DIR", &runtimeFolder) && !runtimeFolder.empty())
    {
        const std::string socketPath = std::string(runtimeFolder.fn_str()) + "/bus";
        struct stat st;
        if (lstat(socketPath.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == getuid())
        {
            gchar* escaped = g_dbus_address_escape_value(socketPath.c_str());
            address = "unix:path=" + wxString::FromUTF8(escaped);
            g_free(escaped);
            return address;
        }
    }
    return wxString();
}

bool CSecretStore::EnsureService()
{
    if (m_state != State::Unknown)
        return m_state == State::Available;
    m_state = State::Unavailable;

    // Without a session bus nothing is contacted: GLib would otherwise try to
    // launch a bus of its own. GLib finds the same address by itself.
    if (GetSessionBusAddress().empty())
    {
        wxLogDebug("Secret store: no session bus; secrets are kept in memory");
        return false;
    }

    Deadline deadline(m_connectTimeoutMs);
    GError* error = nullptr;
    auto service = std::make_unique<Service>();
    service->connection = g_bus_get_sync(G_BUS_TYPE_SESSION, deadline.Get(), &error);
    if (!service->connection)
    {
        LogFailure("connecting to the session bus", error);
        return false;
    }
    // A session bus that goes away must not take the program with it.
    g_dbus_connection_set_exit_on_close(service->connection, FALSE);

    // Opening a session is the first real exchange with the service; it
    // fails at once when nothing owns (or can start) the service name.
    service->service = secret_service_open_sync(SECRET_TYPE_SERVICE, nullptr, SECRET_SERVICE_OPEN_SESSION,
                                                deadline.Get(), &error);
    if (!service->service)
    {
        LogFailure("opening the secret service", error);
        return false;
    }

    m_service = std::move(service);
    m_state = State::Available;
    return true;
}

void CSecretStore::CheckServiceAfterError(bool timedOut)
{
    if (!m_service)
        return;
    if (timedOut || g_dbus_connection_is_closed(m_service->connection))
    {
        wxLogDebug("Secret store: the secret service is not answering; secrets are kept in memory");
        m_service.reset();
        m_state = State::Unavailable;
    }
}

bool CSecretStore::IsAvailable()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return EnsureService();
}

bool CSecretStore::Store(const Attributes& attributes, const wxString& label, const wxString& secret)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (EnsureService())
    {
        const Schema schema(m_schemaName, attributes);
        const AttributeTable table(attributes);
        wxScopedCharBuffer text = secret.utf8_str();
        SecretValue* value = secret_value_new(text.data(), static_cast<gssize>(text.length()), "text/plain");
        Wipe(text.data(), text.length());

        Deadline deadline(OperationTimeoutMs);
        GError* error = nullptr;
        const bool stored = secret_service_store_sync(m_service->service, schema.Get(), table.Get(),
                                                      SECRET_COLLECTION_DEFAULT, label.utf8_str(), value,
                                                      deadline.Get(), &error);
        secret_value_unref(value);
        if (stored)
        {
            m_memory.erase(attributes);
            return true;
        }
        LogFailure("storing a secret", error);
        CheckServiceAfterError(deadline.Expired());
    }
    m_memory[attributes] = secret;
    return false;
}

bool CSecretStore::Lookup(const Attributes& attributes, wxString& secret)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    secret.clear();

    // What this run could not hand to the desktop store is the newest value.
    const auto held = m_memory.find(attributes);
    if (held != m_memory.end())
    {
        secret = held->second;
        return true;
    }
    if (!EnsureService())
        return false;

    const Schema schema(m_schemaName, attributes);
    const AttributeTable table(attributes);
    Deadline deadline(OperationTimeoutMs);
    GError* error = nullptr;
    SecretValue* value = secret_service_lookup_sync(m_service->service, schema.Get(), table.Get(),
                                                    deadline.Get(), &error);
    if (!value)
    {
        if (error)
        {
            LogFailure("looking up a secret", error);
            CheckServiceAfterError(deadline.Expired());
        }
        return false;
    }
    gsize length = 0;
    const gchar* data = secret_value_get(value, &length);
    secret = wxString::FromUTF8(data, length);
    secret_value_unref(value);
    return true;
}

bool CSecretStore::Remove(const Attributes& attributes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_memory.erase(attributes);
    if (!EnsureService())
        return true;

    const Schema schema(m_schemaName, attributes);
    const AttributeTable table(attributes);
    Deadline deadline(OperationTimeoutMs);
    GError* error = nullptr;
    // False without an error means there was nothing to remove.
    secret_service_clear_sync(m_service->service, schema.Get(), table.Get(), deadline.Get(), &error);
    if (!error)
        return true;
    LogFailure("removing a secret", error);
    CheckServiceAfterError(deadline.Expired());
    return false;
}
