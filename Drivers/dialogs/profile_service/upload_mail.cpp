/*
 * Delivers a submission file by mail, through the desktop's mail program if one can be started and
 * otherwise as a message file on disk. ComposeUploadMail tries the launch first; if that is not
 * possible or fails, it reads the attachment, has FormatUploadMail build the whole MIME text in
 * memory, and writes it into a fresh folder. The outcome tells the caller which way was taken, or
 * carries an error text.
 */
#include "Drivers/dialogs/profile_service/upload_mail.h"

#include <stdlib.h>

#include <cstdlib>
#include <fstream>
#include <span>

#include "Drivers/platform/paths/paths.h"
#include "Drivers/platform/store/vendor_settings.h"
#include "Drivers/platform/system/launch.h"
#include "Drivers/print_core/common/atomic_file.h"
#include "Drivers/print_core/common/base64.h"
#include "Drivers/print_core/common/ui_services.h"

namespace kv::dialogs::profile_service {

namespace {

namespace fs = std::filesystem;

// A multiple of three, so full lines need no "=" padding: 45 / 3 * 4 = 60 characters. Padding in
// the middle of the data would break decoders that join the lines.
constexpr std::size_t kBase64LineBytes = 45;  // 60 characters a line

// Every line break of a text as CR LF.
std::string CrLf(const std::string &text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') {
      out += "\r\n";
      // Skips the LF of a CR LF pair, which would otherwise give a second break. "a\r\nb\rc"
      // becomes "a\r\nb\r\nc".
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      out += "\r\n";
    } else {
      out += c;
    }
  }
  return out;
}

bool EightBit(const std::string &text) {
  for (unsigned char c : text)
    if (c >= 0x80) return true;
  return false;
}

// A variable that is set but empty counts as no desktop.
bool HaveDesktop() {
  const char *x = std::getenv("DISPLAY");
  const char *w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

}  // namespace

std::string MailDate(std::time_t when) {
  std::tm tm{};
  localtime_r(&when, &tm);
  char b[64];
  std::strftime(b, sizeof b, "%a, %d %b %Y %H:%M:%S %z", &tm);
  return b;
}

std::string FormatUploadMail(const UploadMail &m, std::time_t when) {
  const std::string b = kMailBoundary;
  std::string t;
  auto line = [&](const std::string &s) { t += s + "\r\n"; };
  line("From: " + m.sender);
  line("To: <" + m.to + ">");
  line("Subject: Profile Upload " + m.sender);
  line("Date: " + MailDate(when));
  line("MIME-Version: 1.0");
  line("Content-Type: multipart/mixed;");
  line("\tboundary=\"" + b + "\"");
  line("X-Priority: 3");
  line("X-Unsent: 1");
  // The empty line ends the headers. The text after it, up to the first boundary, is a preamble
  // that MIME readers do not show.
  line("");
  line("This is a multi-part message in MIME format.");
  line("");
  line("--" + b);
  line("Content-Type: text/plain;");
  line("\tcharset=\"iso-8859-1\"");
  line(std::string("Content-Transfer-Encoding: ") + (EightBit(m.body) ? "8bit" : "7bit"));
  line("");
  std::string body = CrLf(m.body);
  // The boundary that follows must start on a line of its own. The size test comes first because
  // size() - 2 would wrap around for a body shorter than two characters.
  if (body.size() < 2 || body.compare(body.size() - 2, 2, "\r\n") != 0) body += "\r\n";
  t += body;
  line("");
  line("--" + b);
  line("Content-Type: application/octet-stream;");
  line("\tname=\"" + m.attachmentName + "\"");
  line("Content-Transfer-Encoding: base64");
  line("Content-Disposition: attachment;");
  line("\tfilename=\"" + m.attachmentName + "\"");
  line("");
  const std::span<const std::uint8_t> data(m.attachment);
  for (std::size_t at = 0; at < data.size(); at += kBase64LineBytes)
    line(Base64Encode(data.subspan(at, std::min(kBase64LineBytes, data.size() - at))));
  // The two hyphens after the boundary mark the end of the last part.
  line("--" + b + "--");
  return t;
}

std::vector<std::string> XdgEmailArguments(const std::string &sender, const std::string &to,
                                           const std::string &body, const fs::path &attachment) {
  return {"xdg-email", "--subject", "Profile Upload " + sender, "--body",
          body,        "--attach",  attachment.string(),        to};
}

MailOutcome ComposeUploadMail(const std::string &sender, const std::string &body,
                              const fs::path &attachment) {
  MailOutcome out;
  const platform::VendorSettings vendor = platform::LoadVendorSettings();
  if (HaveDesktop() && !platform::FindProgram("xdg-email").empty()) {
    std::string error;
    // A failed launch is not reported to the user; control falls through to the saved message.
    if (platform::LaunchDetached(XdgEmailArguments(sender, vendor.uploadAddress, body, attachment),
                                 &error)) {
      out.handedToMailProgram = true;
      return out;
    }
  }
  UploadMail m;
  m.sender = sender;
  m.to = vendor.uploadAddress;
  m.body = body;
  m.attachmentName = attachment.filename().string();
  std::ifstream in(attachment, std::ios::binary);
  m.attachment.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // The iterators read the stream's buffer directly and leave its state flags alone, so a failure
  // seen here comes from opening the file. An empty file that opened passes.
  if (!in.eof() && in.fail()) {
    out.error = "cannot read \"" + attachment.string() + "\"";
    return out;
  }
  // A folder of our own, so nobody else can read or replace the message.
  std::string pattern = (fs::path(platform::DefaultFolder("TempDir")) / "kv-mail-XXXXXX").string();
  // Replaces the six X characters in place, so from here on pattern holds the real folder name.
  // The folder is created with access for its owner alone.
  if (mkdtemp(pattern.data()) == nullptr) {
    out.error = "cannot make a private folder for the message";
    return out;
  }
  const fs::path path = fs::path(pattern) / "mimedata.eml";
  // savedMessage is set after this succeeds, so a path in the outcome means the message was
  // written.
  if (!ReplaceFileAtomically(path, {FormatUploadMail(m, std::time(nullptr))}, &out.error))
    return out;
  out.savedMessage = path;
  Ui().Message("The message to the profile service is saved as:\r\r" + path.string() +
                   "\r\rSend it with your mail program.",
               Severity::Information);
  return out;
}

}  // namespace kv::dialogs::profile_service
