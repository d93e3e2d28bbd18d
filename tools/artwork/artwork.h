#pragma once
// Vector artwork (PDF and SVG) for print-and-cut, read through MuPDF.
//
// Opening a page interprets it once: every path painted in a cut spot colour
// (a Separation or DeviceN colorant named like one of the cut spots, matched
// without regard to case; in SVG an element whose id, class or
// inkscape:label names one), or lying in the cut layer, is taken out of the
// artwork and kept as a cut path; the rest is kept as a display list. A
// render then draws that list band by band at any size, so memory depends on
// the width of the print and the content of the page, never on its length.
//
// Cut paths are in millimetres from the top left of the page at its own
// size: curves flattened to within the tolerance, every transform applied,
// no clipping; a path is closed when it closes (or is filled).
//
// One Artwork and the renderers made from it belong to one thread at a time.
// Errors are thrown as ArtworkError with a message fit for the user.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace kv::artwork {

// One plotter unit: the knife's step and the default flattening tolerance.
inline constexpr double kPlotterUnitMm = 0.025;
// Refused before anything sized by them is allocated.
inline constexpr int kMaxRenderWidth = 65535;
inline constexpr int kMaxRenderHeight = 10'000'000;
inline constexpr double kMaxPageMm = 100'000;  // 100 m either way
inline constexpr std::uintmax_t kMaxFileBytes = 512u << 20;
inline constexpr std::size_t kMaxCutPoints = 20'000'000;
// A band's pixmap holds at most this many bytes (and at least one row).
inline constexpr std::size_t kMaxBandBytes = 8u << 20;

enum class Format { Pdf, Svg };

// The format from a file's first bytes ("%PDF-" anywhere in the first 4 KiB,
// or an XML start with an <svg> element there); nullopt for anything else.
std::optional<Format> SniffFormat(std::span<const std::uint8_t> head);
// The same for a file; nullopt also when it cannot be read.
std::optional<Format> SniffFile(const std::string &path);

struct CutPoint {
  double x = 0;
  double y = 0;
};

struct CutPath {
  std::vector<CutPoint> points;  // a closed path does not repeat its first point
  bool closed = false;
};

struct ArtworkOptions {
  // Colorant names (PDF) or element names (SVG) that mark cut paths.
  std::vector<std::string> cutSpots{"CutContour"};
  // An optional content group (PDF) or SVG element id/label whose paths are
  // all cut paths, whatever their colour. Empty: none.
  std::string cutLayer;
  // Every painted path is a cut path and nothing is artwork (contour files).
  bool everyPathCuts = false;
  // MuPDF's warnings refuse the file instead of becoming notes.
  bool strict = false;
  double toleranceMm = kPlotterUnitMm;
  int page = 0;  // 0-based
};

class ArtworkError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Rows of one render, top to bottom: 8-bit RGB on white paper.
class RowRenderer {
 public:
  virtual ~RowRenderer() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
  // The next row into rgb (3 × width() bytes, R G B per pixel). Throws
  // ArtworkError when the page cannot be drawn or every row was read.
  virtual void ReadRow(std::span<std::uint8_t> rgb) = 0;
};

class Artwork {
 public:
  // Opens page options.page of a file; the format comes from its content.
  static std::unique_ptr<Artwork> Open(const std::string &path, const ArtworkOptions &options = {});
  // The same from bytes in memory; `name` is used in messages.
  static std::unique_ptr<Artwork> OpenBytes(std::vector<std::uint8_t> bytes, Format format,
                                            const std::string &name,
                                            const ArtworkOptions &options = {});
  ~Artwork();
  Artwork(const Artwork &) = delete;
  Artwork &operator=(const Artwork &) = delete;

  Format format() const;
  int pageCount() const;
  double widthMm() const;
  double heightMm() const;
  const std::vector<CutPath> &cuts() const;
  // Things worth telling the user: unmatched spot colours, cut colours in
  // places that cannot be cut, MuPDF's warnings.
  const std::vector<std::string> &notes() const;

  // A render of the whole page stretched to width × height dots (each axis
  // on its own, so unequal device resolutions keep the shape). bandRows 0
  // picks a band of at most kMaxBandBytes. The renderer keeps what it needs
  // of this artwork alive.
  std::unique_ptr<RowRenderer> Render(int width, int height, int bandRows = 0) const;

  // The cut paths laid onto a print: x' = x × sx + offset.x, and the same for
  // y, sx and sy being the print's size over the page's. Curves are
  // flattened after scaling, so the tolerance holds on the print.
  std::vector<CutPath> PlacedCuts(double sx, double sy, CutPoint offset) const;

  struct State;

 private:
  explicit Artwork(std::shared_ptr<State> state);
  std::shared_ptr<State> state_;
};

}  // namespace kv::artwork
