#pragma once
// Owning handles for MuPDF objects. Every MuPDF object is dropped through
// the context that made it, so each handle carries that context; the context
// itself must outlive them (declare it first, so it is destroyed last).
//
// These are C++ objects with destructors: they live only in frames that no
// MuPDF error can jump over (never inside or across an fz_try).
#include <mupdf/fitz.h>

#include <memory>

namespace kv::artwork {

struct ContextDeleter {
  void operator()(fz_context *ctx) const { fz_drop_context(ctx); }
};
using ContextPtr = std::unique_ptr<fz_context, ContextDeleter>;

template <typename T, void (*Drop)(fz_context *, T *)>
class Handle {
 public:
  Handle() = default;
  Handle(fz_context *ctx, T *p) : ctx_(ctx), p_(p) {}
  ~Handle() { reset(); }
  Handle(Handle &&o) noexcept : ctx_(o.ctx_), p_(o.p_) { o.p_ = nullptr; }
  Handle &operator=(Handle &&o) noexcept {
    if (this != &o) {
      reset();
      ctx_ = o.ctx_;
      p_ = o.p_;
      o.p_ = nullptr;
    }
    return *this;
  }
  Handle(const Handle &) = delete;
  Handle &operator=(const Handle &) = delete;
  T *get() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  void reset() {
    if (p_) Drop(ctx_, p_);
    p_ = nullptr;
  }

 private:
  fz_context *ctx_ = nullptr;
  T *p_ = nullptr;
};

using DisplayListPtr = Handle<fz_display_list, fz_drop_display_list>;
using DocumentPtr = Handle<fz_document, fz_drop_document>;
using PagePtr = Handle<fz_page, fz_drop_page>;
using PixmapPtr = Handle<fz_pixmap, fz_drop_pixmap>;

}  // namespace kv::artwork
