"""How the system in the Wine prefix spells a path in code page 932: its short form (8.3 names),
which a launcher in an awkward folder works from, and the long path as the ANSI functions give
it, which is how Wine names a program started by either path."""

import subprocess

from helpers import DEFAULT_TIMEOUT, tool_path, win_path, wine_command


def _path_form(session, form, path):
    # A Windows name as it is; a Unix path by Wine's Z: drive.
    name = path if isinstance(path, str) else win_path(path)
    result = subprocess.run([*wine_command(tool_path("path_forms.exe")), form,
                             name.encode("utf-16-le").hex()], env=session.env,
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                            timeout=DEFAULT_TIMEOUT)
    answer = result.stdout.decode("ascii", "replace").split()
    if len(answer) != 3 or answer[0] != "ok":
        raise RuntimeError(f"no {form} form for {name!r}: {answer}")
    return bytes.fromhex(answer[1]), answer[2] == "1"


def short_form(session, path):
    """The short form of `path` (a Unix path, or a Windows name), as the launcher finds it; it must be whole in
    code page 932, or the launcher could not use it."""
    spelled, lossless = _path_form(session, "short", path)
    if not lossless:
        raise RuntimeError(f"the short form of {path} is not whole in code page 932")
    return spelled


def ansi_name(session, path):
    """The Unix path `path` as GetModuleFileNameA and the other ANSI functions spell it."""
    return _path_form(session, "ansi", path)[0]
