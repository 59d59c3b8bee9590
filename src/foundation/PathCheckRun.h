#pragma once

// A run of path checks below the same roots, on this thread, while the
// object lives: where a root leads is worked out once (BeginPathCheckRun).
class CPathCheckRun
{
public:
    CPathCheckRun();
    ~CPathCheckRun();
    CPathCheckRun(const CPathCheckRun&) = delete;
    CPathCheckRun& operator=(const CPathCheckRun&) = delete;
};
