// Opening a page. The MuPDF work is done by plain functions whose frames hold
// nothing with a destructor (MuPDF's errors are longjmps); they report back
// through plain structures, and the C++ side turns failures into exceptions.
#include "tools/artwork/artwork.h"

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>
#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "tools/artwork/artwork_state.h"
#include "tools/artwork/cut_device.h"
#include "tools/artwork/svg_cut_split.h"

namespace kv::artwork {
namespace {

// About 0.3528 mm, so a page 595 points wide comes to 209.9 mm.
constexpr double kMmPerPoint = 25.4 / 72;
// MuPDF reads an SVG length in px, or with no unit, as a point; the SVG
// pixel is 1/96 inch.
constexpr double kMmPerSvgPixel = 25.4 / 96;
// How far into a file its format is looked for (an SVG may open with a long
// comment or DOCTYPE).
constexpr std::size_t kSniffBytes = 4096;
// Warnings kept as notes; the rest are counted.
constexpr std::size_t kMaxNotes = 20;

// MuPDF's C code calls this, so no exception may leave it; a message that cannot be stored for
// lack of memory is dropped. The user pointer is the State's messages, registered in OpenBytes.
void OnWarning(void *user, const char *message) {
  auto *m = static_cast<Artwork::State::Messages *>(user);
  try {
    if (m->warnings.size() < kMaxNotes) m->warnings.emplace_back(message ? message : "");
  } catch (...) {
  }
}

// Keeps the latest error only. It is quoted as the detail when a cookie has counted errors, on
// opening and on drawing alike.
void OnError(void *user, const char *message) {
  auto *m = static_cast<Artwork::State::Messages *>(user);
  try {
    m->lastError = message ? message : "";
  } catch (...) {
  }
}

// What a load hands back; plain values only.
struct Loaded {
  // The three pointers are owned by whoever receives them. A loader sets them as its last steps,
  // so after a failure they are still null; for an SVG the document and page stay null.
  fz_document *document;  // PDF: kept open with its page
  fz_page *page;
  fz_display_list *list;
  fz_rect bounds;
  int pages;
  int cookieErrors;
  int repaired;
  double unitMm;  // mm per unit of `bounds`
  char error[512];
};

// Cuts a long message to the array and always terminates it. It allocates nothing, so it can run
// inside fz_catch.
void CopyError(Loaded *out, const char *message) {
  std::snprintf(out->error, sizeof out->error, "%s", message ? message : "unknown error");
}

// Runs the page through the cut device, which records cut paths in cap, and on into a display list
// for the rest. The page number counts from 0. MuPDF reads the data in place, so the bytes must
// outlive the document handed back.
bool LoadPdf(fz_context *ctx, const std::uint8_t *data, std::size_t size, int pageNumber,
             CutCapture *cap, Loaded *out) {
  fz_stream *stm = nullptr;
  pdf_document *doc = nullptr;
  fz_page *page = nullptr;
  fz_display_list *list = nullptr;
  fz_device *listdev = nullptr, *cutdev = nullptr, *hidden = nullptr;
  fz_cookie cookie{};
  bool ok = false;
  // These locals change inside fz_try; fz_var keeps their current values visible to fz_always
  // after a longjmp, where stale ones would leak or be dropped wrongly.
  fz_var(hidden);
  fz_var(stm);
  fz_var(doc);
  fz_var(page);
  fz_var(list);
  fz_var(listdev);
  fz_var(cutdev);
  fz_var(ok);
  fz_try(ctx) {
    stm = fz_open_memory(ctx, data, size);
    doc = pdf_open_document_with_stream(ctx, stm);
    out->pages = pdf_count_pages(ctx, doc);
    if (out->pages < 1) fz_throw(ctx, FZ_ERROR_GENERIC, "the document has no pages");
    if (pageNumber < 0 || pageNumber >= out->pages)
      fz_throw(ctx, FZ_ERROR_GENERIC, "the document has no page %d", pageNumber + 1);
    page = fz_load_page(ctx, &doc->super, pageNumber);
    // CropBox with /Rotate and /UserUnit applied, y down, origin at its top left.
    out->bounds = fz_bound_page(ctx, page);
    // fz_concat applies its left matrix first: the page's top left moves to the origin, then
    // points become mm. With x0 = 10, x = 82 gives 72 points, or 25.4 mm.
    cap->toMm =
        fz_concat(fz_translate(-out->bounds.x0, -out->bounds.y0),
                  fz_scale(static_cast<float>(kMmPerPoint), static_cast<float>(kMmPerPoint)));
    list = fz_new_display_list(ctx, out->bounds);
    listdev = fz_new_list_device(ctx, list);
    cutdev = NewCutDevice(ctx, listdev, cap, false);
    // A print: optional content and annotations as they are meant to print.
    pdf_run_page_with_usage(ctx, pdf_page_from_fz_page(ctx, page), cutdev, fz_identity, "Print",
                            &cookie);
    // The cut device writes into the list device, so it is closed first, while its target is still
    // open.
    fz_close_device(ctx, cutdev);
    fz_close_device(ctx, listdev);
    // Only when the print pass never met the layer; otherwise its paths would be captured twice.
    if (!cap->layer.empty() && !cap->layerSeen) {
      // A cut layer is often set not to print: it is looked for again as
      // the page is viewed, for its paths alone.
      cap->layerOnly = true;
      // With no device behind it, this pass adds nothing to the printed list.
      hidden = NewCutDevice(ctx, nullptr, cap, false);
      pdf_run_page_with_usage(ctx, pdf_page_from_fz_page(ctx, page), hidden, fz_identity, "View",
                              &cookie);
      fz_close_device(ctx, hidden);
    }
    out->repaired = pdf_was_repaired(ctx, doc);
    // Ownership moves to the caller here. The locals are then cleared so that fz_always, which
    // also runs on success, drops null pointers, which MuPDF ignores. Nothing after this point can
    // throw.
    out->list = list;
    out->page = page;
    out->document = &doc->super;
    list = nullptr;
    page = nullptr;
    doc = nullptr;
    ok = true;
  }
  fz_always(ctx) {
    fz_drop_device(ctx, hidden);
    fz_drop_device(ctx, cutdev);
    fz_drop_device(ctx, listdev);
    fz_drop_display_list(ctx, list);
    fz_drop_page(ctx, page);
    pdf_drop_document(ctx, doc);
    fz_drop_stream(ctx, stm);  // the document holds its own reference
  }
  fz_catch(ctx) {
    CopyError(out, fz_caught_message(ctx));
    return false;
  }
  // MuPDF counts many page errors in the cookie and carries on, so a load can return true with
  // damage; OpenBytes turns a count above zero into an exception.
  out->cookieErrors = cookie.errors;
  out->unitMm = kMmPerPoint;
  return ok;
}

// The size of an SVG's root: mm per MuPDF unit.
double SvgUnitMm(fz_xml *root) {
  const char *w = fz_xml_att(root, "width");
  const char *h = fz_xml_att(root, "height");
  // Without a size the numbers are millimetres: the long-standing form of
  // contour files, which give their points in mm with no size at all.
  if (!w && !h) return 1.0;
  // The width's unit decides for both axes; the height is consulted only when there is no width.
  const char *v = w ? w : h;
  const char *end = v + std::strlen(v);
  while (end > v && (end[-1] == ' ' || end[-1] == '\t')) --end;
  // Walks back over the trailing letters: "210mm" leaves "mm", while "800" and "50%" leave an
  // empty unit and count as pixels.
  const char *unit = end;
  while (unit > v && ((unit[-1] >= 'a' && unit[-1] <= 'z') || (unit[-1] >= 'A' && unit[-1] <= 'Z')))
    --unit;
  if (unit == end || (end - unit == 2 && strncasecmp(unit, "px", 2) == 0)) return kMmPerSvgPixel;
  // With any other unit MuPDF has already turned the length into points: 210mm becomes about 595.3
  // units, and 595.3 × 0.3528 gives 210 mm again.
  return kMmPerPoint;
}

// An SVG length with an absolute unit other than px, in CSS pixels; 0 for
// none (no unit, px, a percentage or no number).
double AbsoluteLengthInPixels(const char *v) {
  if (!v) return 0;
  char *end = nullptr;
  const double n = std::strtod(v, &end);
  // Written as a negation so that NaN is refused along with zero and negative sizes.
  if (end == v || !(n > 0)) return 0;
  while (*end == ' ') ++end;
  static const struct {
    const char *unit;
    double px;
  } kUnits[] = {{"mm", 96 / 25.4}, {"cm", 96 / 2.54}, {"in", 96}, {"pt", 96.0 / 72}, {"pc", 16}};
  // The unit is matched without regard to case: "10mm" gives 10 × 96 / 25.4, about 37.8 pixels.
  for (const auto &u : kUnits)
    if (strncasecmp(end, u.unit, 2) == 0) return n * u.px;
  return 0;
}

// Without a viewBox an SVG's user unit is the CSS pixel whatever unit its
// size is given in, but MuPDF takes it for a point when the size has a unit:
// a viewBox in pixels states the rule outright. May throw (fz_throw).
void StatePixelViewBox(fz_context *ctx, fz_xml *root) {
  if (fz_xml_att(root, "viewBox")) return;
  const double w = AbsoluteLengthInPixels(fz_xml_att(root, "width"));
  const double h = AbsoluteLengthInPixels(fz_xml_att(root, "height"));
  // Both sides are needed for a box; otherwise the tree is left as it was.
  if (w <= 0 || h <= 0) return;
  char box[96];
  // A size of 210mm by 297mm gives "0 0 793.700787 1122.519685".
  std::snprintf(box, sizeof box, "0 0 %.6f %.6f", w, h);
  fz_dom_add_attribute(ctx, root, "viewBox", box);
}

// Parses the source into two trees, because each is edited in place: one loses its cut elements
// and becomes the printed list, the other keeps only those and is played into the cut device. When
// every path cuts, the first tree is not made, names is not read and the list stays null, so
// nothing is printed.
bool LoadSvg(fz_context *ctx, const std::uint8_t *data, std::size_t size,
             const std::vector<std::string> *names, bool everyPathCuts, CutCapture *cap,
             Loaded *out) {
  fz_buffer *buf = nullptr;
  fz_xml *art = nullptr, *cut = nullptr;
  fz_display_list *list = nullptr, *cutlist = nullptr;
  fz_device *cutdev = nullptr;
  fz_cookie cookie{};
  bool ok = false;
  fz_var(buf);
  fz_var(art);
  fz_var(cut);
  fz_var(list);
  fz_var(cutlist);
  fz_var(cutdev);
  fz_var(ok);
  fz_try(ctx) {
    float w = 0, h = 0;
    buf = fz_new_buffer_from_copied_data(ctx, data, size);
    cut = fz_parse_xml(ctx, buf, 0);
    fz_xml *root = fz_xml_root(cut);
    if (!root || !fz_xml_is_tag(root, "svg"))
      fz_throw(ctx, FZ_ERROR_GENERIC, "the root element is not <svg>");
    out->unitMm = SvgUnitMm(root);
    StatePixelViewBox(ctx, root);
    if (!everyPathCuts) {
      art = fz_parse_xml(ctx, buf, 0);
      // Both trees need the same viewBox, or artwork and cuts would come out at different scales.
      StatePixelViewBox(ctx, fz_xml_root(art));
      SvgRemoveCut(ctx, fz_xml_root(art), *names);
      list = fz_new_display_list_from_svg_xml(ctx, art, fz_xml_root(art), nullptr, nullptr, &w, &h);
      SvgKeepOnlyCut(ctx, root, *names);
    }
    cutlist = fz_new_display_list_from_svg_xml(ctx, cut, root, nullptr, nullptr, &w, &h);
    // w and h come from the cut tree's conversion, which runs in both modes. The page starts at 0,
    // 0, so toMm needs a scale but no shift, unlike the PDF's.
    out->bounds = fz_make_rect(0, 0, w, h);
    const float s = static_cast<float>(out->unitMm);
    cap->toMm = fz_scale(s, s);
    cutdev = NewCutDevice(ctx, nullptr, cap, true);
    fz_run_display_list(ctx, cutlist, cutdev, fz_identity, fz_infinite_rect, &cookie);
    fz_close_device(ctx, cutdev);
    out->list = list;
    list = nullptr;
    out->pages = 1;
    ok = true;
  }
  fz_always(ctx) {
    fz_drop_device(ctx, cutdev);
    fz_drop_display_list(ctx, cutlist);
    fz_drop_display_list(ctx, list);
    fz_drop_xml(ctx, cut);
    fz_drop_xml(ctx, art);
    fz_drop_buffer(ctx, buf);
  }
  fz_catch(ctx) {
    CopyError(out, fz_caught_message(ctx));
    return false;
  }
  out->cookieErrors = cookie.errors;
  return ok;
}

std::string FormatName(Format f) {
  return f == Format::Pdf ? "PDF" : "SVG";
}

void AddCaptureNotes(const CutCapture &cap, const ArtworkOptions &o,
                     std::vector<std::string> *notes) {
  for (const std::string &s : cap.otherSpots)
    notes->push_back(s + " is not a cut colour; it prints as artwork");
  // A count of zero adds no note.
  auto count = [&](int n, const char *what) {
    if (n > 0) notes->push_back(std::to_string(n) + " " + what);
  };
  count(cap.inMask, "object(s) in a cut colour inside a soft mask: kept in the mask, not cut");
  count(cap.inTile, "object(s) in a cut colour inside a tiling pattern: printed, not cut");
  count(cap.spotImages, "image mask(s) in a cut colour: printed, not cut");
  count(cap.mixedDeviceN,
        "object(s) in a DeviceN colour with a cut colorant and other inks: cut, not printed");
  count(cap.noOutline, "glyph(s) in a cut colour without an outline: not cut");
  if (!o.cutLayer.empty() && !cap.layerSeen && !o.everyPathCuts)
    notes->push_back("no layer named \"" + o.cutLayer + "\" is on this page");
}

}  // namespace

std::optional<Format> SniffFormat(std::span<const std::uint8_t> head) {
  // A view of the caller's bytes, not a copy, cut to the sniffing window so that Open can pass a
  // whole file.
  const std::string_view text(reinterpret_cast<const char *>(head.data()),
                              std::min<std::size_t>(head.size(), kSniffBytes));
  if (text.find("%PDF-") != std::string_view::npos) return Format::Pdf;
  std::size_t i = 0;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") i = 3;  // UTF-8 byte order mark
  while (i < text.size() &&
         (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
    ++i;
  const std::string_view rest = text.substr(i);
  // An XML declaration, comment or DOCTYPE can open other kinds of document, so an <svg tag must
  // also appear within the window: "<?xml ...?><html>" gives nullopt.
  if (rest.substr(0, 5) == "<?xml" || rest.substr(0, 4) == "<svg" || rest.substr(0, 4) == "<!--" ||
      rest.substr(0, 9) == "<!DOCTYPE") {
    if (text.find("<svg") != std::string_view::npos || rest.substr(0, 4) == "<svg")
      return Format::Svg;
  }
  return std::nullopt;
}

std::optional<Format> SniffFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> head(kSniffBytes);
  in.read(reinterpret_cast<char *>(head.data()), static_cast<std::streamsize>(head.size()));
  // A file shorter than the window ends the read early; gcount gives what arrived, and the unused
  // zero bytes are cut off.
  head.resize(static_cast<std::size_t>(in.gcount()));
  return SniffFormat(head);
}

std::unique_ptr<Artwork> Artwork::Open(const std::string &path, const ArtworkOptions &options) {
  std::error_code ec;
  // The error_code overloads report failure without throwing, so missing files and directories end
  // in an ArtworkError like the other failures.
  if (!std::filesystem::is_regular_file(path, ec))
    throw ArtworkError("cannot read \"" + path + "\": not a readable file");
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) throw ArtworkError("cannot read \"" + path + "\": " + ec.message());
  // Checked before the buffer is allocated, since the whole file is held in memory.
  if (size > kMaxFileBytes)
    throw ArtworkError("\"" + path + "\" is larger than " + std::to_string(kMaxFileBytes >> 20) +
                       " MB");
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A read that gets fewer bytes than the size taken above sets the fail bit, so a file that
  // shrank meanwhile is refused, as is one that could not be opened.
  if (!in) throw ArtworkError("cannot read \"" + path + "\"");
  const auto format = SniffFormat(bytes);
  if (!format) throw ArtworkError("\"" + path + "\" is neither a PDF nor an SVG file");
  return OpenBytes(std::move(bytes), *format, path, options);
}

// Both ways of opening end here: the context is made, the loader for the format runs, its raw
// pointers go into owning handles, the result is checked, and the cut paths are flattened at the
// page's own size. A throw on the way releases everything through the State.
std::unique_ptr<Artwork> Artwork::OpenBytes(std::vector<std::uint8_t> bytes, Format format,
                                            const std::string &name,
                                            const ArtworkOptions &options) {
  const std::string what = "the " + FormatName(format) + " file \"" + name + "\"";
  if (!(options.toleranceMm > 0)) throw ArtworkError("the flattening tolerance must be positive");
  auto st = std::make_shared<State>();
  st->name = name;
  st->format = format;
  st->toleranceMm = options.toleranceMm;
  st->ctx.reset(fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT));
  if (!st->ctx) throw ArtworkError("cannot start MuPDF for " + what);
  fz_context *ctx = st->ctx.get();
  // Registered before the file is read, so that warnings from loading are caught. The address
  // stays valid because the State lives on the heap and is not moved.
  fz_set_warning_callback(ctx, OnWarning, &st->messages);
  fz_set_error_callback(ctx, OnError, &st->messages);

