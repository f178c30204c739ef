// Cairo (and the X and pixman libraries it brings) is loaded at the first drawing
// command that needs it: the start-up request and the gradients, all a start needs,
// are drawn without it. Each function used resolves at its first call; without the
// library the surfaces are null and their status says no memory, so the commands
// fail and return 0, and measurements come back empty.
#include <cairo.h>

#include <cstring>

#include "platform/lazylib.h"

namespace {

void* Cairo() {
    static void* const h = q::OpenFirstLibrary({"libcairo.so.2", "libcairo.so"}).handle;
    return h;
}

}  // namespace

// The same for a function that fills `out`: zeroed without the library.
#define QUELLARY_FORWARD_OUT(name, params, args, out) \
    extern "C" void name params {                                \
        using Fn = void(*) params;                               \
        static const Fn fn = q::LibraryFunction<Fn>(Cairo(), #name); \
        if (fn) fn args;                                         \
        else std::memset(out, 0, sizeof *out);                   \
    }

QUELLARY_FORWARD_VOID(Cairo, cairo_arc, (cairo_t *cr, double xc, double yc, double radius, double angle1, double angle2),
                      (cr, xc, yc, radius, angle1, angle2))
QUELLARY_FORWARD_VOID(Cairo, cairo_close_path, (cairo_t *cr), (cr))
QUELLARY_FORWARD(Cairo, cairo_t *, cairo_create, (cairo_surface_t *target), (target), nullptr)
QUELLARY_FORWARD_VOID(Cairo, cairo_destroy, (cairo_t *cr), (cr))
QUELLARY_FORWARD_VOID(Cairo, cairo_fill, (cairo_t *cr), (cr))
QUELLARY_FORWARD_OUT(cairo_font_extents, (cairo_t *cr, cairo_font_extents_t *extents), (cr, extents), extents)
QUELLARY_FORWARD_VOID(Cairo, cairo_font_face_destroy, (cairo_font_face_t *font_face), (font_face))
QUELLARY_FORWARD(Cairo, cairo_font_face_t *, cairo_font_face_reference, (cairo_font_face_t *font_face), (font_face), nullptr)
QUELLARY_FORWARD(Cairo, cairo_font_options_t *, cairo_font_options_create, (void), (), nullptr)
QUELLARY_FORWARD_VOID(Cairo, cairo_font_options_destroy, (cairo_font_options_t *options), (options))
QUELLARY_FORWARD_VOID(Cairo, cairo_font_options_set_antialias, (cairo_font_options_t *options, cairo_antialias_t antialias),
                      (options, antialias))
QUELLARY_FORWARD(Cairo, cairo_font_face_t *, cairo_get_font_face, (cairo_t *cr), (cr), nullptr)
QUELLARY_FORWARD_OUT(cairo_get_font_matrix, (cairo_t *cr, cairo_matrix_t *matrix), (cr, matrix), matrix)
QUELLARY_FORWARD_VOID(Cairo, cairo_identity_matrix, (cairo_t *cr), (cr))
QUELLARY_FORWARD(Cairo, cairo_surface_t *, cairo_image_surface_create, (cairo_format_t format, int width, int height),
                 (format, width, height), nullptr)
QUELLARY_FORWARD(Cairo, unsigned char *, cairo_image_surface_get_data, (cairo_surface_t *surface), (surface), nullptr)
QUELLARY_FORWARD(Cairo, int, cairo_image_surface_get_height, (cairo_surface_t *surface), (surface), 0)
QUELLARY_FORWARD(Cairo, int, cairo_image_surface_get_stride, (cairo_surface_t *surface), (surface), 0)
QUELLARY_FORWARD(Cairo, int, cairo_image_surface_get_width, (cairo_surface_t *surface), (surface), 0)
QUELLARY_FORWARD_VOID(Cairo, cairo_line_to, (cairo_t *cr, double x, double y), (cr, x, y))
QUELLARY_FORWARD_VOID(Cairo, cairo_move_to, (cairo_t *cr, double x, double y), (cr, x, y))
QUELLARY_FORWARD_VOID(Cairo, cairo_new_path, (cairo_t *cr), (cr))
QUELLARY_FORWARD_VOID(Cairo, cairo_paint, (cairo_t *cr), (cr))
QUELLARY_FORWARD_VOID(Cairo, cairo_rectangle, (cairo_t *cr, double x, double y, double width, double height),
                      (cr, x, y, width, height))
QUELLARY_FORWARD_VOID(Cairo, cairo_restore, (cairo_t *cr), (cr))
QUELLARY_FORWARD_VOID(Cairo, cairo_save, (cairo_t *cr), (cr))
QUELLARY_FORWARD_VOID(Cairo, cairo_scale, (cairo_t *cr, double sx, double sy), (cr, sx, sy))
QUELLARY_FORWARD_VOID(Cairo, cairo_select_font_face, (cairo_t *cr, const char *family, cairo_font_slant_t slant, cairo_font_weight_t weight),
                      (cr, family, slant, weight))
QUELLARY_FORWARD_VOID(Cairo, cairo_set_antialias, (cairo_t *cr, cairo_antialias_t antialias), (cr, antialias))
QUELLARY_FORWARD_VOID(Cairo, cairo_set_fill_rule, (cairo_t *cr, cairo_fill_rule_t fill_rule), (cr, fill_rule))
QUELLARY_FORWARD_VOID(Cairo, cairo_set_font_face, (cairo_t *cr, cairo_font_face_t *font_face), (cr, font_face))
QUELLARY_FORWARD_VOID(Cairo, cairo_set_font_matrix, (cairo_t *cr, const cairo_matrix_t *matrix), (cr, matrix))
QUELLARY_FORWARD_VOID(Cairo, cairo_set_font_options, (cairo_t *cr, const cairo_font_options_t *options), (cr, options))
QUELLARY_FORWARD_VOID(Cairo, cairo_set_font_size, (cairo_t *cr, double size), (cr, size))
QUELLARY_FORWARD_VOID(Cairo, cairo_set_line_cap, (cairo_t *cr, cairo_line_cap_t line_cap), (cr, line_cap))
QUELLARY_FORWARD_VOID(Cairo, cairo_set_line_join, (cairo_t *cr, cairo_line_join_t line_join), (cr, line_join))
QUELLARY_FORWARD_VOID(Cairo, cairo_set_line_width, (cairo_t *cr, double width), (cr, width))
QUELLARY_FORWARD_VOID(Cairo, cairo_set_source_rgb, (cairo_t *cr, double red, double green, double blue),
                      (cr, red, green, blue))
QUELLARY_FORWARD_VOID(Cairo, cairo_set_source_rgba, (cairo_t *cr, double red, double green, double blue, double alpha),
                      (cr, red, green, blue, alpha))
QUELLARY_FORWARD_VOID(Cairo, cairo_show_text, (cairo_t *cr, const char *utf8), (cr, utf8))
QUELLARY_FORWARD(Cairo, cairo_status_t, cairo_status, (cairo_t *cr), (cr), CAIRO_STATUS_NO_MEMORY)
QUELLARY_FORWARD_VOID(Cairo, cairo_stroke, (cairo_t *cr), (cr))
QUELLARY_FORWARD_VOID(Cairo, cairo_surface_destroy, (cairo_surface_t *surface), (surface))
QUELLARY_FORWARD_VOID(Cairo, cairo_surface_flush, (cairo_surface_t *surface), (surface))
QUELLARY_FORWARD(Cairo, cairo_status_t, cairo_surface_status, (cairo_surface_t *surface), (surface), CAIRO_STATUS_NO_MEMORY)
QUELLARY_FORWARD_OUT(cairo_text_extents, (cairo_t *cr, const char *utf8, cairo_text_extents_t *extents),
                     (cr, utf8, extents), extents)
QUELLARY_FORWARD_VOID(Cairo, cairo_translate, (cairo_t *cr, double tx, double ty), (cr, tx, ty))
