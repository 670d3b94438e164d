#!/usr/bin/env python3
"""Real setups for the update client's tests, each made by its format's own tool, in a folder.

  make_setups.py OUT

writes into OUT (which it creates):
  setup.deb      a Debian package (dpkg-deb, its members compressed with xz)
  setup.elf      an ELF program (a copy of the system's "true")
  setup.zip      a zip archive (zip)
  setup.gz       a gzip archive (gzip)
  setup.xz       an xz archive (xz)
  setup.bz2      a bzip2 archive (bzip2)
  setup.zst      a zstd archive (zstd)
  setup.tar      a POSIX tar archive (tar --format=ustar)
  setup-gnu.tar  a GNU tar archive (tar --format=gnu)
  page.html.gz   a web page compressed with gzip, as a server's content coding sends it
  page.html.zst  the same page compressed with zstd

The archives hold one made-up program of 6,000 bytes. Exits with 1 when a tool is missing or fails.
"""
import os
import random
import shutil
import subprocess
import sys

# A log-in page with a session key on every line, so that compressed it is still some kilobytes long.
_KEYS = random.Random(131)
PAGE = (
    "<!DOCTYPE html><html><head><title>Giriş</title></head><body>\n"
    + "".join("<p>Oturum %03d: <code>%s</code></p>\n" % (i, _KEYS.randbytes(24).hex()) for i in range(80))
    + "</body></html>\n"
).encode()


def run(*command, **options):
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, **options)


def compressed(tool, source, target, *flags):
    with open(target, "wb") as out:
        subprocess.run([tool, *flags, "-c", source], check=True, stdout=out, stderr=subprocess.DEVNULL)


def main(out):
    # The tools run in a work folder of their own: a relative OUT is named from where the script started.
    out = os.path.abspath(out)
    os.makedirs(out, exist_ok=True)
    work = os.path.join(out, "work")
    shutil.rmtree(work, ignore_errors=True)
    program_dir = os.path.join(work, "NQvz27")
    os.makedirs(program_dir)
    program = os.path.join(program_dir, "setup.bin")
    with open(program, "wb") as f:
        f.write(random.Random(27).randbytes(6000))
    page = os.path.join(work, "page.html")
    with open(page, "wb") as f:
        f.write(PAGE)

    package = os.path.join(work, "package")
    os.makedirs(os.path.join(package, "DEBIAN"))
    os.makedirs(os.path.join(package, "usr", "lib", "navo-qvz"))
    shutil.copy(program, os.path.join(package, "usr", "lib", "navo-qvz", "setup.bin"))
    with open(os.path.join(package, "DEBIAN", "control"), "w") as f:
        f.write(
            "Package: navo-qvz\nVersion: 2.7\nArchitecture: all\nMaintainer: NAVO <navo@example.org>\n"
            "Description: ration formulation\n"
        )
    run("dpkg-deb", "--root-owner-group", "-Zxz", "--build", package, os.path.join(out, "setup.deb"))

    shutil.copy(shutil.which("true"), os.path.join(out, "setup.elf"))
    run("zip", "-q", "-X", os.path.join(out, "setup.zip"), "NQvz27/setup.bin", cwd=work)
    compressed("gzip", program, os.path.join(out, "setup.gz"), "-n")
    compressed("xz", program, os.path.join(out, "setup.xz"))
    compressed("bzip2", program, os.path.join(out, "setup.bz2"))
    compressed("zstd", program, os.path.join(out, "setup.zst"), "-q")
    for form, name in (("ustar", "setup.tar"), ("gnu", "setup-gnu.tar")):
        run("tar", "--format=" + form, "-cf", os.path.join(out, name), "-C", work, "NQvz27/setup.bin")
    compressed("gzip", page, os.path.join(out, "page.html.gz"), "-n")
    compressed("zstd", page, os.path.join(out, "page.html.zst"), "-q")
    shutil.rmtree(work)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    try:
        main(sys.argv[1])
    except (OSError, subprocess.CalledProcessError, TypeError) as error:
        sys.exit("make_setups.py: " + str(error))