  CutCapture cap;
  cap.names = options.cutSpots;
  cap.layer = options.cutLayer;
  // SVG fills a path by default, so in a contour file a fill says nothing about closing; there a
  // fill does not close an open line.
  cap.fillCloses = !options.everyPathCuts;
  // In an SVG the layer is found by element name just like a spot, so one list serves both.
  std::vector<std::string> svgNames = options.cutSpots;
  if (!options.cutLayer.empty()) svgNames.push_back(options.cutLayer);
  // Moved into the State before loading, because an open PDF goes on reading from this storage.
  st->bytes = std::move(bytes);
  Loaded loaded{};
  const bool ok = format == Format::Pdf ? LoadPdf(ctx, st->bytes.data(), st->bytes.size(),
                                                  options.page, &cap, &loaded)
                                        : LoadSvg(ctx, st->bytes.data(), st->bytes.size(),
                                                  &svgNames, options.everyPathCuts, &cap, &loaded);
  if (!ok) throw ArtworkError(what + " cannot be read: " + loaded.error);
  // Wrapped before the checks below, so that a throw from any of them still frees the MuPDF
  // objects.
  st->document = DocumentPtr(ctx, loaded.document);
  st->page = PagePtr(ctx, loaded.page);
  st->list = DisplayListPtr(ctx, loaded.list);
  if (loaded.cookieErrors > 0) {
    std::string detail = st->messages.lastError.empty() ? "" : " (" + st->messages.lastError + ")";
    throw ArtworkError(what + " is damaged: " + std::to_string(loaded.cookieErrors) +
                       " error(s) while reading its page" + detail);
  }
  // Only the first warning is quoted in the message.
  if (options.strict && !st->messages.warnings.empty())
    throw ArtworkError(what + " is not usable: " + st->messages.warnings.front());
  st->pages = loaded.pages;
  st->bounds = loaded.bounds;
  st->widthMm = (loaded.bounds.x1 - loaded.bounds.x0) * loaded.unitMm;
  st->heightMm = (loaded.bounds.y1 - loaded.bounds.y0) * loaded.unitMm;
  // The negated form also refuses a NaN size. Contour files are exempt, as they have no artwork to
  // print and may lack a size.
  if (!options.everyPathCuts && !(st->widthMm > 0 && st->heightMm > 0 &&
                                  st->widthMm <= kMaxPageMm && st->heightMm <= kMaxPageMm)) {
    char size[80];
    std::snprintf(size, sizeof size, "%.1f x %.1f mm", st->widthMm, st->heightMm);
    throw ArtworkError(what + " has a page of " + size + ", which cannot be printed");
  }
  if (loaded.repaired) st->notes.push_back(what + " was damaged and has been repaired");
  AddCaptureNotes(cap, options, &st->notes);
  for (const std::string &w : st->messages.warnings) st->notes.push_back(w);
  st->messages.warnings.clear();
  // The outlines are kept with their curves so that PlacedCuts can flatten them again at another
  // scale; cuts holds the result for scale 1.
  st->outlines = std::move(cap.outlines);
  st->cuts = FlattenOutlines(st->outlines, 1, 1, {}, st->toleranceMm, kMaxCutPoints);
  // The constructor is private, which std::make_unique could not call.
  return std::unique_ptr<Artwork>(new Artwork(std::move(st)));
}

Artwork::Artwork(std::shared_ptr<State> state) : state_(std::move(state)) {}
Artwork::~Artwork() = default;

Format Artwork::format() const {
  return state_->format;
}
int Artwork::pageCount() const {
  return state_->pages;
}
double Artwork::widthMm() const {
  return state_->widthMm;
}
double Artwork::heightMm() const {
  return state_->heightMm;
}
const std::vector<CutPath> &Artwork::cuts() const {
  return state_->cuts;
}
const std::vector<std::string> &Artwork::notes() const {
  return state_->notes;
}

// Starts from the outlines rather than from cuts: scaling flattened paths by 10 would turn a
// deviation of 0.025 mm into 0.25 mm.
std::vector<CutPath> Artwork::PlacedCuts(double sx, double sy, CutPoint offset) const {
  // Refuses zero, negative, NaN and infinite factors, so a placement cannot mirror or collapse the
  // paths.
  if (!(sx > 0 && sy > 0 && std::isfinite(sx) && std::isfinite(sy)))
    throw ArtworkError("the cut paths cannot be scaled by that factor");
  return FlattenOutlines(state_->outlines, sx, sy, offset, state_->toleranceMm, kMaxCutPoints);
}

}  // namespace kv::artwork
