"""A small hostile program file for the tools that read a launcher.exe they are given: a 32-bit
PE image whose only section holds a resource directory of `count` resources, all of them named
by one text of `units` UTF-16 units (the names are stored once and pointed at by every entry, as
the format allows), so that a reader which copies each name into each resource it finds takes
count x units x 2 bytes of memory for a file of units x 2 bytes."""

import struct

FILE_ALIGNMENT = 0x200
SECTION_ALIGNMENT = 0x1000
RSRC_RVA = 0x1000


def _directory(entries):
    """A resource directory table: its header and (name or id field, target) entries."""
    named = sum(1 for name, _ in entries if name & 0x80000000)
    out = struct.pack("<IIHHHH", 0, 0, 0, 0, named, len(entries) - named)
    return out + b"".join(struct.pack("<II", name, target) for name, target in entries)


def resources_with_long_names(count, units):
    """The .rsrc section's bytes: type 10 (RCDATA) -> `count` names, one text -> language 1041
    -> 4 bytes of data, every name's language table the same one."""
    type_table = 0
    name_table = type_table + 16 + 8
    language_table = name_table + 16 + 8 * count
    data_entry = language_table + 16 + 8
    name_text = data_entry + 16
    data = name_text + 2 + 2 * units
    data += -data % 4
    section = _directory([(10, 0x80000000 | name_table)])
    section += _directory([(0x80000000 | name_text, 0x80000000 | language_table)] * count)
    section += _directory([(1041, data_entry)])
    section += struct.pack("<IIII", RSRC_RVA + data, 4, 0, 0)
    section += struct.pack("<H", units) + "A".encode("utf-16-le") * units
    section += bytes(-len(section) % 4) + b"DATA"
    return section


def program(resources):
    """A 32-bit GUI program image with one section, .rsrc, holding `resources`."""
    raw_size = len(resources) + (-len(resources) % FILE_ALIGNMENT)
    virtual_size = len(resources) + (-len(resources) % SECTION_ALIGNMENT)
    dos = b"MZ" + bytes(0x3A) + struct.pack("<I", 0x40)
    coff = b"PE\0\0" + struct.pack("<HHIIIHH", 0x14C, 1, 0, 0, 0, 0xE0, 0x0102)
    optional = struct.pack("<HBBIIIIIIIIIHHHHHHIIIIHHIIIIII", 0x10B, 2, 30, 0, 0, 0, 0, 0, 0,
                           0x400000, SECTION_ALIGNMENT, FILE_ALIGNMENT, 4, 0, 0, 0, 4, 0, 0,
                           RSRC_RVA + virtual_size, FILE_ALIGNMENT, 0, 2, 0, 0x100000, 0x1000,
                           0x100000, 0x1000, 0, 16)
    directories = [(0, 0)] * 16
    directories[2] = (RSRC_RVA, len(resources))
    optional += b"".join(struct.pack("<II", *d) for d in directories)
    section = struct.pack("<8sIIIIIIHHI", b".rsrc", len(resources), RSRC_RVA, raw_size,
                          FILE_ALIGNMENT, 0, 0, 0, 0, 0x40000040)
    headers = dos + coff + optional + section
    headers += bytes(FILE_ALIGNMENT - len(headers))
    return headers + resources + bytes(raw_size - len(resources))


def long_names_program(count=4095, units=65535):
    return program(resources_with_long_names(count, units))
