// A program of one layer and the layers below it, without the windows: it
// links only while no file of these layers calls a function of a higher one.
// Run, it makes every object kind it carries and has each write its markup.

#include <wx/init.h>

#include <cstdio>

#if ORVELLE_LINKED_RANK >= 4
#include "document/ObjectKindRegistry.h"
#include "document/ZelvanObject.h"

#include <memory>
#endif

int main(int argc, char** argv)
{
    wxInitializer toolkit(argc, argv);
    if (!toolkit.IsOk())
    {
        std::fprintf(stderr, "the toolkit did not start\n");
        return 1;
    }
#if ORVELLE_LINKED_RANK >= 4
    const auto kinds = CObjectKindRegistry::Get().GetKinds();
    if (kinds.size() < 20)
    {
        std::fprintf(stderr, "only %zu object kinds are registered\n", kinds.size());
        return 1;
    }
    for (const CObjectKind* kind : kinds)
    {
        std::unique_ptr<CZelvanObject> object(CObjectKindRegistry::Get().CreateObject(kind->ClassName));
        if (!object)
        {
            std::fprintf(stderr, "the kind %s was not made\n", static_cast<const char*>(kind->ClassName.utf8_str()));
            return 1;
        }
        object->GetHTMLCode(false);
    }
#endif
    return 0;
}
