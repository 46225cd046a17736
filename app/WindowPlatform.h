// The backends of a run in a window that differ by platform: the desktop's, a phone's when the
// game is built for Android (app/android/), or the page's in the browser build (app/web/).
// app/Backends.cpp puts them into the bundle; headless runs use the headless bundle.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace rd {
class Device;
class Http;
class NativePlugin;
class PreferenceStore;
class SdlWindow;
struct WindowOptions;
}  // namespace rd

namespace app {

// First of all: where levels, texts and the font come from, and where the log goes.
void preparePlatform();
// The data folder when --data-dir gives none.
std::filesystem::path defaultDataDir();
// What the platform asks of the window (a phone: OpenGL ES, full screen).
void adjustWindowOptions(rd::WindowOptions& options);
// `keepWindowed`: --size asked for a window of that size (no full screen on the desktop).
std::unique_ptr<rd::Device> openWindowDevice(rd::SdlWindow& window, bool keepWindowed);
std::unique_ptr<rd::NativePlugin> openWindowPlugin(const std::filesystem::path& dataDir);
std::unique_ptr<rd::Http> openHttp();
// The preference file of a run in a window (the page also saves it to the browser's storage
// after every flush).
std::unique_ptr<rd::PreferenceStore> openWindowStore(const std::filesystem::path& file);

}  // namespace app
