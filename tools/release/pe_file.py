"""The few facts of a Windows program's header the release tool needs: which machine it is for,
and whether it carries a signature (the certificate table, data directory 4)."""

import struct

MACHINE_I386 = 0x14C
MACHINE_AMD64 = 0x8664
MACHINE_NAMES = {MACHINE_I386: "32-bit x86", MACHINE_AMD64: "64-bit x64"}

_SECURITY_DIRECTORY = 4


class PeHeader:
    def __init__(self, machine, certificate_table):
        self.machine = machine
        # (file offset, size) of the certificate table; (0, 0) when unsigned.
        self.certificate_table = certificate_table

    @property
    def signed(self):
        return self.certificate_table[1] != 0


def read_header(path):
    """The header facts of the PE file at `path`, or None when it is no PE file."""
    try:
        with open(path, "rb") as f:
            head = f.read(4096)
    except OSError:
        return None
    if len(head) < 0x40 or head[:2] != b"MZ":
        return None
    pe = struct.unpack_from("<I", head, 0x3C)[0]
    if pe + 24 + 2 > len(head) or head[pe:pe + 4] != b"PE\0\0":
        return None
    machine = struct.unpack_from("<H", head, pe + 4)[0]
    optional = pe + 24
    magic = struct.unpack_from("<H", head, optional)[0]
    if magic not in (0x10B, 0x20B):
        return None
    directories = optional + (112 if magic == 0x20B else 96)
    entry = directories + 8 * _SECURITY_DIRECTORY
    if entry + 8 > len(head):
        return None
    return PeHeader(machine, struct.unpack_from("<II", head, entry))
