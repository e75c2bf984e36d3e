#pragma once
// Pictures back into cairo: straight RGBA to a premultiplied ARGB32 surface.
#include <cairo.h>

#include "toolkit/png_out.h"

namespace toolkit {

// The caller destroys the surface.
cairo_surface_t* toCairoSurface(const Image& image);

}  // namespace toolkit
