#pragma once
// The one QApplication every window of the module runs in.
namespace kv::ui::qt {

// True when widgets can be made on the calling thread: the host's own
// QApplication on its thread, or ours, created here on first use. False when
// the host runs a non-widget Qt application, when called from another thread,
// or when no display was named at all (Qt would abort).
bool EnsureApplication();

// Whether the QApplication is ours (we may then set its style and font).
bool OwnApplication();

// Fusion, the packaged DejaVu font and the style's own palette, so offscreen
// pictures look the same on every machine. Only on our own application.
void UseRenderLook();

}  // namespace kv::ui::qt
