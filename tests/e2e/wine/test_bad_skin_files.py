"""Bad and odd skin bitmaps through the real Tesk-Skin.exe under Wine (see
common/skin_robustness.py): every kind refused with run-time error 481
naming the file and its reason, at start-up and at the first hover; the BMP
Suite as start-up bitmaps and as over images."""
import os

from wine_e2e import FIRST_WINDOW_TIMEOUT, HELPER, WineTestCase, copy_program, main
from common.skin_robustness import SkinRobustness  # noqa: E402 (wine_e2e sets the path)


class BadSkinFiles(SkinRobustness, WineTestCase):
    corpus = os.environ.get("TESK_CORPUS_DIR", "")
    decoder = HELPER
    window_timeout = FIRST_WINDOW_TIMEOUT

    def copy_program(self, into):
        return copy_program(into)

    def program_in(self, folder):
        return os.path.join(folder, "Tesk-Skin.exe")

    def started(self, folder):
        return self.start(self.program_in(folder))

    def reference_of(self, folder):
        return self.reference(folder=folder)

    def report_path(self, folder, name):
        # Wine's drive Z: is the Unix root.
        return "Z:" + os.path.join(folder, "skin", name).replace("/", "\\")


if __name__ == "__main__":
    main()
