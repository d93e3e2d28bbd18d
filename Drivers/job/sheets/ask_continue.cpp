/*
 * Asks the user about a failed job call and counts every answer but Retry as abort.
 */
#include "Drivers/job/sheets/print_sheet.h"
#include "Drivers/print_core/common/ui_services.h"

namespace kv::sheets {

bool AskContinue() {
  return Ui().Question(kAskContinueText, Buttons::AbortRetry, Answer::Abort) != Answer::Retry;
}

}  // namespace kv::sheets
