// FFTW is loaded when a fractal texture is first generated, not at every start:
// the functions used here resolve the library at their first call. Without it
// the allocation and the plan fail, and so does the texture, as when memory runs out.
#include <dlfcn.h>
#include <fftw3.h>

namespace {

void* Fftw() {
    static void* const h = [] {
        void* lib = ::dlopen("libfftw3f.so.3", RTLD_NOW | RTLD_LOCAL);
        return lib ? lib : ::dlopen("libfftw3f.so", RTLD_NOW | RTLD_LOCAL);
    }();
    return h;
}

template <class Fn>
Fn Resolve(const char* name) {
    void* lib = Fftw();
    return lib ? reinterpret_cast<Fn>(::dlsym(lib, name)) : nullptr;
}

}  // namespace

extern "C" void* fftwf_malloc(size_t n) {
    static const auto fn = Resolve<void* (*)(size_t)>("fftwf_malloc");
    return fn ? fn(n) : nullptr;
}

extern "C" void fftwf_free(void* p) {
    static const auto fn = Resolve<void (*)(void*)>("fftwf_free");
    if (fn) fn(p);
}

extern "C" fftwf_plan fftwf_plan_dft_c2r_2d(int n0, int n1, fftwf_complex* in, float* out, unsigned flags) {
    static const auto fn = Resolve<fftwf_plan (*)(int, int, fftwf_complex*, float*, unsigned)>("fftwf_plan_dft_c2r_2d");
    return fn ? fn(n0, n1, in, out, flags) : nullptr;
}

extern "C" void fftwf_execute_dft_c2r(const fftwf_plan p, fftwf_complex* in, float* out) {
    static const auto fn = Resolve<void (*)(const fftwf_plan, fftwf_complex*, float*)>("fftwf_execute_dft_c2r");
    if (fn) fn(p, in, out);
}

extern "C" void fftwf_destroy_plan(fftwf_plan p) {
    static const auto fn = Resolve<void (*)(fftwf_plan)>("fftwf_destroy_plan");
    if (fn) fn(p);
}

extern "C" int fftwf_import_wisdom_from_string(const char* wisdom) {
    static const auto fn = Resolve<int (*)(const char*)>("fftwf_import_wisdom_from_string");
    return fn ? fn(wisdom) : 0;
}
