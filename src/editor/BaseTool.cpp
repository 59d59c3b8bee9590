#include "editor/BaseTool.h"

ToolType CBaseTool::g_toolType = 16000;

std::vector<CBaseTool*>& CBaseTool::Tools()
{
    static std::vector<CBaseTool*> tools;
    return tools;
}

CBaseTool::CBaseTool(ToolType type)
    : m_toolType(type)
{
    Tools().push_back(this);
}

CBaseTool* CBaseTool::FindTool(ToolType type)
{
    for (CBaseTool* tool : Tools())
    {
        if (tool->m_toolType == type)
            return tool;
    }
    return nullptr;
}

bool CBaseTool::IsModeRotate()
{
    return false;
}
