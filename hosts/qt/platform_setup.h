// Process-wide Qt settings the host relies on, split by when they must be made.
//
// Provides: the xcb platform preferred where an X server is reachable;
// pointer movements delivered unmerged; the end left to the program.
// Lacks: any setting of high-DPI scaling (Qt's defaults stand).
#pragma once

namespace qthost {

// Before the QApplication exists: prefer the xcb platform when an X server is
// reachable (Wayland lets no client place its own window, and the program
// places its window itself). An explicit QT_QPA_PLATFORM is left alone.
void PreparePlatform();

// After the QApplication exists: deliver every pointer movement (Qt merges
// them otherwise, and the program applies each one), and leave ending the
// program to the program rather than to the last window closing.
void ConfigureApplication();

}  // namespace qthost
