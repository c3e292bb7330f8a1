"""What the Linux and the Wine end-to-end suites share about the program
itself: its window's layout and rules, the headless reference picture and
how a real window is held against it, and the test case both suites build
on. The generic display and process machinery stays in harness/."""
