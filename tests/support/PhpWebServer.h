#pragma once

// A site folder served the way hosts deploy PHP, from Debian's packages with
// a private configuration in a folder of the test's own: Apache 2 with
// mod_php (the stock modules and their stock settings, AllowOverride All or
// None) or nginx with php-fpm (the stock server block with PHP added as its
// own comment shows). Each listens on 127.0.0.1 on a free port; PHP keeps
// the stock php.ini of its server API, with display_errors on and mail going
// to the given sendmail stand-in.

#include "support/ChildProcess.h"

#include <glob.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

enum class PhpWebServerKind
{
    ApacheOverrideAll,
    ApacheOverrideNone,
    NginxPhpFpm
};

class PhpWebServer
{
public:
    // config: an empty folder for the configuration, logs and sockets.
    PhpWebServer(PhpWebServerKind kind, const std::filesystem::path& config)
        : m_kind(kind), m_config(config)
    {
    }
    ~PhpWebServer() { Stop(); }
    PhpWebServer(const PhpWebServer&) = delete;
    PhpWebServer& operator=(const PhpWebServer&) = delete;

    static const char* Name(PhpWebServerKind kind)
    {
        switch (kind)
        {
        case PhpWebServerKind::ApacheOverrideAll:
            return "Apache with mod_php, AllowOverride All";
        case PhpWebServerKind::ApacheOverrideNone:
            return "Apache with mod_php, AllowOverride None";
        default:
            return "nginx with php-fpm";
        }
    }

    // The user the server's PHP runs as when the test runs as root (the
    // servers refuse to run PHP as root); empty otherwise.
    static std::string PhpUser() { return geteuid() == 0 ? "www-data" : std::string(); }

    // Starts the server on root; why says what went wrong when it returns
    // false.
    bool Start(const std::filesystem::path& root, const std::string& sendmail, std::string& why)
    {
        std::filesystem::create_directories(m_config);
        // PHP keeps uploads in the temporary folder: one that its user may
        // write, whatever the test's own TMPDIR is.
        std::filesystem::create_directories(m_config / "tmp");
        std::filesystem::permissions(m_config / "tmp", std::filesystem::perms::all | std::filesystem::perms::sticky_bit);
        m_port = ChildProcess::FreePort();
        if (m_kind == PhpWebServerKind::NginxPhpFpm)
            return StartNginx(root, sendmail, why);
        return StartApache(root, sendmail, why);
    }

    // Stops the server and everything it started, and waits until none of
    // them runs. True when none was left; a process that outlived its group
    // (one that made a session of its own) is found by the configuration
    // folder on its command line, ended and reported.
    bool Stop()
    {
        m_server.Stop();
        m_fpm.Stop();
        if (m_config.empty())
            return true;
        std::vector<pid_t> left;
        // A generous wait: a busy machine may take a while to end them.
        for (int i = 0; i < 1000; ++i)
        {
            left = Survivors();
            if (left.empty())
                return !m_leftBehind;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        for (pid_t pid : left)
            kill(pid, SIGKILL);
        for (int i = 0; i < 250 && !Survivors().empty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        m_leftBehind = true;
        return false;
    }

    // The running processes whose command line names this server's
    // configuration folder.
    std::vector<pid_t> Survivors() const
    {
        std::vector<pid_t> found;
        const std::string config = m_config.string();
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator("/proc", error))
        {
            const std::string name = entry.path().filename().string();
            if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos)
                continue;
            // A finished process that no one has reaped yet has no command
            // line; it runs nothing.
            std::string line = Read(entry.path() / "cmdline");
            std::replace(line.begin(), line.end(), '\0', ' ');
            if (line.find(config) != std::string::npos)
                found.push_back(static_cast<pid_t>(std::stol(name)));
        }
        return found;
    }

    int Port() const { return m_port; }

