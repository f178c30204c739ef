// FFTW is loaded when a fractal texture is first generated, not at every start:
// the functions used here resolve the library at their first call. Without it
// the allocation and the plan fail, and so does the texture, as when memory runs out.
#include <fftw3.h>

#include "platform/lazylib.h"

namespace {

void* Fftw() {
    static void* const h = q::OpenFirstLibrary({"libfftw3f.so.3", "libfftw3f.so"}).handle;
    return h;
}

}  // namespace

QUELLARY_FORWARD(Fftw, void*, fftwf_malloc, (size_t n), (n), nullptr)
QUELLARY_FORWARD_VOID(Fftw, fftwf_free, (void* p), (p))
QUELLARY_FORWARD(Fftw, fftwf_plan, fftwf_plan_dft_c2r_2d, (int n0, int n1, fftwf_complex* in, float* out, unsigned flags),
                 (n0, n1, in, out, flags), nullptr)
QUELLARY_FORWARD_VOID(Fftw, fftwf_execute_dft_c2r, (const fftwf_plan p, fftwf_complex* in, float* out), (p, in, out))
QUELLARY_FORWARD_VOID(Fftw, fftwf_destroy_plan, (fftwf_plan p), (p))
QUELLARY_FORWARD(Fftw, int, fftwf_import_wisdom_from_string, (const char* wisdom), (wisdom), 0)
