#!/usr/bin/env python3
"""Authenticode-signs Windows executables in place with osslsigncode.

Usage: sign.py FILE...

Signs only when the environment names a certificate and its key:
  TESK_SIGN_CERT               the certificate (with its chain), PEM or DER
  TESK_SIGN_KEY                its private key, PEM or DER
  TESK_SIGN_KEY_PASSWORD_FILE  a file holding the key's password, if it has
                               one (read by osslsigncode itself: a password
                               never goes on a command line)
  TESK_SIGN_TIMESTAMP_URL      an RFC 3161 time-stamping server, if wanted
  SOURCE_DATE_EPOCH            the signing time, for reproducible signatures
Without them the files stay unsigned and it says so (exit 0); with only one
of the first two it fails.
"""
import os
import shutil
import subprocess
import sys
import tempfile


def signing_command(path, out):
    cert, key = os.environ.get("TESK_SIGN_CERT", ""), os.environ.get("TESK_SIGN_KEY", "")
    command = ["osslsigncode", "sign", "-certs", cert, "-key", key, "-h", "sha256",
               "-n", "Tesk Skin"]
    password = os.environ.get("TESK_SIGN_KEY_PASSWORD_FILE", "")
    if password:
        command += ["-readpass", password]
    if os.environ.get("TESK_SIGN_TIMESTAMP_URL"):
        command += ["-ts", os.environ["TESK_SIGN_TIMESTAMP_URL"]]
    if os.environ.get("SOURCE_DATE_EPOCH"):
        command += ["-time", os.environ["SOURCE_DATE_EPOCH"]]
    return command + ["-in", path, "-out", out]


def main(files):
    cert, key = os.environ.get("TESK_SIGN_CERT", ""), os.environ.get("TESK_SIGN_KEY", "")
    if not cert and not key:
        print("sign.py: TESK_SIGN_CERT and TESK_SIGN_KEY are not set: %s left unsigned"
              % ", ".join(os.path.basename(f) for f in files))
        return 0
    if not cert or not key:
        print("sign.py: TESK_SIGN_CERT and TESK_SIGN_KEY go together: set both or neither",
              file=sys.stderr)
        return 1
    for name in (cert, key):
        if not os.path.isfile(name):
            print("sign.py: no such file: %s" % name, file=sys.stderr)
            return 1
    for path in files:
        with tempfile.TemporaryDirectory() as work:
            out = os.path.join(work, "signed.exe")
            run = subprocess.run(signing_command(path, out), capture_output=True, text=True)
            if run.returncode != 0 or not os.path.isfile(out):
                print("sign.py: signing %s failed:\n%s%s" % (path, run.stdout, run.stderr),
                      file=sys.stderr)
                return 1
            shutil.copyfile(out, path)
        print("sign.py: signed %s" % os.path.basename(path))
    return 0


if __name__ == "__main__":
    if len(sys.argv) < 2:
        print(__doc__)
        sys.exit(2)
    sys.exit(main(sys.argv[1:]))
