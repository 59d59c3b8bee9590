#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

// Collects what is written to the standard error while it lives: GTK
// writes its warnings and critical messages there, the drawing libraries
// the rectangles they refuse.
class StandardErrorCapture
{
public:
    StandardErrorCapture()
    {
        std::fflush(stderr);
        m_file = std::tmpfile();
        m_saved = dup(STDERR_FILENO);
        if (m_file && m_saved >= 0)
            dup2(fileno(m_file), STDERR_FILENO);
    }
    ~StandardErrorCapture() { Stop(); }
    // The lines written, without empty ones.
    std::vector<std::string> Stop()
    {
        std::vector<std::string> lines;
        if (m_saved < 0)
            return lines;
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
        m_saved = -1;
        std::rewind(m_file);
        char buffer[1024];
        while (std::fgets(buffer, sizeof buffer, m_file))
        {
            std::string line(buffer);
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
                line.pop_back();
            if (!line.empty())
                lines.push_back(line);
        }
        std::fclose(m_file);
        m_file = nullptr;
        return lines;
    }

private:
    std::FILE* m_file = nullptr;
    int m_saved = -1;
};
