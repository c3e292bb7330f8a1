"""Start, maximize, close, many times over: how often the program ends with
a status other than 0. Not part of the suite (a fault that shows once in
some hundreds of runs needs many runs, and a loaded machine, to be seen);
run it by hand against a built program folder:

    python3 tests/e2e/linux/end_status_loop.py dist/linux/tesk-skin --runs 1000 --workers 8

Each worker has its own display, window manager and sound server. Prints
the exit statuses counted and the end of stderr of every run that did not
end with 0; the exit status is 1 when any did not.
"""
import argparse
import collections
import os
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from harness import Session  # noqa: E402
from common.tesk_window_model import BUTTON_TOP, CAPTION  # noqa: E402

# The centres of the maximize and close buttons, from the window's right end.
MAXIMIZE_FROM_RIGHT, CLOSE_FROM_RIGHT = 31, 12


def one_run(session, program):
    app = session.launch([program])
    try:
        window = session.x.wait_window(app.pid, "^" + CAPTION.replace(".", r"\.") + "$", 20)
        info = session.x.info(window)
        session.x.click(info.x + info.width - MAXIMIZE_FROM_RIGHT, info.y + BUTTON_TOP + 8)
        time.sleep(0.3)  # the maximize sound plays; the window grows
        info = session.x.info(window)
        session.x.click(info.x + info.width - CLOSE_FROM_RIGHT, info.y + BUTTON_TOP + 8)
        return app.wait_exit(15), app
    except Exception as error:  # a run that hangs or loses its window counts too
        app.stop()
        return f"{type(error).__name__}", app


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("program")
    parser.add_argument("--runs", type=int, default=200)
    parser.add_argument("--workers", type=int, default=4)
    args = parser.parse_args()
    program = os.path.abspath(args.program)
    counts, failures = collections.Counter(), []
    lock = threading.Lock()
    left = [args.runs]

    def worker():
        with Session(audio=True) as session:
            while True:
                with lock:
                    if left[0] <= 0:
                        return
                    left[0] -= 1
                status, app = one_run(session, program)
                with lock:
                    counts[status] += 1
                    if status != 0:
                        failures.append((status, app.stderr()[-400:]))

    threads = [threading.Thread(target=worker) for _ in range(args.workers)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    print("exit statuses:", dict(counts))
    for status, tail in failures:
        print(f"--- status {status}:\n{tail}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