    // The server's and PHP's error logs.
    std::string Logs() const
    {
        std::string text;
        for (const char* name : {"error.log", "fpm.log", "server.out", "fpm.out"})
            text += Read(m_config / name);
        return text;
    }

private:
    static std::string Read(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::map<std::string, std::string> Environment() const { return {{"TMPDIR", (m_config / "tmp").string()}}; }

    static std::string FirstMatch(const std::string& pattern)
    {
        glob_t found{};
        std::string first;
        if (glob(pattern.c_str(), 0, nullptr, &found) == 0 && found.gl_pathc > 0)
            first = found.gl_pathv[0];
        globfree(&found);
        return first;
    }

    bool WaitReady(ChildProcess& process, int port, std::string& why, const char* what)
    {
        if (ChildProcess::WaitForPort(port, 20000))
            return true;
        why = std::string(what) + " did not start:\n" + Logs();
        process.Stop();
        return false;
    }

    bool StartApache(const std::filesystem::path& root, const std::string& sendmail, std::string& why)
    {
        const std::string apache = ChildProcess::Find("apache2");
        const std::string modules = "/usr/lib/apache2/modules";
        const std::string php = FirstMatch(modules + "/libphp*.so");
        if (apache.empty() || php.empty())
        {
            why = "Apache 2 with mod_php is not installed (Debian: apache2, libapache2-mod-php); scripts/setup "
                  "installs them";
            return false;
        }
        // libphp8.2.so goes with mods-available/php8.2.conf.
        const std::string version = std::filesystem::path(php).stem().string().substr(6);
        const std::string user = PhpUser();
        std::ofstream conf(m_config / "apache2.conf");
        conf << "ServerRoot \"" << m_config.string() << "\"\n"
             << "DefaultRuntimeDir \"" << m_config.string() << "\"\n"
             << "PidFile \"" << (m_config / "apache2.pid").string() << "\"\n"
             << "ErrorLog \"" << (m_config / "error.log").string() << "\"\n"
             << "LogLevel warn\n"
             << "Listen 127.0.0.1:" << m_port << "\n"
             << "ServerName 127.0.0.1\n";
        if (!user.empty())
            conf << "User " << user << "\nGroup " << user << "\n";
        // Debian's modules enabled out of the box.
        for (const char* module : {"mpm_prefork", "access_compat", "alias", "auth_basic", "authn_core", "authn_file",
                                   "authz_core", "authz_host", "authz_user", "autoindex", "deflate", "dir", "env",
                                   "filter", "mime", "negotiation", "reqtimeout", "setenvif"})
            conf << "LoadModule " << module << "_module " << modules << "/mod_" << module << ".so\n";
        conf << "LoadModule php_module " << php << "\n"
             << "StartServers 2\nMinSpareServers 1\nMaxSpareServers 2\nMaxRequestWorkers 8\n"
             << "Timeout 30\nKeepAlive Off\n";
        for (const std::string& stock : {std::string("mime"), std::string("dir"), std::string("autoindex"),
                                         std::string("negotiation"), std::string("deflate"), std::string("setenvif"),
                                         std::string("reqtimeout"), "php" + version})
            conf << "Include /etc/apache2/mods-available/" << stock << ".conf\n";
        conf << "<Directory />\n  Options FollowSymLinks\n  AllowOverride None\n  Require all denied\n</Directory>\n"
             << "DocumentRoot \"" << root.string() << "\"\n"
             << "<Directory \"" << root.string() << "\">\n  Options Indexes FollowSymLinks\n  AllowOverride "
             << (m_kind == PhpWebServerKind::ApacheOverrideAll ? "All" : "None") << "\n  Require all granted\n"
             << "</Directory>\n"
             << "AccessFileName .htaccess\n"
             << "<FilesMatch \"^\\.ht\">\n  Require all denied\n</FilesMatch>\n"
             << "php_admin_value sendmail_path \"" << sendmail << "\"\n"
             << "php_admin_flag display_errors on\n"
             << "php_admin_value error_reporting 32767\n";
        conf.close();
        // Apache ends its whole process group when it stops: the group that
        // ChildProcess gives it keeps the test out of it, and stopping that
        // group ends its workers too.
        if (!m_server.Start({apache, "-f", (m_config / "apache2.conf").string(), "-d", m_config.string(),
                             "-DFOREGROUND"},
                            (m_config / "server.out").string(), Environment()))
        {
            why = "apache2 could not be started";
            return false;
        }
        return WaitReady(m_server, m_port, why, "apache2");
    }

    bool StartNginx(const std::filesystem::path& root, const std::string& sendmail, std::string& why)
    {
        const std::string nginx = ChildProcess::Find("nginx");
        std::string fpm = ChildProcess::Find("php-fpm");
        if (fpm.empty())
            fpm = FirstMatch("/usr/sbin/php-fpm*");
        if (nginx.empty() || fpm.empty())
        {
            why = "nginx with php-fpm is not installed (Debian: nginx, php-fpm); scripts/setup installs them";
            return false;
        }
        const std::string user = PhpUser();
        const std::string socket = (m_config / "fpm.sock").string();
        std::ofstream pool(m_config / "php-fpm.conf");
        pool << "[global]\npid = " << (m_config / "fpm.pid").string() << "\nerror_log = "
             << (m_config / "fpm.log").string() << "\ndaemonize = no\n\n[www]\n";
        if (!user.empty())
            pool << "user = " << user << "\ngroup = " << user << "\n";
        pool << "listen = " << socket << "\nlisten.mode = 0666\npm = static\npm.max_children = 2\n"
             << "catch_workers_output = yes\n"
             << "env[TMPDIR] = " << (m_config / "tmp").string() << "\n"
             << "php_admin_value[sendmail_path] = " << sendmail << "\n"
             << "php_admin_flag[display_errors] = on\n"
             << "php_admin_value[error_reporting] = 32767\n";
        pool.close();
        if (!m_fpm.Start({fpm, "-F", "-y", (m_config / "php-fpm.conf").string()}, (m_config / "fpm.out").string(),
                         Environment()))
        {
            why = "php-fpm could not be started";
            return false;
        }
        for (int i = 0; i < 200 && !std::filesystem::exists(socket); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!std::filesystem::exists(socket))
        {
            why = "php-fpm did not open its socket:\n" + Logs();
            return false;
        }

        // The stock fastcgi snippet includes fastcgi.conf from the
        // configuration's own folder.
        std::filesystem::copy_file("/etc/nginx/fastcgi.conf", m_config / "fastcgi.conf",
                                   std::filesystem::copy_options::overwrite_existing);
        std::ofstream conf(m_config / "nginx.conf");
        if (!user.empty())
            conf << "user " << user << ";\n";
        conf << "worker_processes 1;\ndaemon off;\npid " << (m_config / "nginx.pid").string() << ";\n"
             << "error_log " << (m_config / "error.log").string() << ";\n"
             << "events { worker_connections 64; }\nhttp {\n"
             << "  include /etc/nginx/mime.types;\n  default_type application/octet-stream;\n"
             << "  access_log off;\n";
        for (const char* temp : {"client_body", "proxy", "fastcgi", "uwsgi", "scgi"})
            conf << "  " << temp << "_temp_path " << (m_config / temp).string() << ";\n";
        // Debian's default server block, PHP enabled as its comments say.
        conf << "  server {\n    listen 127.0.0.1:" << m_port << " default_server;\n"
             << "    root " << root.string() << ";\n"
             << "    index index.php index.html index.htm index.nginx-debian.html;\n"
             << "    server_name _;\n"
             << "    location / {\n      try_files $uri $uri/ =404;\n    }\n"
             << "    location ~ \\.php$ {\n      include /etc/nginx/snippets/fastcgi-php.conf;\n"
             << "      fastcgi_pass unix:" << socket << ";\n    }\n  }\n}\n";
        conf.close();
        if (!m_server.Start({nginx, "-p", m_config.string(), "-e", (m_config / "error.log").string(), "-c",
                             (m_config / "nginx.conf").string()},
                            (m_config / "server.out").string(), Environment()))
        {
            why = "nginx could not be started";
            return false;
        }
        return WaitReady(m_server, m_port, why, "nginx");
    }

    PhpWebServerKind m_kind;
    std::filesystem::path m_config;
    ChildProcess m_server;
    ChildProcess m_fpm;
    int m_port = 0;
    bool m_leftBehind = false;
};
