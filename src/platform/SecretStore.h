#pragma once

#include <wx/string.h>

#include <map>
#include <memory>
#include <mutex>

// Keeps secrets (FTP passwords) in the desktop's secret store, the Secret
// Service on the D-Bus session bus (gnome-keyring, KWallet and the like),
// through libsecret. A secret is found by a set of text attributes under one
// schema name; storing under the same attributes replaces it.
//
// Where no secret service answers, the secrets are held in this object's
// memory for as long as the program runs, and nothing of them is written
// anywhere. Callers ask IsAvailable to tell the user which of the two holds.
//
// Every call into the service is bounded in time, and without a session bus
// nothing is contacted at all, so a missing or stuck service never blocks
// the caller for long. A call that runs out of time leaves the service
// unused for the rest of the run. Secrets never reach the log.
//
// The store talks over the session bus connection that the process shares
// (libsecret always uses that one); losing that bus does not end the program.
//
// The calls are serialised by a lock and may come from any thread.
class CSecretStore
{
public:
    // Attribute names and values that identify one secret.
    typedef std::map<wxString, wxString> Attributes;

    // Longest wait for reaching the service (connecting, opening a session).
    static constexpr int DefaultConnectTimeoutMs = 5000;
    // Longest wait for one store, lookup or removal; long enough for the
    // user to answer the desktop's unlock prompt.
    static constexpr int OperationTimeoutMs = 60000;

    // schemaName: the schema under which the secrets are kept
    // ("org.orvelle.PublishLocation"). The store uses the user's session bus
    // (see GetSessionBusAddress); nothing is contacted before the first call.
    explicit CSecretStore(const wxString& schemaName, int connectTimeoutMs = DefaultConnectTimeoutMs);
    ~CSecretStore();

    CSecretStore(const CSecretStore&) = delete;
    CSecretStore& operator=(const CSecretStore&) = delete;

    const wxString& GetSchemaName() const { return m_schemaName; }

    // True when a secret service answered; the first call reaches for it.
    bool IsAvailable();

    // Keeps the secret under the attributes, replacing the one kept there
    // before. The label names the entry in the desktop's keyring manager.
    // True when the desktop store took it; false when it is held in memory
    // only (no service, or the service refused or timed out).
    bool Store(const Attributes& attributes, const wxString& label, const wxString& secret);

    // The secret kept under exactly these attributes: false, with secret
    // emptied, when there is none.
    bool Lookup(const Attributes& attributes, wxString& secret);

    // Forgets the secret kept under the attributes, in memory and in the
    // desktop store. True when none remains (also when there was none).
    bool Remove(const Attributes& attributes);

    // The address of the user's session bus: DBUS_SESSION_BUS_ADDRESS, else
    // the socket "bus" in XDG_RUNTIME_DIR when this user owns one there.
    // Empty when there is no session bus; the program then starts none.
    static wxString GetSessionBusAddress();

private:
    struct Service;

    enum class State
    {
        Unknown,
        Available,
        Unavailable
    };

    // Reaches for the service once; true when it is available. Called with
    // the lock held.
    bool EnsureService();
    // After a failed call: gives up the service when it has gone away or
    // ran out of time. Called with the lock held.
    void CheckServiceAfterError(bool timedOut);

    std::mutex m_mutex;
    const wxString m_schemaName;
    const int m_connectTimeoutMs;
    State m_state = State::Unknown;
    std::unique_ptr<Service> m_service;
    // Secrets the desktop store does not hold, for this run only.
    std::map<Attributes, wxString> m_memory;
};
