// Banded rendering: one pixmap of a few rows moves down the page, and the
// display list is drawn into it with the band as the scissor, so memory
// depends on the width and the band, never on the page's length.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "tools/artwork/artwork.h"
#include "tools/artwork/artwork_state.h"

namespace kv::artwork {
namespace {

// Draws the band whose top row is pix->y; returns false with the message in
// `error`. Nothing with a destructor in this frame.
bool DrawBand(fz_context *ctx, fz_display_list *list, fz_matrix ctm, fz_pixmap *pix,
              fz_cookie *cookie, char *error, std::size_t errorSize) {
  fz_device *dev = nullptr;
  fz_var(dev);
  fz_try(ctx) {
    // The same pixmap serves every band, so the previous band's rows must be wiped first. With a
    // null list the band simply stays white.
    fz_clear_pixmap_with_value(ctx, pix, 255);  // white paper
    if (list) {
      dev = fz_new_draw_device(ctx, fz_identity, pix);
      // One dot wider on each side than the band, so that objects just touching its edge are not
      // skipped: for y = 100 and 50 rows the area runs from 99 to 151. The draw device still
      // writes only inside the pixmap.
      const fz_rect area = fz_make_rect(
          static_cast<float>(pix->x - 1), static_cast<float>(pix->y - 1),
          static_cast<float>(pix->x + pix->w + 1), static_cast<float>(pix->y + pix->h + 1));
      fz_run_display_list(ctx, list, dev, ctm, area, cookie);
      // Closing finishes the drawing and may throw, so it belongs inside fz_try, while the drop is
      // left to fz_always.
      fz_close_device(ctx, dev);
    }
  }
  fz_always(ctx) fz_drop_device(ctx, dev);
  fz_catch(ctx) {
    std::snprintf(error, errorSize, "%s", fz_caught_message(ctx));
    return false;
  }
  return true;
}

// Plain RGB with no alpha, three bytes a pixel, which ReadRow's copy relies on. Returns null with
// the message in error on failure.
fz_pixmap *NewBand(fz_context *ctx, int width, int rows, char *error, std::size_t errorSize) {
  fz_pixmap *pix = nullptr;
  fz_try(ctx) pix = fz_new_pixmap_with_bbox(ctx, fz_device_rgb(ctx),
                                            fz_make_irect(0, 0, width, rows), nullptr, 0);
  fz_catch(ctx) {
    std::snprintf(error, errorSize, "%s", fz_caught_message(ctx));
    return nullptr;
  }
  return pix;
}

class BandRenderer final : public RowRenderer {
 public:
  BandRenderer(std::shared_ptr<Artwork::State> state, int width, int height, int bandRows)
      : state_(std::move(state)), width_(width), height_(height), bandRows_(bandRows) {
    const fz_rect &b = state_->bounds;
    const float pw = b.x1 - b.x0, ph = b.y1 - b.y0;
    // Shifts the page's corner to the origin, then scales each axis on its own: 595 units across
    // 1190 dots gives 2. An empty side gets the factor 1 instead of a division by zero.
    ctm_ = fz_concat(fz_translate(-b.x0, -b.y0),
                     fz_scale(pw > 0 ? static_cast<float>(width) / pw : 1.0f,
                              ph > 0 ? static_cast<float>(height) / ph : 1.0f));
    char error[256] = {};
    fz_context *ctx = state_->ctx.get();
    // The one pixmap is allocated here, so a lack of memory shows when the render is made rather
    // than at its first row.
    pix_ = PixmapPtr(ctx, NewBand(ctx, width, bandRows, error, sizeof error));
    if (!pix_) throw ArtworkError("cannot draw \"" + state_->name + "\": " + error);
  }

  int width() const override { return width_; }
  int height() const override { return height_; }

  void ReadRow(std::span<std::uint8_t> rgb) override {
    if (next_ >= height_) throw ArtworkError("\"" + state_->name + "\" has no more rows");
    if (rgb.size() < static_cast<std::size_t>(width_) * 3)
      throw ArtworkError("row buffer too small for \"" + state_->name + "\"");
    fz_pixmap *pix = pix_.get();
    // A new band starts at row 0 and whenever the next row lies below the current one. With bands
    // of 3 rows and a height of 8, drawing happens at rows 0, 3 and 6; the last band reaches past
    // the page, and its extra row is not read.
    if (next_ == 0 || next_ >= pix->y + pix->h) {
      pix->y = next_;
      char error[256] = {};
      if (!DrawBand(state_->ctx.get(), state_->list.get(), ctm_, pix, &cookie_, error,
                    sizeof error))
        throw ArtworkError("cannot draw \"" + state_->name + "\": " + error);
      if (cookie_.errors > 0)
        throw ArtworkError(
            "the page of \"" + state_->name + "\" is damaged: " + std::to_string(cookie_.errors) +
            " error(s) while drawing it" +
            (state_->messages.lastError.empty() ? std::string()
                                                : " (" + state_->messages.lastError + ")"));
    }
    // Rows are stride bytes apart: with a band starting at row 6, row 7 begins one stride into the
    // samples.
    const std::uint8_t *row =
        pix->samples + static_cast<std::ptrdiff_t>(next_ - pix->y) * pix->stride;
    std::memcpy(rgb.data(), row, static_cast<std::size_t>(width_) * 3);
    ++next_;
  }

 private:
  // Shared ownership lets a renderer outlive its Artwork. It is declared before pix_, so the
  // pixmap is dropped while the context still exists.
  std::shared_ptr<Artwork::State> state_;
  int width_, height_, bandRows_;
  fz_matrix ctm_ = fz_identity;
  PixmapPtr pix_;
  fz_cookie cookie_{};
  int next_ = 0;
};

}  // namespace

std::unique_ptr<RowRenderer> Artwork::Render(int width, int height, int bandRows) const {
  if (width < 1 || width > kMaxRenderWidth || height < 1 || height > kMaxRenderHeight)
    throw ArtworkError("cannot draw \"" + state_->name + "\" at " + std::to_string(width) + " x " +
                       std::to_string(height) + " dots (at most " +
                       std::to_string(kMaxRenderWidth) + " x " + std::to_string(kMaxRenderHeight) +
                       ")");
  // The rows that fit into kMaxBandBytes: at 65535 dots a row takes 196605 bytes, so 42 rows fit.
  const int fit = static_cast<int>(
      std::max<std::size_t>(1, kMaxBandBytes / (static_cast<std::size_t>(width) * 3)));
  if (bandRows <= 0) bandRows = fit;
  // A caller's own band size is also held to that limit and to the page's height.
  bandRows = std::clamp(bandRows, 1, std::min(height, fit));
  return std::make_unique<BandRenderer>(state_, width, height, bandRows);
}

}  // namespace kv::artwork
