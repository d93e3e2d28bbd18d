// MuPDF errors are longjmps: no C++ object with a destructor lives in a frame
// an fz_throw can cross, and no C++ exception leaves a function MuPDF calls.
#include "tools/artwork/cut_device.h"

#include <strings.h>

#include <cmath>

namespace kv::artwork {
namespace {

// State of one fz_walk_path call, handed to the four callbacks as their void pointer. Points in it
// are already in mm. While open is true, cap->outlines.back() belongs to this walk, and start is
// the point a close returns to.
struct Walk {
  CutCapture *cap;
  fz_matrix m;  // path space -> mm
  CutPoint cur, start;
  bool open;  // cap->outlines.back() is being built
  bool fill;  // a filled path: every subpath is closed
};

// Widening x and y to double keeps the products and sums in double, although MuPDF's matrix holds
// floats. With a = 0.5, c = 0 and e = 10, x = 4 becomes 12.
CutPoint ToMm(const Walk *w, float x, float y) {
  const fz_matrix &m = w->m;
  return {m.a * static_cast<double>(x) + m.c * static_cast<double>(y) + m.e,
          m.b * static_cast<double>(x) + m.d * static_cast<double>(y) + m.f};
}

// Does nothing when no outline is open, so WalkInto can call it at the end even if ClosePath has
// just run. A filled path ends closed whatever the caller passes.
void EndOutline(Walk *w, bool closed) {
  if (!w->open) return;
  w->open = false;
  Outline &o = w->cap->outlines.back();
  o.closed = closed || w->fill;
  // A move with nothing drawn after it leaves only a start point. It is taken out again so that it
  // is neither cut nor counted when EndCall compares two calls.
  if (o.segments.empty()) w->cap->outlines.pop_back();
}

void BeginOutline(Walk *w, CutPoint p) {
  // A move ends the subpath before it without closing it, unless the walk is for a fill.
  EndOutline(w, false);
  try {
    w->cap->outlines.emplace_back();
    w->cap->outlines.back().start = p;
    // Set only after emplace_back has succeeded. If memory runs out, open stays false and the
    // drawing callbacks return instead of writing into an outline of an earlier path.
    w->open = true;
    w->start = w->cur = p;
  } catch (...) {
    w->cap->failed = true;
  }
}

void AddSegment(Walk *w, const OutlineSegment &s) {
  try {
    w->cap->outlines.back().segments.push_back(s);
  } catch (...) {
    w->cap->failed = true;
  }
}

void MoveTo(fz_context *, void *arg, float x, float y) {
  Walk *w = static_cast<Walk *>(arg);
  BeginOutline(w, ToMm(w, x, y));
}

void LineTo(fz_context *, void *arg, float x, float y) {
  Walk *w = static_cast<Walk *>(arg);
  if (!w->open) BeginOutline(w, w->cur);  // drawing on after a close starts at its start
  // Still not open means BeginOutline ran out of memory; failed is set and WalkInto reports it
  // once the walk is over.
  if (!w->open) return;
  w->cur = ToMm(w, x, y);
  AddSegment(w, {false, {}, {}, w->cur});
}

void CurveTo(fz_context *, void *arg, float x1, float y1, float x2, float y2, float x3, float y3) {
  Walk *w = static_cast<Walk *>(arg);
  if (!w->open) BeginOutline(w, w->cur);
  if (!w->open) return;
  const CutPoint c1 = ToMm(w, x1, y1), c2 = ToMm(w, x2, y2);
  w->cur = ToMm(w, x3, y3);
  AddSegment(w, {true, c1, c2, w->cur});
}

void ClosePath(fz_context *, void *arg) {
  Walk *w = static_cast<Walk *>(arg);
  EndOutline(w, true);
  w->cur = w->start;
}

// quadto and the other short forms left null: fz_walk_path turns them into
// the four above.
const fz_path_walker kWalker = {MoveTo,  LineTo,  CurveTo, ClosePath,
                                nullptr, nullptr, nullptr, nullptr};

// May throw (fz_throw): nothing with a destructor here.
void WalkInto(fz_context *ctx, CutCapture *cap, const fz_path *path, fz_matrix ctm, bool fill) {
  // fz_concat applies its left matrix first: path space goes through ctm to page space, then
  // through toMm. The walk starts with no outline open.
  Walk w{cap, fz_concat(ctm, cap->toMm), {}, {}, false, fill && cap->fillCloses};
  fz_walk_path(ctx, path, &kWalker, &w);
  // No further move follows the last subpath, so it has to be ended here.
  EndOutline(&w, false);
  // The callbacks can only set a flag, because a C++ exception must not pass through fz_walk_path.
  // Here the walk has returned and the flag becomes a MuPDF error. The device does not clear
  // failed, so later walks into the same capture throw as well.
  if (cap->failed) fz_throw(ctx, FZ_ERROR_GENERIC, "out of memory while collecting cut paths");
}

// One paint call ends: a repeat of the previous one (fill, then stroke the
// same path) is dropped.
void EndCall(CutCapture *cap, std::size_t begin) {
  // Compares the outlines of this call, begin to end, pairwise with those of the previous one. If
  // the previous call left 4 to 6 and this one added 6 to 8, outline 4 is checked against 6 and 5
  // against 7, within 0.001 mm. Positions are kept rather than pointers because the vector may
  // move its storage as it grows.
  const std::size_t end = cap->outlines.size();
  // A call that added nothing is not a repeat. It still becomes the previous call, so the next one
  // has an empty range to compare with and is kept.
  bool same = end - begin == cap->prevEnd - cap->prevBegin && end > begin;
  for (std::size_t i = 0; same && i < end - begin; ++i)
    same = SameOutline(cap->outlines[cap->prevBegin + i], cap->outlines[begin + i], 1e-3);
  if (same) {
    // Shrinking allocates nothing. The previous range stays as it was, so a third painting of the
    // same path is dropped too.
    cap->outlines.resize(begin);
    return;
  }
  cap->prevBegin = begin;
  cap->prevEnd = end;
}

// The size before the walk marks where this call's outlines begin; one path may add several, one
// for each subpath.
void CapturePath(fz_context *ctx, CutCapture *cap, const fz_path *path, fz_matrix ctm, bool fill) {
  const std::size_t begin = cap->outlines.size();
  WalkInto(ctx, cap, path, ctm, fill);
  EndCall(cap, begin);
}

// Its own function: the caller's loop variables would be clobbered by the
// longjmp inside fz_try.
void CaptureGlyph(fz_context *ctx, CutCapture *cap, fz_font *font, int gid, fz_matrix trm,
                  fz_matrix ctm) {
  // The outline comes back with trm already applied, so WalkInto needs only ctm. The path is owned
  // here and has to be dropped on both ways out.
  fz_path *glyph = fz_outline_glyph(ctx, font, gid, trm);
  if (!glyph) {  // Type 3 and bitmap glyphs have no outline
    cap->noOutline++;
    return;
  }
  // Glyph contours are walked as filled even when the text is stroked. fz_always drops the path
  // whether or not the walk threw, and the error then goes on to the caller.
  fz_try(ctx) WalkInto(ctx, cap, glyph, ctm, true);
  fz_always(ctx) fz_drop_path(ctx, glyph);
  fz_catch(ctx) fz_rethrow(ctx);
}

// The whole text object counts as one paint call, so text that is filled and then stroked is
// compared as a whole and its second set of glyph outlines is dropped.
void CaptureText(fz_context *ctx, CutCapture *cap, const fz_text *text, fz_matrix ctm) {
  const std::size_t begin = cap->outlines.size();
  for (fz_text_span *span = text->head; span; span = span->next) {
    for (int i = 0; i < span->len; i++) {
      // MuPDF uses a negative glyph id for an item that only carries a further character of the
      // glyph before it; there is nothing to draw.
      if (span->items[i].gid < 0) continue;
      // The span's matrix holds the size and slant shared by its glyphs; each item supplies its
      // own position.
      fz_matrix trm = span->trm;
      trm.e = span->items[i].x;
      trm.f = span->items[i].y;
      CaptureGlyph(ctx, cap, span->font, span->items[i].gid, trm, ctm);
    }
  }
  EndCall(cap, begin);
}

// The device MuPDF calls. Each paint goes either into cap or on to target, while clips, groups,
// masks, tiles and layers go to target so that its nesting stays balanced. maskDepth and tileDepth
// are above 0 while the content of a soft mask or a pattern tile is being drawn.
struct CutDevice {
  fz_device super;  // first: MuPDF casts fz_device* to CutDevice*
  fz_device *target;
  CutCapture *cap;
  int captureAll;
  int maskDepth;
  int tileDepth;
};

CutDevice *Cd(fz_device *dev) {
  return reinterpret_cast<CutDevice *>(dev);
}

// Keeps each name once, in the order first seen.
void NoteOtherSpot(CutCapture *cap, const char *name) {
  try {
    for (const std::string &s : cap->otherSpots)
      if (s == name) return;
    cap->otherSpots.emplace_back(name);
  } catch (...) {
    cap->failed = true;
  }
}

// Separation NAME (or DeviceN of NAME alone) is cut whatever its tint; a
// DeviceN with NAME among other colorants when NAME's tint is above 0.
bool IsCut(fz_context *ctx, CutDevice *d, fz_colorspace *cs, const float *color) {
  // MuPDF opens a layer hidden for this use too, but paints nothing in it.
  if (d->cap->cutLayerAt >= 0) d->cap->layerSeen = true;
  // In this mode colours are not looked at and none of the counters change.
  if (d->cap->layerOnly) return d->cap->cutLayerAt >= 0 && !d->maskDepth && !d->tileDepth;
  // With captureAll, or inside the cut layer, a paint is a hit whatever its colour, and its
  // separations are not noted in otherSpots.
  bool hit = d->captureAll || d->cap->cutLayerAt >= 0;
  // MuPDF gives Separation and DeviceN spaces this same type; n tells them apart, being the number
  // of colorants.
  if (!hit && cs && fz_colorspace_type(ctx, cs) == FZ_COLORSPACE_SEPARATION) {
    const int n = fz_colorspace_n(ctx, cs);
    bool named = false, others = false;
    for (int i = 0; i < n; i++) {
      if (NameMatches(d->cap->names, fz_colorspace_colorant(ctx, cs, i))) {
        named = true;
        // For a DeviceN of a cut name and Black, tints 0 and 1 are no hit and print as artwork.
        // Tints 1 and 0 are a hit, and 1 and 0.5 are a hit that also counts in mixedDeviceN.
        if (n == 1 || color[i] > 0) hit = true;
      } else if (color[i] > 0) {
        others = true;
      }
    }
    if (!named) NoteOtherSpot(d->cap, fz_colorspace_name(ctx, cs));
    if (hit && others) d->cap->mixedDeviceN++;
  }
  // Paint inside a mask shapes transparency, so it is counted but passed on to the target. The
  // mask is tested before the tile, so a path inside both counts once, in inMask.
  if (hit && d->maskDepth) {
    d->cap->inMask++;
    return false;
  }
  if (hit && d->tileDepth) {
    d->cap->inTile++;
    return false;
  }
  return hit;
}

// A cut path is kept and not forwarded, so it does not print. With no target, other paths are
// simply dropped.
void FillPath(fz_context *ctx, fz_device *dev, const fz_path *path, int evenOdd, fz_matrix ctm,
              fz_colorspace *cs, const float *color, float alpha, fz_color_params cp) {
  CutDevice *d = Cd(dev);
  if (IsCut(ctx, d, cs, color))
    CapturePath(ctx, d->cap, path, ctm, true);
  else if (d->target)
    fz_fill_path(ctx, d->target, path, evenOdd, ctm, cs, color, alpha, cp);
}

void StrokePath(fz_context *ctx, fz_device *dev, const fz_path *path, const fz_stroke_state *st,
                fz_matrix ctm, fz_colorspace *cs, const float *color, float alpha,
                fz_color_params cp) {
  CutDevice *d = Cd(dev);
  if (IsCut(ctx, d, cs, color))
    CapturePath(ctx, d->cap, path, ctm, false);  // the knife follows the centre line
  else if (d->target)
    fz_stroke_path(ctx, d->target, path, st, ctm, cs, color, alpha, cp);
}

// Clips have no colour: they go on to the artwork; cut paths are not clipped.
void ClipPath(fz_context *ctx, fz_device *dev, const fz_path *path, int evenOdd, fz_matrix ctm,
              fz_rect sc) {
  if (Cd(dev)->target) fz_clip_path(ctx, Cd(dev)->target, path, evenOdd, ctm, sc);
}

void ClipStrokePath(fz_context *ctx, fz_device *dev, const fz_path *path, const fz_stroke_state *st,
                    fz_matrix ctm, fz_rect sc) {
  if (Cd(dev)->target) fz_clip_stroke_path(ctx, Cd(dev)->target, path, st, ctm, sc);
}

void FillText(fz_context *ctx, fz_device *dev, const fz_text *text, fz_matrix ctm,
              fz_colorspace *cs, const float *color, float alpha, fz_color_params cp) {
  CutDevice *d = Cd(dev);
  if (IsCut(ctx, d, cs, color))
    CaptureText(ctx, d->cap, text, ctm);
  else if (d->target)
    fz_fill_text(ctx, d->target, text, ctm, cs, color, alpha, cp);
}

// The stroke style is not used: the glyph outlines themselves are cut, the same ones FillText
// would take.
void StrokeText(fz_context *ctx, fz_device *dev, const fz_text *text, const fz_stroke_state *st,
                fz_matrix ctm, fz_colorspace *cs, const float *color, float alpha,
                fz_color_params cp) {
  CutDevice *d = Cd(dev);
  if (IsCut(ctx, d, cs, color))
    CaptureText(ctx, d->cap, text, ctm);
  else if (d->target)
    fz_stroke_text(ctx, d->target, text, st, ctm, cs, color, alpha, cp);
}

void ClipText(fz_context *ctx, fz_device *dev, const fz_text *text, fz_matrix ctm, fz_rect sc) {
  if (Cd(dev)->target) fz_clip_text(ctx, Cd(dev)->target, text, ctm, sc);
}

void ClipStrokeText(fz_context *ctx, fz_device *dev, const fz_text *text, const fz_stroke_state *st,
                    fz_matrix ctm, fz_rect sc) {
  if (Cd(dev)->target) fz_clip_stroke_text(ctx, Cd(dev)->target, text, st, ctm, sc);
}

void IgnoreText(fz_context *ctx, fz_device *dev, const fz_text *text, fz_matrix ctm) {
  if (Cd(dev)->target) fz_ignore_text(ctx, Cd(dev)->target, text, ctm);
}

// Shadings and images have no single colour to test, so they bypass IsCut even inside the cut
// layer.
void FillShade(fz_context *ctx, fz_device *dev, fz_shade *shd, fz_matrix ctm, float alpha,
               fz_color_params cp) {
  if (Cd(dev)->target) fz_fill_shade(ctx, Cd(dev)->target, shd, ctm, alpha, cp);
}

void FillImage(fz_context *ctx, fz_device *dev, fz_image *img, fz_matrix ctm, float alpha,
               fz_color_params cp) {
  if (Cd(dev)->target) fz_fill_image(ctx, Cd(dev)->target, img, ctm, alpha, cp);
}

void FillImageMask(fz_context *ctx, fz_device *dev, fz_image *img, fz_matrix ctm, fz_colorspace *cs,
                   const float *color, float alpha, fz_color_params cp) {
  CutDevice *d = Cd(dev);
  // A stencil mask is pixels, not a path: it prints and is not cut.
  if (!d->captureAll && IsCut(ctx, d, cs, color)) d->cap->spotImages++;
  if (d->target) fz_fill_image_mask(ctx, d->target, img, ctm, cs, color, alpha, cp);
}

void ClipImageMask(fz_context *ctx, fz_device *dev, fz_image *img, fz_matrix ctm, fz_rect sc) {
  if (Cd(dev)->target) fz_clip_image_mask(ctx, Cd(dev)->target, img, ctm, sc);
}

void PopClip(fz_context *ctx, fz_device *dev) {
  if (Cd(dev)->target) fz_pop_clip(ctx, Cd(dev)->target);
}

void BeginMask(fz_context *ctx, fz_device *dev, fz_rect area, int luminosity, fz_colorspace *cs,
               const float *bc, fz_color_params cp) {
  // Counted without a target too, since IsCut relies on it. The depth covers the mask's own
  // content, up to end_mask, and not what is later painted through the mask.
  Cd(dev)->maskDepth++;
  if (Cd(dev)->target) fz_begin_mask(ctx, Cd(dev)->target, area, luminosity, cs, bc, cp);
}

void EndMask(fz_context *ctx, fz_device *dev) {
  // Stays at 0 on an unmatched end; a negative depth would read as being inside a mask.
  if (Cd(dev)->maskDepth > 0) Cd(dev)->maskDepth--;
  if (Cd(dev)->target) fz_end_mask(ctx, Cd(dev)->target);
}

void BeginGroup(fz_context *ctx, fz_device *dev, fz_rect area, fz_colorspace *cs, int isolated,
                int knockout, int blendmode, float alpha) {
  if (Cd(dev)->target)
    fz_begin_group(ctx, Cd(dev)->target, area, cs, isolated, knockout, blendmode, alpha);
}

void EndGroup(fz_context *ctx, fz_device *dev) {
  if (Cd(dev)->target) fz_end_group(ctx, Cd(dev)->target);
}

int BeginTile(fz_context *ctx, fz_device *dev, fz_rect area, fz_rect view, float xstep, float ystep,
              fz_matrix ctm, int id) {
  Cd(dev)->tileDepth++;
  if (Cd(dev)->target)
    return fz_begin_tile_id(ctx, Cd(dev)->target, area, view, xstep, ystep, ctm, id);
  // Zero tells MuPDF that the tile is not cached, so its content is run and cut paths in it are
  // still counted.
  return 0;
}

void EndTile(fz_context *ctx, fz_device *dev) {
  if (Cd(dev)->tileDepth > 0) Cd(dev)->tileDepth--;
  if (Cd(dev)->target) fz_end_tile(ctx, Cd(dev)->target);
}

void RenderFlags(fz_context *ctx, fz_device *dev, int set, int clear) {
  if (Cd(dev)->target) fz_render_flags(ctx, Cd(dev)->target, set, clear);
}

void SetDefaultColorspaces(fz_context *ctx, fz_device *dev, fz_default_colorspaces *dcs) {
  if (Cd(dev)->target) fz_set_default_colorspaces(ctx, Cd(dev)->target, dcs);
}

// Remembers the nesting depth at which the cut layer opened. If it opens at depth 2, a layer
// inside it at depth 3 leaves cutLayerAt at 2, even one of the same name, and only the end at
// depth 2 sets it back to -1.
void BeginLayer(fz_context *ctx, fz_device *dev, const char *name) {
  CutCapture *cap = Cd(dev)->cap;
  cap->layerNesting++;
  if (cap->cutLayerAt < 0 && !cap->layer.empty() && name &&
      strcasecmp(name, cap->layer.c_str()) == 0) {
    cap->cutLayerAt = cap->layerNesting;
  }
  if (Cd(dev)->target) fz_begin_layer(ctx, Cd(dev)->target, name);
}

void EndLayer(fz_context *ctx, fz_device *dev) {
  CutCapture *cap = Cd(dev)->cap;
  // Compared before the count goes down, because cutLayerAt was stored after the count had gone
  // up.
  if (cap->layerNesting == cap->cutLayerAt) cap->cutLayerAt = -1;
  if (cap->layerNesting > 0) cap->layerNesting--;
  if (Cd(dev)->target) fz_end_layer(ctx, Cd(dev)->target);
}

}  // namespace

// A null name, such as a missing XML attribute, matches nothing.
bool NameMatches(const std::vector<std::string> &names, const char *name) {
  if (!name) return false;
  for (const std::string &s : names)
    if (strcasecmp(s.c_str(), name) == 0) return true;
  return false;
}

// May throw (fz_throw). The capture is kept by pointer and must outlive the device. No close or
// drop callback is set, so closing or dropping this device leaves the target for the caller to
// close and drop.
fz_device *NewCutDevice(fz_context *ctx, fz_device *target, CutCapture *capture, bool captureAll) {
  CutDevice *d = fz_new_derived_device(ctx, CutDevice);  // zero-filled
  d->super.fill_path = FillPath;
  d->super.stroke_path = StrokePath;
  d->super.clip_path = ClipPath;
  d->super.clip_stroke_path = ClipStrokePath;
  d->super.fill_text = FillText;
  d->super.stroke_text = StrokeText;
  d->super.clip_text = ClipText;
  d->super.clip_stroke_text = ClipStrokeText;
  d->super.ignore_text = IgnoreText;
  d->super.fill_shade = FillShade;
  d->super.fill_image = FillImage;
  d->super.fill_image_mask = FillImageMask;
  d->super.clip_image_mask = ClipImageMask;
  d->super.pop_clip = PopClip;
  d->super.begin_mask = BeginMask;
  d->super.end_mask = EndMask;
  d->super.begin_group = BeginGroup;
  d->super.end_group = EndGroup;
  d->super.begin_tile = BeginTile;
  d->super.end_tile = EndTile;
  d->super.render_flags = RenderFlags;
  d->super.set_default_colorspaces = SetDefaultColorspaces;
  d->super.begin_layer = BeginLayer;
  d->super.end_layer = EndLayer;
  d->target = target;
  d->cap = capture;
  d->captureAll = captureAll ? 1 : 0;
  return &d->super;
}

}  // namespace kv::artwork
