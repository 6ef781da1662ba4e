// FuzzCheck: the fuzz targets' property check, which aborts the run when it breaks.
#pragma once
// A broken property ends the run the way a sanitizer fault does, so libFuzzer
// keeps the input.
#include <cstdio>
#include <cstdlib>

inline void FuzzCheck(bool ok, const char *what)
{
    if (ok)
        return;
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}
