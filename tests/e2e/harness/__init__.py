"""Drives real GUI programs under a private virtual display, for end-to-end tests.

Standard library only. Everything a session starts (Xvfb, openbox or weston,
PulseAudio, parec, the program under test) is tracked by PID and stopped at the
end; the developer's display and sound server are never used.
"""
from .processes import ProcessGroup
from .waiting import WaitTimeout, wait_until
from .display import VirtualDisplay
from .audio import NullSinkAudio, Recording, audible_span, wav_samples
from .x11 import WindowInfo, X11
from .image import RgbImage
from .session import Session
from .wayland import Weston

__all__ = [
    "ProcessGroup", "WaitTimeout", "wait_until", "VirtualDisplay", "NullSinkAudio", "Recording", "audible_span", "wav_samples",
    "WindowInfo", "X11", "RgbImage", "Session", "Weston",
]
