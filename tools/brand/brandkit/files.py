"""Reading the files a brand names. A brand folder often comes from outside (a design agency), so
it may name only regular files inside its own folder, and no file is read past a limit: a brand
cannot make the tool read the build machine's own files into a launcher, hang on a pipe, or read
a device until memory runs out."""

import hashlib
import os
import stat

# The largest file a brand may name (pictures, fonts, voice clips, icon), and brand.toml.
MAX_FILE_BYTES = 64 * 1024 * 1024
MAX_DESCRIPTION_BYTES = 1024 * 1024


class FileProblem(Exception):
    """A file that may not or cannot be read: a message id of the catalogue and its values."""

    def __init__(self, message_id, **values):
        super().__init__(message_id)
        self.message_id = message_id
        self.values = values


def inside(path, folder):
    """True when `path`, with every link followed, lies inside `folder` (its real path)."""
    real, base = os.path.realpath(path), os.path.realpath(folder)
    return real == base or real.startswith(base.rstrip(os.sep) + os.sep)


def check(path, limit=MAX_FILE_BYTES):
    """Raises FileProblem unless `path` is a regular file of at most `limit` bytes, for a file
    that another library then opens by name (a font)."""
    read(path, limit, content=False)


def read(path, limit=MAX_FILE_BYTES, content=True):
    """The bytes of the regular file `path`, at most `limit` of them. Raises FileProblem.

    The file is opened without waiting (a pipe would block an ordinary open until a writer
    comes), then looked at through the open handle, so what is read is what was checked."""
    flags = os.O_RDONLY | getattr(os, "O_NONBLOCK", 0) | getattr(os, "O_NOCTTY", 0)
    try:
        fd = os.open(path, flags)
    except FileNotFoundError:
        raise FileProblem("file.not_found") from None
    except IsADirectoryError:
        raise FileProblem("file.not_regular", what_id="reason.folder") from None
    except OSError as e:
        raise FileProblem("file.os_error", reason=e.strerror or str(e)) from None
    try:
        mode = os.fstat(fd).st_mode
        if not stat.S_ISREG(mode):
            what = ("reason.folder" if stat.S_ISDIR(mode) else
                    "reason.pipe" if stat.S_ISFIFO(mode) or stat.S_ISSOCK(mode) else
                    "reason.device")
            raise FileProblem("file.not_regular", what_id=what)
        if os.fstat(fd).st_size > limit:
            raise FileProblem("file.too_large", size=os.fstat(fd).st_size, limit=limit)
        if not content:
            return None
        chunks, total = [], 0
        while True:
            chunk = os.read(fd, min(1 << 20, limit + 1 - total))
            if not chunk:
                break
            chunks.append(chunk)
            total += len(chunk)
            if total > limit:  # grew while being read
                raise FileProblem("file.too_large", size=total, limit=limit)
        return b"".join(chunks)
    except OSError as e:
        raise FileProblem("file.os_error", reason=e.strerror or str(e)) from None
    finally:
        os.close(fd)


def digest(folder, paths):
    """The brand's digest: the SHA-256 of a listing of the files it uses, one line each, sorted
    by name: the file's SHA-256 in hex, two spaces, its path from `folder` with "/" between
    folders (what `sha256sum` prints, run in the folder on those files)."""
    lines = []
    for path in sorted(set(paths), key=lambda p: os.path.relpath(p, folder).replace(os.sep, "/")):
        name = os.path.relpath(path, folder).replace(os.sep, "/")
        lines.append(f"{hashlib.sha256(read(path)).hexdigest()}  {name}\n")
    return hashlib.sha256("".join(lines).encode("utf-8")).hexdigest()
