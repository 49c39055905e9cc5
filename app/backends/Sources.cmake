# The capture backends, built into the widgets' library; CaptureBackendLoader chooses among them.
set(GRABORA_CAPTURE_BACKEND_SOURCES
  backends/CaptureBackend.cpp
  backends/CaptureBackend.h
  backends/CaptureBackendLoader.cpp
  backends/CaptureBackendLoader.h
  backends/DesktopShortcutBinding.cpp
  backends/DesktopShortcutBinding.h
  backends/NullCaptureBackend.cpp
  backends/NullCaptureBackend.h
  backends/PortalRefusal.cpp
  backends/PortalRefusal.h
  backends/WaylandCaptureBackend.cpp
  backends/WaylandCaptureBackend.h
  backends/X11CaptureBackend.cpp
  backends/X11CaptureBackend.h
)
