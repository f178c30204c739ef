// Libraries loaded at their first use rather than at every start, and forwarders
// that keep a header's prototype, so callers are written as for a linked library.
#pragma once
#include <dlfcn.h>

#include <initializer_list>
#include <string>

namespace q {

struct LazyLibrary {
    void* handle = nullptr;
    std::string error;  // the loader's answer for the first name, when none loads
};

// The first of `names` that loads, by the loader's own search.
LazyLibrary OpenFirstLibrary(std::initializer_list<const char*> names);

// dlopen of one of the program's own libraries: by its name first (the loader's
// search, LD_LIBRARY_PATH included), then in the executable's own search folders
// and its folder, which a bare name misses when dlopen is called through an
// interposer (the sanitizers). On failure `error` (if given) holds the loader's
// first answer.
void* OpenProgramLibrary(const char* name, std::string* error = nullptr);

template <class Fn>
Fn LibraryFunction(void* library, const char* name) {
    return library ? reinterpret_cast<Fn>(::dlsym(library, name)) : nullptr;
}

}  // namespace q

// A forwarder: `lib()` gives the library's handle (null when it cannot be loaded);
// its function is found once, `fail` returned without it.
#define QUELLARY_FORWARD(lib, ret, name, params, args, fail)           \
    extern "C" ret name params {                                       \
        using Fn = ret(*) params;                                      \
        static const Fn fn = q::LibraryFunction<Fn>(lib(), #name);     \
        if (!fn) return fail;                                          \
        return fn args;                                                \
    }
#define QUELLARY_FORWARD_VOID(lib, name, params, args)                 \
    extern "C" void name params {                                      \
        using Fn = void(*) params;                                     \
        static const Fn fn = q::LibraryFunction<Fn>(lib(), #name);     \
        if (fn) fn args;                                               \
    }
