// Colour tables from untrusted bytes: parse, write back, read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "imaging/colourtable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<q::NamedColour> list = q::ParseColourTable({data, size});
    bool fits = true;
    for (const q::NamedColour& e : list) {
        if (e.name.empty() || e.name.find_first_of(std::string("=\r\n\0", 4)) != std::string::npos) std::abort();
        if (e.colour > 0xFFFFFF) std::abort();
        fits = fits && e.name.size() + sizeof "=255,255,255\r" <= 259;
    }
    q::SortColourList(list);
    const std::string text = q::ColourTableText(list);
    std::vector<q::NamedColour> again =
        q::ParseColourTable({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    // What we write reads back as it was, as long as each line fits one read.
    if (fits) {
        if (again.size() != list.size()) std::abort();
        for (size_t i = 0; i < list.size(); ++i)
            if (again[i].name != list[i].name || again[i].colour != list[i].colour) std::abort();
    }
    return 0;
}
