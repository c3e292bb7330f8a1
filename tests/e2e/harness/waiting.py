"""Waiting on a condition with a deadline: the only way these tests wait."""
import time


class WaitTimeout(AssertionError):
    pass


def wait_until(condition, timeout=10.0, interval=0.02, what="condition"):
    """Calls condition() until it returns something truthy, and returns that.

    Raises WaitTimeout (an AssertionError, so a test fails rather than errs)
    naming `what` and the last value seen once `timeout` seconds have passed.
    """
    deadline = time.monotonic() + timeout
    last = None
    while True:
        last = condition()
        if last:
            return last
        if time.monotonic() >= deadline:
            raise WaitTimeout(f"timed out after {timeout:.1f} s waiting for {what} (last: {last!r})")
        time.sleep(interval)
