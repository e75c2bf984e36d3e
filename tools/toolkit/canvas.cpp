/*
 * Ties one image surface to one drawing context. Drawing helpers wrap their state changes in save
 * and restore, so a caller's operator, source and matrix survive them.
 */
#include "toolkit/canvas.h"

namespace toolkit {

// Members initialise in declaration order, so surface_ must stay declared before cr_, which is
// created from it.
Canvas::Canvas(int width, int height, cairo_antialias_t antialias)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
  if (antialias != CAIRO_ANTIALIAS_DEFAULT) cairo_set_antialias(cr_, antialias);
}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

bool Canvas::ok() const {
  return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS && cairo_status(cr_) == CAIRO_STATUS_SUCCESS;
}

void Canvas::clear() {
  cairo_save(cr_);
  cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
  cairo_paint(cr_);
  cairo_restore(cr_);
}

Image Canvas::image() const {
  if (!ok()) return {};
  cairo_surface_flush(surface_);
  return fromCairo(cairo_image_surface_get_data(surface_), width_, height_, cairo_image_surface_get_stride(surface_));
}

void Canvas::paintCanvas(const Canvas& other, double x, double y, double alpha, cairo_operator_t op) {
  cairo_save(cr_);
  // Without this the caller's current scale or translation would also move and resize the other
  // canvas.
  cairo_identity_matrix(cr_);
  cairo_set_operator(cr_, op);
  cairo_set_source_surface(cr_, other.surface_, x, y);
  cairo_paint_with_alpha(cr_, alpha);
  cairo_restore(cr_);
}

}  // namespace toolkit
