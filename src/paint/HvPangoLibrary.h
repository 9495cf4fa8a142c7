#ifndef HVPANGOLIBRARY_H
#define HVPANGOLIBRARY_H

#include "HvExport.h"

#include <pango/pangocairo.h>

// The functions of Pango and GLib that the painting classes call. The
// library does not link them: loading Pango, with GLib, GIO and HarfBuzz under
// it, is half of what every program spent before its main() began. They are
// loaded on first use instead, normally by the fonts' warm-up thread while
// the program connects to the display, and called through this table under
// their own names:
//     hvPango().pango_layout_new(context)
#define HV_PANGO_FUNCTIONS(F)                                                                      \
    F(g_free)                                                                                      \
    F(g_object_unref)                                                                              \
    F(g_type_check_instance_cast)                                                                  \
    F(g_utf8_prev_char)                                                                            \
    F(pango_cairo_font_get_scaled_font)                                                            \
    F(pango_cairo_font_get_type)                                                                   \
    F(pango_cairo_font_map_get_default)                                                            \
    F(pango_cairo_show_layout)                                                                     \
    F(pango_cairo_update_context)                                                                  \
    F(pango_context_get_metrics)                                                                   \
    F(pango_context_set_font_description)                                                          \
    F(pango_font_description_free)                                                                 \
    F(pango_font_description_new)                                                                  \
    F(pango_font_description_set_absolute_size)                                                    \
    F(pango_font_description_set_family)                                                           \
    F(pango_font_description_set_style)                                                            \
    F(pango_font_description_set_weight)                                                           \
    F(pango_font_map_create_context)                                                               \
    F(pango_font_metrics_get_approximate_char_width)                                               \
    F(pango_font_metrics_get_ascent)                                                               \
    F(pango_font_metrics_get_descent)                                                              \
    F(pango_font_metrics_unref)                                                                    \
    F(pango_get_log_attrs)                                                                         \
    F(pango_language_get_default)                                                                  \
    F(pango_layout_get_baseline)                                                                   \
    F(pango_layout_get_extents)                                                                    \
    F(pango_layout_get_iter)                                                                       \
    F(pango_layout_get_line_count)                                                                 \
    F(pango_layout_get_line_readonly)                                                              \
    F(pango_layout_get_pixel_size)                                                                 \
    F(pango_layout_get_text)                                                                       \
    F(pango_layout_index_to_line_x)                                                                \
    F(pango_layout_iter_at_last_line)                                                              \
    F(pango_layout_iter_free)                                                                      \
    F(pango_layout_iter_get_baseline)                                                              \
    F(pango_layout_iter_get_line_extents)                                                          \
    F(pango_layout_iter_get_line_readonly)                                                         \
    F(pango_layout_iter_get_line_yrange)                                                           \
    F(pango_layout_iter_get_run_extents)                                                           \
    F(pango_layout_iter_get_run_readonly)                                                          \
    F(pango_layout_iter_next_line)                                                                 \
    F(pango_layout_iter_next_run)                                                                  \
    F(pango_layout_line_get_x_ranges)                                                              \
    F(pango_layout_line_x_to_index)                                                                \
    F(pango_layout_new)                                                                            \
    F(pango_layout_set_font_description)                                                           \
    F(pango_layout_set_single_paragraph_mode)                                                      \
    F(pango_layout_set_text)                                                                       \
    F(pango_layout_set_width)                                                                      \
    F(pango_layout_set_wrap)

class HV_HIDDEN HvPangoLibrary
{
public:
#define HV_PANGO_MEMBER(name) decltype(&::name) name = nullptr;
    HV_PANGO_FUNCTIONS(HV_PANGO_MEMBER)
#undef HV_PANGO_MEMBER
    // GLib's table of the lengths of UTF-8 sequences by their first byte.
    const gchar *g_utf8_skip = nullptr;

    // Loaded by the first caller, with fontconfig's configuration read; any
    // other caller meanwhile waits for both. A system without Pango ends the
    // program with the reason: the toolkit cannot draw a word without it.
    static const HvPangoLibrary &get();

private:
    HvPangoLibrary();
};

inline const HvPangoLibrary &hvPango()
{
    return HvPangoLibrary::get();
}

#endif
