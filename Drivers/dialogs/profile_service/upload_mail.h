#pragma once
// The message that carries a profile request's submission file to the
// profile service: handed to the user's mail program through xdg-email when
// there is a desktop to show it on, else saved as a standard .eml message
// (CR LF lines, a real date) in a private folder for the user to send.
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kv::dialogs::profile_service {

inline constexpr const char *kMailBoundary = "----=_NextPart_000_003F_01C0433F.CFDDE3C0";

struct UploadMail {
  std::string sender;  // the From text (a setting)
  std::string to;      // the service's upload address (a setting)
  std::string body;    // lines ended by CR LF
  std::string attachmentName;
  std::vector<std::uint8_t> attachment;
};

// RFC 5322 date of `when` in local time, e.g. "Thu, 24 Dec 2026 13:05:00 +0100".
std::string MailDate(std::time_t when);
// The whole message, every line ended by CR LF; the attachment in base64
// lines of 60 characters.
std::string FormatUploadMail(const UploadMail &mail, std::time_t when);

// The xdg-email argument vector for the message.
std::vector<std::string> XdgEmailArguments(const std::string &sender, const std::string &to,
                                           const std::string &body,
                                           const std::filesystem::path &attachment);

struct MailOutcome {
  bool handedToMailProgram = false;
  std::filesystem::path savedMessage;  // the .eml, when it was saved instead
  std::string error;                   // when neither worked
};
// The sender text, the body and the submission file; the upload address
// from the vendor settings. Saved .eml files go to a new private folder of
// the temporary folder; the user is told where.
MailOutcome ComposeUploadMail(const std::string &sender, const std::string &body,
                              const std::filesystem::path &attachment);

}  // namespace kv::dialogs::profile_service
