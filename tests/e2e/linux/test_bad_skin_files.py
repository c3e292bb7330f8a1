"""Bad and odd skin bitmaps through the real tesk-skin (see
common/skin_robustness.py): every kind refused with run-time error 481
naming the file and its reason, at start-up and at the first hover; the BMP
Suite as start-up bitmaps and as over images."""
import os

import tesk_e2e as t
from common.skin_robustness import SkinRobustness


class BadSkinFiles(SkinRobustness, t.TeskTestCase):
    corpus = os.environ.get("TESK_CORPUS_DIR", "")
    decoder = t.HELPER
    window_timeout = 10.0

    def copy_program(self, into):
        return t.copy_program(into)

    def program_in(self, folder):
        return os.path.join(folder, "tesk-skin")

    def started(self, folder):
        app, window, _ = self.start(self.program_in(folder))
        return app, window

    def reference_of(self, folder):
        return t.reference(self.session, folder)

    def report_path(self, folder, name):
        return os.path.join(folder, "skin", name)


if __name__ == "__main__":
    t.main()
