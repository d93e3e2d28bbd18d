/*
 * Composes the printed sheet of samples from a caption, an optional header and one thumbnail with
 * its description for each window. Labels and the header are made in display RGB and pass through
 * ToPrintForm, while thumbnails arrive in the print form already, so that the sheet holds one
 * encoding only. The positions come from a layout worked out beforehand.
 */
#include "Drivers/dialogs/samples/sample_sheet.h"

#include <algorithm>

#include "Drivers/Gamut/colour/preview/lab_bitmap.h"
#include "Drivers/dialogs/common/bitmap_picture.h"
#include "Drivers/dialogs/gamut_tools/lab_print_form.h"
#include "Drivers/print_core/common/short_string.h"

namespace kv::dialogs {
namespace {

using gamut_tools::Picture24;

// Copies a print-form picture into the sheet with its top left at (x, y).
void Blit(Picture24 &sheet, const gamut::Bitmap24 &picture, int x, int y) {
  for (int r = 0; r < picture.Height; ++r)
    for (int c = 0; c < picture.Width; ++c) {
      const std::uint8_t *p = picture.Pixel(c, r);
      sheet.Set(x + c, y + r, {p[0], p[1], p[2]});
    }
}

}  // namespace

ui::Picture DrawLabel(const std::string &text, const raster::TextRenderer *font) {
  ui::Picture label{kLabelWidth, kLabelHeight,
                    std::vector<std::uint8_t>(std::size_t{kLabelWidth} * kLabelHeight * 3, 255)};
  if (font == nullptr) return label;
  font->Draw(text, kLabelTextX, kLabelTextY, kLabelTextHeight,
             [&](int x, int y, std::uint8_t coverage) {
               // Text too long for the label is cut at its edges; without this test the pointer
               // below would leave the buffer.
               if (x < 0 || y < 0 || x >= kLabelWidth || y >= kLabelHeight) return;
               std::uint8_t *p = label.rgb.data() + (std::size_t(y) * kLabelWidth + x) * 3;
               // Coverage 0 leaves white, 64 gives 191 and 255 gives black. Taking the minimum
               // keeps the darker value where glyphs overlap.
               for (int c = 0; c < 3; ++c)
                 p[c] = static_cast<std::uint8_t>(std::min<int>(p[c], 255 - coverage));
             });
  return label;
}

gamut::Bitmap24 ToPrintForm(const ui::Picture &picture) {
  if (picture.Empty()) return {};
  return gamut::RGBToLabBitmap(ToBitmap(picture));
}

gamut::Bitmap24 SampleThumbnail(const TGmaRecord &record) {
  if (record.Method != kOriginalMethod) return gamut::LabPreviewBitmap(record);
  // Switched off, the record leaves every colour where it is.
  TGmaRecord unmapped = record;
  unmapped.Disabled = 1;
  return gamut::LabPreviewBitmap(unmapped);
}

// Cuts the folders and the last extension: "lists/GMW0001.GMW" becomes "[GMW0001]" before the
// date. A dot in first place is kept, so a name such as ".GMW" does not become empty.
std::string SampleSheetCaption(const std::string &gmwName, const std::string &date) {
  std::string stem = gmwName;
  const std::size_t slash = stem.find_last_of('/');
  if (slash != std::string::npos) stem.erase(0, slash + 1);
  const std::size_t dot = stem.rfind('.');
  if (dot != std::string::npos && dot > 0) stem.erase(dot);
  return "[" + stem + "]  " + date;
}

Picture24 DrawSampleSheet(const SampleSheetInput &in) {
  const gamut_tools::SampleLayout &l = in.layout;
  Picture24 sheet(l.totalWidth, l.totalHeight, gamut_tools::kPrintWhite);
  // The label's text starts at row 15, so raising the label by 10 puts the text at row 5 of the
  // sheet.
  Blit(sheet, ToPrintForm(DrawLabel(in.caption, in.font)), 0, -kLabelRaise);
  // Converted once here, since the same header is drawn above each tile.
  const gamut::Bitmap24 header = in.includeHeader ? ToPrintForm(in.header) : gamut::Bitmap24{};
  const int count = static_cast<int>(in.windows.size());
  const int w = l.tileWidth, t = l.tileHeight, g = l.gap;
  for (int row = 0; row < l.rows; ++row)
    for (int column = 0; column < l.columns; ++column) {
      const int k = l.columns * row + column;
      // Tiles run row by row and the last row may be short: 7 windows in 3 columns leave only
      // column 0 filled in row 2, where k is 6.
      if (k >= count) break;
      if (in.progress) in.progress(k, count);
      const int x = column * (w + g);
      int y = row * (t + g) + gamut_tools::kCaptionHeight;
      if (in.includeHeader) {
        Blit(sheet, header, x + (w - header.Width) / 2, y);
        y += gamut_tools::kHeaderHeight;
      }
      const TGmaRecord &record = in.windows[static_cast<std::size_t>(k)];
      // The raised label reaches 10 rows up into the preview's area. The thumbnail must therefore
      // be drawn after it, or the label's white would cover the bottom of the preview.
      Blit(sheet, ToPrintForm(DrawLabel(GetShortString(record.Description), in.font)),
           x + (w - kLabelWidth) / 2, y + in.previewHeight - kLabelRaise);
      const gamut::Bitmap24 thumb = in.thumbnail ? in.thumbnail(record) : gamut::Bitmap24{};
      Blit(sheet, thumb, x + (w - thumb.Width) / 2, y);
    }
  return sheet;
}

}  // namespace kv::dialogs
