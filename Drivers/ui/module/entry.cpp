// The module's one export: the table of services and window operations the
// driver calls. Every function checks that widgets can be made on the calling
// thread and otherwise answers "not shown", so the driver falls back to its
// headless path instead of crashing the host.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFileDialog>
#include <QFontMetrics>
#include <QImage>
#include <QInputDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <cstring>
#include <map>
#include <memory>

#include "Drivers/platform/ui/ui_module_abi.h"
#include "Drivers/ui/module/application.h"
#include "Drivers/ui/module/window.h"

namespace kv::ui::qt {
namespace {

// Mirrors kv::Buttons and kv::Answer (Drivers/print_core/common/ui_services.h),
// which the module may not include; the driver passes them as ints.
enum ButtonsCode {
  // Numbered from 0 in this order, so kYesNo is 2 and kAbortRetry is 6. Inserting or reordering
  // here without the same change on the driver's side makes Question show the wrong buttons.
  kOk,
  kOkCancel,
  kYesNo,
  kYesNoCancel,
  kAbortRetryIgnore,
  kRetryCancel,
  kAbortRetry
};
// Runs from 0 to 6; Question uses -1, outside this range, for "not asked".
enum AnswerCode { kAnsOk, kAnsCancel, kAnsYes, kAnsNo, kAnsAbort, kAnsRetry, kAnsIgnore };

const QString kCaption = QStringLiteral("Vantor TX40");

// Null becomes an empty text, and each carriage return a line feed, so "a\rb" shows as two lines.
QString Text(const char *s) {
  QString t = QString::fromUtf8(s ? s : "");
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return t;
}

// Modal windows need someone to answer them: on a platform nobody sees
// (offscreen rendering) they would wait forever, so the driver answers
// headless there.
bool CanAsk() {
  // This has to come first: the platform name is settled only once an application exists.
  if (!EnsureApplication()) return false;
  const QString platform = QGuiApplication::platformName();
  return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

// The result tells whether the box was shown, not how it was closed; exec blocks until then.
bool Message(const char *text, MessageKind kind) {
  if (!CanAsk()) return false;
  QMessageBox::Icon icon = kind == MessageKind::Error     ? QMessageBox::Critical
                           : kind == MessageKind::Warning ? QMessageBox::Warning
                                                          : QMessageBox::Information;
  QMessageBox box(icon, kCaption, Text(text), QMessageBox::Ok);
  box.exec();
  return true;
}

// Turns the button set into pairs of Qt button and answer code, then maps the clicked button back
// to its code. With buttons 2 (kYesNo) and safeAnswer 3 (kAnsNo), Yes returns 2, while No or
// Escape returns 3. Returns -1 when nothing could be asked or the set is unknown.
int Question(const char *text, int buttons, int safeAnswer) {
  if (!CanAsk()) return -1;
  struct Choice {
    QMessageBox::StandardButton button;
    int answer;
  };
  std::vector<Choice> choices;
  switch (buttons) {
    case kOk:
      choices = {{QMessageBox::Ok, kAnsOk}};
      break;
    case kOkCancel:
      choices = {{QMessageBox::Ok, kAnsOk}, {QMessageBox::Cancel, kAnsCancel}};
      break;
    case kYesNo:
      choices = {{QMessageBox::Yes, kAnsYes}, {QMessageBox::No, kAnsNo}};
      break;
    case kYesNoCancel:
      choices = {{QMessageBox::Yes, kAnsYes},
                 {QMessageBox::No, kAnsNo},
                 {QMessageBox::Cancel, kAnsCancel}};
      break;
    case kAbortRetryIgnore:
      choices = {{QMessageBox::Abort, kAnsAbort},
                 {QMessageBox::Retry, kAnsRetry},
                 {QMessageBox::Ignore, kAnsIgnore}};
      break;
    case kRetryCancel:
      choices = {{QMessageBox::Retry, kAnsRetry}, {QMessageBox::Cancel, kAnsCancel}};
      break;
    case kAbortRetry:
      choices = {{QMessageBox::Abort, kAnsAbort}, {QMessageBox::Retry, kAnsRetry}};
      break;
    default:
      return -1;
  }
  QMessageBox box(QMessageBox::Question, kCaption, Text(text));
  QAbstractButton *safe = nullptr;
  std::map<QAbstractButton *, int> answers;
  for (const Choice &c : choices) {
    QAbstractButton *b = box.addButton(c.button);
    answers[b] = c.answer;
    // If safeAnswer is not among the choices, safe stays null and the choice of escape button is
    // left to Qt.
    if (c.answer == safeAnswer) safe = b;
  }
  // Closing the question (Escape, the title bar) gives the safe answer.
  if (safe) box.setEscapeButton(safe);
  box.exec();
  auto it = answers.find(box.clickedButton());
  // A box that ends without one of our buttons also counts as the safe answer.
  return it != answers.end() ? it->second : safeAnswer;
}

// False means not shown or cancelled, and leaves out untouched. Confirming an empty field is still
// true, with an empty string.
bool Input(const char *caption, const char *prompt, const char *initial, std::string *out) {
  if (!CanAsk()) return false;
  bool ok = false;
  QString text = QInputDialog::getText(nullptr, Text(caption), Text(prompt), QLineEdit::Normal,
                                       QString::fromUtf8(initial ? initial : ""), &ok);
  if (!ok) return false;
  if (out) *out = text.toStdString();
  return true;
}

bool ChooseFile(const char *caption, const char *folder, const char *filter, bool save,
                std::string *out) {
  if (!CanAsk()) return false;
  const QString c = Text(caption), d = QString::fromUtf8(folder ? folder : ""),
                f = QString::fromUtf8(filter ? filter : "");
  QString path = save ? QFileDialog::getSaveFileName(nullptr, c, d, f)
                      : QFileDialog::getOpenFileName(nullptr, c, d, f);
  // Qt reports a cancelled file dialog as an empty path.
  if (path.isEmpty()) return false;
  if (out) *out = path.toStdString();
  return true;
}

// Name and model must belong together, because factories such as the help window's downcast the
// model unchecked.
std::unique_ptr<Window> Make(const char *name, WindowModel *model) {
  if (name == nullptr || model == nullptr || !EnsureApplication()) return nullptr;
  Factory factory = FindWindow(name);
  return factory ? factory(*model) : nullptr;
}

// Runs a window modally; w owns it and frees it on return, so it never enters Shown. A window
// whose widget is not a QDialog has no exec and counts as cancelled.
DialogResult Exec(const char *name, WindowModel *model) {
  if (!CanAsk()) return DialogResult::Cancelled;
  std::unique_ptr<Window> w = Make(name, model);
  if (!w) return DialogResult::Cancelled;
  auto *dialog = qobject_cast<QDialog *>(w->widget());
  if (dialog == nullptr) return DialogResult::Cancelled;
  return dialog->exec() == QDialog::Accepted ? DialogResult::Accepted : DialogResult::Cancelled;
}

// Windows shown modelessly, owned here until the driver closes them.
std::map<void *, std::unique_ptr<Window>> &Shown() {
  // The key is the address of the Window base, as Show hands it out and DisposeLater looks it up.
  static std::map<void *, std::unique_ptr<Window>> shown;
  return shown;
}

// Returns without waiting for the user, so EnsureApplication inside Make is check enough and
// CanAsk is not needed. Windows may keep a reference to the model, as GmaWindowsWindow does, so
// the model must outlive them.
void *Show(const char *name, WindowModel *model) {
  std::unique_ptr<Window> w = Make(name, model);
  if (!w) return nullptr;
  w->widget()->show();
  void *handle = w.get();
  Shown()[handle] = std::move(w);
  return handle;
}

// The handle is only looked up, not dereferenced. After the user closes a window this stays true
// until the erase queued by DisposeLater has run.
bool IsOpen(void *handle) {
  return Shown().count(handle) != 0;
}

void Refresh(void *handle) {
  auto it = Shown().find(handle);
  if (it != Shown().end()) it->second->refresh();
}

void Close(void *handle) {
  // Destroys the window at once, so a window's own event handler must use DisposeLater instead. An
  // unknown handle changes nothing.
  Shown().erase(handle);
}

// A grab holds the window's inside only; pictures for people carry its title
// as a plain bar above it.
QImage WithTitleBar(const QImage &inside, const QString &title) {
  if (inside.isNull() || title.isEmpty()) return inside;
  const QFont font = QApplication::font();
  // With a font height of 15 the bar is 25, and a 380 by 260 inside gives a 382 by 286 picture:
  // one dark pixel on each side, the inside starting at y = 25.
  const int bar = QFontMetrics(font).height() + 10;
  QImage framed(inside.width() + 2, inside.height() + bar + 1, QImage::Format_RGB32);
  const QPalette pal = QApplication::palette();
  framed.fill(pal.color(QPalette::Dark));
  QPainter p(&framed);
  p.fillRect(QRect(1, 1, inside.width(), bar - 1), pal.color(QPalette::Highlight));
  QFont bold = font;
  bold.setBold(true);
  p.setFont(bold);
  p.setPen(pal.color(QPalette::HighlightedText));
  p.drawText(QRect(9, 1, inside.width() - 16, bar - 1), Qt::AlignVCenter | Qt::AlignLeft, title);
  p.drawImage(1, bar, inside);
  return framed;
}

bool Render(const char *name, WindowModel *model, const char *page, const char *pngPath) {
  if (pngPath == nullptr || !EnsureApplication()) return false;
  // Comes before Make, so that the window takes its sizes from the final font and style. In a
  // host's own application it does nothing.
  UseRenderLook();
  std::unique_ptr<Window> w = Make(name, model);
  if (!w) return false;
  QWidget *widget = w->widget();
  // Must precede show: HelpWindow, for one, would otherwise place itself and close on losing the
  // focus.
  w->forPicture();
  if (page != nullptr && *page != '\0' && !w->showPage(QString::fromUtf8(page))) return false;
  // The widget goes through a real show, with its layout and show events, without appearing on the
  // screen.
  widget->setAttribute(Qt::WA_DontShowOnScreen);
  widget->show();
  w->refresh();
  // Lets posted layout and paint events run before the grab.
  QCoreApplication::processEvents();
  QImage image = WithTitleBar(widget->grab().toImage(), widget->windowTitle());
  widget->hide();
  const bool saved = !image.isNull() && image.save(QString::fromUtf8(pngPath), "PNG");
  // Pictures are made in batches by tools that exit right after: no worker
  // of the image conversions is left running.
  if (OwnApplication()) QThreadPool::globalInstance()->waitForDone();
  return saved;
}

// Does nothing without an application or on another thread; unlike the window calls it does not
// create one.
void ProcessEvents() {
  if (QCoreApplication *app = QCoreApplication::instance();
      app && QThread::currentThread() == app->thread())
    QCoreApplication::processEvents();
}

// Makes a single pass through the event loop, so a caller that wants the full time has to call
// again with what remains.
void WaitEvents(int ms) {
  QCoreApplication *app = QCoreApplication::instance();
  if (app == nullptr || QThread::currentThread() != app->thread()) return;
  // The timer bounds the wait; any event (a click on Pause) ends it sooner.
  QTimer timer;
  // Without a running timer, WaitForMoreEvents could block for as long as no event arrives. A
  // negative ms counts as 0.
  timer.setSingleShot(true);
  timer.start(ms < 0 ? 0 : ms);
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
}

// Creates the application if there is none yet, so the clipboard works before a window was ever
// shown.
QClipboard *Clipboard() {
  return EnsureApplication() ? QGuiApplication::clipboard() : nullptr;
}

bool SetClipboardText(const char *text) {
  QClipboard *c = Clipboard();
  if (c == nullptr) return false;
  c->setText(QString::fromUtf8(text ? text : ""));
  return true;
}

// False leaves out untouched; with a null out the call only tells whether there is text.
bool ClipboardText(std::string *out) {
  QClipboard *c = Clipboard();
  if (c == nullptr) return false;
  const QMimeData *data = c->mimeData();
  if (data == nullptr || !data->hasText()) return false;
  if (out) *out = c->text().toStdString();
  return true;
}

bool SetClipboardImage(const Picture *picture) {
  QClipboard *c = Clipboard();
  // The buffer must hold exactly three bytes per pixel, 15000 for 100 by 50, since QImage reads it
  // without knowing its length.
  if (c == nullptr || picture == nullptr || picture->Empty() ||
      picture->rgb.size() != static_cast<std::size_t>(picture->width) * picture->height * 3)
    return false;
  // The row length is given because the rows are packed, while QImage would otherwise expect them
  // aligned to four bytes.
  QImage image(picture->rgb.data(), picture->width, picture->height, picture->width * 3,
               QImage::Format_RGB888);
  // The QImage above only wraps the caller's buffer; the clipboard needs pixels that outlive this
  // call.
  c->setImage(image.copy());
  return true;
}

bool ClipboardImage(Picture *out) {
  QClipboard *c = Clipboard();
  if (c == nullptr) return false;
  QImage image = c->image();
  if (image.isNull()) return false;
  image = image.convertToFormat(QImage::Format_RGB888);
  if (out) {
    out->width = image.width();
    out->height = image.height();
    out->rgb.resize(static_cast<std::size_t>(image.width()) * image.height() * 3);
    // Copied row by row because QImage pads its rows to four bytes: a row 5 pixels wide takes 16
    // bytes there but 15 in out.
    for (int y = 0; y < image.height(); ++y)
      std::memcpy(out->rgb.data() + static_cast<std::size_t>(y) * image.width() * 3,
                  image.constScanLine(y), static_cast<std::size_t>(image.width()) * 3);
  }
  return true;
}

void ListWindows(std::vector<std::string> *names) {
  if (names) *names = WindowNames();
}

// Filled once when the module is loaded; the driver gets a pointer to it, so it is valid only
// while the module stays loaded.
const UiModuleEntry kEntry = [] {
  UiModuleEntry e;
  e.message = Message;
  e.question = Question;
  e.input = Input;
  e.chooseFile = ChooseFile;
  e.exec = Exec;
  e.show = Show;
  e.refresh = Refresh;
  e.close = Close;
  e.isOpen = IsOpen;
  e.render = Render;
  e.listWindows = ListWindows;
  e.processEvents = ProcessEvents;
  e.waitEvents = WaitEvents;
  e.setClipboardText = SetClipboardText;
  e.clipboardText = ClipboardText;
  e.setClipboardImage = SetClipboardImage;
  e.clipboardImage = ClipboardImage;
  return e;
}();

}  // namespace

// Windows call this from their own close handling, where deleting them at once would destroy an
// object still in use; the zero timer waits for the event loop. The parameter type matters:
// converting to Window* gives the address Show used as key, even for a class with several bases. A
// window no longer in Shown is simply not found.
void DisposeLater(Window *window) {
  QTimer::singleShot(0, QCoreApplication::instance(), [window] { Shown().erase(window); });
}

}  // namespace kv::ui::qt

// C linkage keeps the name unmangled for lookup by name. With a different ABI number the caller
// gets null, not a table whose layout it would misread.
extern "C" __attribute__((visibility("default"))) const kv::ui::UiModuleEntry *kv_ui_module_entry(
    int driverAbi) {
  return driverAbi == kv::ui::kUiModuleAbi ? &kv::ui::qt::kEntry : nullptr;
}
