/*
 * Checks that pictures survive PNG encoding and decoding, that damaged files are refused, and that
 * the picture editor hands a file to an outside program and reads it back. The tests build
 * pictures in memory, write bytes to disk where the file reader or the editor needs them, then
 * compare pixels. The editor tests pass in a fake launcher, so no real program starts, and rewrite
 * the editor's file themselves to play the user's part.
 */
#include "Drivers/dialogs/samples/picture_editor.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "Drivers/Gamut/colour/preview/bmp_file.h"
#include "Drivers/dialogs/samples/header_picture.h"
#include "Drivers/dialogs/samples/png_picture.h"
#include "support/scripted_ui.h"
#include "support/test_support.h"

namespace kv::dialogs {
namespace {

ui::Picture Solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  ui::Picture p{w, h, {}};
  for (int i = 0; i < w * h; ++i) p.rgb.insert(p.rgb.end(), {r, g, b});
  return p;
}

void WriteBytes(const std::filesystem::path &path, const std::vector<std::uint8_t> &bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char *>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path &path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PngPicture, PicturesComeBackAsTheyWent) {
  for (const auto &[w, h] : {std::pair{1, 1}, std::pair{240, 120}, std::pair{7, 300}}) {
    ui::Picture p{w, h, {}};
    // The value wraps at 256 and changes from byte to byte, so a swapped channel or a shifted row
    // would show: i = 7 gives 259 + 1 = 260, stored as 4.
    for (int i = 0; i < w * h * 3; ++i) p.rgb.push_back(static_cast<std::uint8_t>(i * 37 + i / 7));
    const auto png = EncodePng(p);
    ASSERT_FALSE(png.empty());
    const auto back = DecodePng(png);
    ASSERT_TRUE(back.has_value()) << w;
    EXPECT_EQ(back->width, w);
    EXPECT_EQ(back->height, h);
    EXPECT_EQ(back->rgb, p.rgb);
  }
}

TEST(PngPicture, DamagedFilesAreRefused) {
  const auto png = EncodePng(Solid(16, 16, 1, 2, 3));
  ASSERT_GT(png.size(), 50u);
  // A PNG ends in a 12-byte IEND chunk, so dropping 20 bytes also cuts into the chunk before it.
  // The size check above keeps this range and index 45 inside the data.
  std::vector<std::uint8_t> cut(png.begin(), png.begin() + static_cast<long>(png.size()) - 20);
  std::vector<std::uint8_t> flipped = png;
  flipped[45] ^= 0xff;  // inside the compressed data: its checksum fails
  for (const auto &bytes : {std::vector<std::uint8_t>{}, cut, flipped,
                            std::vector<std::uint8_t>(png.begin(), png.begin() + 12)})
    EXPECT_FALSE(DecodePng(bytes).has_value()) << bytes.size();
  EXPECT_TRUE(EncodePng({}).empty());
}

TEST(PngPicture, TheBadInputsAreAllRefused) {
  int files = 0;
  for (const auto &e : std::filesystem::directory_iterator(kvtest::BadInput("png"))) {
    if (e.path().extension() != ".png") continue;
    ++files;
    EXPECT_FALSE(DecodePng(ReadBytes(e.path())).has_value()) << e.path();
    std::string why;
    EXPECT_FALSE(ReadPictureFile(e.path(), &why).has_value()) << e.path();
    EXPECT_NE(why.find(e.path().filename().string()), std::string::npos) << why;
  }
  // Without a count, an empty folder would let the loop pass with nothing tested.
  EXPECT_GE(files, 9);
}

TEST(PngPicture, TheFileReaderTakesPngAndWindowsBitmaps) {
  kvtest::TempDir dir;
  WriteBytes(dir / "a.png", EncodePng(Solid(3, 2, 10, 20, 30)));
  gamut::Bitmap24 bmp(2, 2, {200, 100, 50});
  WriteBytes(dir / "b.bmp", gamut::EncodeBmp(bmp));
  WriteBytes(dir / "c.png", {'n', 'o', 't'});
  std::string why;
  const auto a = ReadPictureFile(dir / "a.png", &why);
  ASSERT_TRUE(a.has_value());
  EXPECT_EQ(a->rgb, Solid(3, 2, 10, 20, 30).rgb);
  const auto b = ReadPictureFile(dir / "b.bmp", &why);
  ASSERT_TRUE(b.has_value());
  EXPECT_EQ(b->rgb, Solid(2, 2, 200, 100, 50).rgb);
  EXPECT_FALSE(ReadPictureFile(dir / "c.png", &why).has_value());
  EXPECT_NE(why.find("c.png"), std::string::npos);
  EXPECT_FALSE(ReadPictureFile(dir / "missing.png", &why).has_value());
}

TEST(PictureEditor, ThePictureOpensFromAPrivateFolderAndApplyReadsItBack) {
  kvtest::ScopedScriptedUi ui;
  std::vector<std::string> argv;
  // Declared outside the block below, because the folder's removal is checked after the editor is
  // destroyed.
  std::filesystem::path folder;
  {
    PictureEditor editor(BlankHeader(), [&](const std::vector<std::string> &a, std::string *) {
      argv = a;
      return true;
    });
    ASSERT_TRUE(editor.CanApply()) << editor.Status();
    const std::filesystem::path file = editor.File();
    folder = file.parent_path();
    // One program and one argument: no shell sees the path.
    EXPECT_EQ(argv, (std::vector<std::string>{"xdg-open", file.string()}));
    EXPECT_EQ(editor.Status(), file.string());
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    // Masking with 0777 drops the file type bits; what remains must be access for the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, ::getuid());
    ASSERT_TRUE(DecodePng(ReadBytes(file)).has_value());
    // The user paints it red at another size; Apply stretches it back.
    WriteBytes(file, EncodePng(Solid(30, 15, 255, 0, 0)));
    // 30 x 15 grows eight times each way to the header's 240 x 120, and a solid colour stays exact
    // when stretched.
    EXPECT_TRUE(editor.Apply());
    EXPECT_EQ(editor.Current().rgb, Solid(240, 120, 255, 0, 0).rgb);
    // A file the editor left broken keeps the picture and says why.
    WriteBytes(file, {'x'});
    EXPECT_FALSE(editor.Apply());
    // One message in all: the failed Apply reported itself and the earlier successful one was
    // silent.
    EXPECT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(editor.Current().rgb, Solid(240, 120, 255, 0, 0).rgb);
  }
  EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST(PictureEditor, AProgramThatDoesNotStartLeavesNothingToApply) {
  PictureEditor editor(BlankHeader(), [](const std::vector<std::string> &, std::string *why) {
    *why = "not installed";
    return false;
  });
  // The launcher's false return and its reason reach the caller through CanApply() and Status();
  // the constructor itself still completes.
  EXPECT_FALSE(editor.CanApply());
  EXPECT_NE(editor.Status().find("not installed"), std::string::npos);
  EXPECT_FALSE(editor.Apply());
}

}  // namespace
}  // namespace kv::dialogs
