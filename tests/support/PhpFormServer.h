#pragma once

// Talking to a page served by PHP's own server in a test: requests written
// byte by byte, the answers read whole, and a sendmail stand-in that keeps
// every mail the page sends as a file.

#include "support/ChildProcess.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <strings.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

inline std::string ServedRead(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct ServedPart
{
    std::string name;
    std::string value;
    std::string fileName;       // a file part when set
    std::string contentType = "application/octet-stream";
};

struct ServedAnswer
{
    int status = 0;
    std::string headers;
    std::string body;

    std::string Location() const
    {
        std::smatch match;
        static const std::regex pattern("\r\nLocation: ([^\r]*)\r\n", std::regex::icase);
        return std::regex_search(headers, match, pattern) ? match[1].str() : std::string();
    }
};

// One request sent as it is, the whole answer read (each read waits at most
// the given seconds).
inline ServedAnswer ServedExchange(int port, const std::string& request, int timeoutSeconds = 20)
{
    ServedAnswer answer;
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    timeval timeout{timeoutSeconds, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
    {
        close(fd);
        return answer;
    }
    size_t sent = 0;
    while (sent < request.size())
    {
        const ssize_t n = send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            break;
        sent += static_cast<size_t>(n);
    }
    std::string raw;
    char buffer[65536];
    ssize_t n;
    while ((n = recv(fd, buffer, sizeof buffer, 0)) > 0)
        raw.append(buffer, static_cast<size_t>(n));
    close(fd);
    const size_t split = raw.find("\r\n\r\n");
    if (split == std::string::npos)
        return answer;
    answer.headers = raw.substr(0, split + 2);
    answer.body = raw.substr(split + 4);
    if (answer.headers.size() > 12)
        answer.status = std::atoi(answer.headers.c_str() + 9);
    return answer;
}

// A multipart POST written byte by byte, so that the test decides exactly
// what the server receives (names and types included).
inline ServedAnswer ServedPost(int port, const std::string& target, const std::vector<ServedPart>& parts,
                        const std::string& host = std::string())
{
    const std::string boundary = "----orvelleFormBoundary7MA4YWxk";
    std::string body;
    for (const ServedPart& part : parts)
    {
        body += "--" + boundary + "\r\n";
        body += "Content-Disposition: form-data; name=\"" + part.name + "\"";
        if (!part.fileName.empty())
            body += "; filename=\"" + part.fileName + "\"\r\nContent-Type: " + part.contentType;
        body += "\r\n\r\n" + part.value + "\r\n";
    }
    body += "--" + boundary + "--\r\n";
    std::string request = "POST " + target + " HTTP/1.1\r\nHost: " +
                          (host.empty() ? "127.0.0.1:" + std::to_string(port) : host) +
                          "\r\nUser-Agent: OrvelleTest/1.0\r\nConnection: close\r\n"
                          "Content-Type: multipart/form-data; boundary=" + boundary +
                          "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    return ServedExchange(port, request);
}

inline ServedAnswer ServedGet(int port, const std::string& target)
{
    return ServedExchange(port, "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                                    "\r\nConnection: close\r\n\r\n");
}

inline std::string ServedDecodeBase64(const std::string& text)
{
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    int value = 0, bits = -8;
    for (char c : text)
    {
        const size_t index = alphabet.find(c);
        if (index == std::string::npos)
            continue;
        value = (value << 6) + static_cast<int>(index);
        bits += 6;
        if (bits >= 0)
        {
            out.push_back(static_cast<char>((value >> bits) & 0xFF));
            bits -= 8;
        }
    }
    return out;
}

// A mail as the sendmail stand-in received it: the header lines (folded
// lines joined) and the body.
struct ServedMail
{
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    std::vector<std::string> All(const std::string& name) const
    {
        std::vector<std::string> values;
        for (const auto& header : headers)
            if (strcasecmp(header.first.c_str(), name.c_str()) == 0)
                values.push_back(header.second);
        return values;
    }
    std::string Get(const std::string& name) const
    {
        const std::vector<std::string> values = All(name);
        return values.empty() ? std::string() : values.front();
    }
};

inline ServedMail ServedParseMail(std::string raw)
{
    ServedMail mail;
    std::string normalised;
    for (size_t i = 0; i < raw.size(); ++i)
        if (!(raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n'))
            normalised.push_back(raw[i]);
    const size_t split = normalised.find("\n\n");
    const std::string head = normalised.substr(0, split);
    mail.body = split == std::string::npos ? std::string() : normalised.substr(split + 2);
    std::istringstream lines(head);
    std::string line;
    while (std::getline(lines, line))
    {
        if ((line[0] == ' ' || line[0] == '\t') && !mail.headers.empty())
        {
            mail.headers.back().second += " " + line.substr(1);
            continue;
        }
        const size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        size_t start = colon + 1;
        while (start < line.size() && line[start] == ' ')
            ++start;
        mail.headers.emplace_back(line.substr(0, colon), line.substr(start));
    }
    return mail;
}

// A sendmail program for PHP's "sendmail_path" that writes each mail it is
// given as mail0.eml, mail1.eml... into a folder.
class SendmailStandIn
{
public:
    // The program and the mail folder go into folder.
    explicit SendmailStandIn(const std::filesystem::path& folder)
        : m_mails(folder / "mails")
    {
        std::filesystem::create_directories(m_mails);
        const std::filesystem::path program = folder / "sendmail";
        std::ofstream(program) << "#!/bin/sh\n"
                                  "n=$(ls '" << m_mails.string() << "' | wc -l)\n"
                                  "cat > '" << m_mails.string() << "/mail'$n.eml\n";
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        m_program = program.string();
    }
    const std::string& Program() const { return m_program; }
    const std::filesystem::path& Folder() const { return m_mails; }
    std::vector<ServedMail> Mails() const
    {
        std::vector<ServedMail> mails;
        for (int i = 0; std::filesystem::exists(m_mails / ("mail" + std::to_string(i) + ".eml")); ++i)
            mails.push_back(ServedParseMail(ServedRead(m_mails / ("mail" + std::to_string(i) + ".eml"))));
        return mails;
    }

private:
    std::filesystem::path m_mails;
    std::string m_program;
};

// Starts PHP's built-in server for folder on a free port of 127.0.0.1, its
// mail given to sendmail and its log in folder/php.log; the port, or 0 when
// it did not answer.
inline int StartPhpServerWithMail(ChildProcess& server, const std::string& php, const SendmailStandIn& sendmail,
                                  const std::filesystem::path& folder)
{
    const int port = ChildProcess::FreePort();
    if (!server.Start({php, "-d", "sendmail_path=" + sendmail.Program(), "-d", "display_errors=stderr", "-S",
                       "127.0.0.1:" + std::to_string(port), "-t", folder.string()},
                      (folder / "php.log").string(), {}, folder.string()))
        return 0;
    return ChildProcess::WaitForPort(port, 10000) ? port : 0;
}
