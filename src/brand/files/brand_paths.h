// The name of a brand's file as brand.toml gives it, read the same way on every system: "/" and
// "\" both separate folders, "." and "folder/.." are taken away by name, and a name that one
// system would read otherwise than the other (a trailing dot or space, which Windows drops; a
// device name such as NUL, which Windows opens as the device; a character Windows keeps for
// itself, such as ':', which names a stream) is refused on both, so that a brand gives the same
// files, and the same digest, wherever it is converted.
#pragma once
#include <string>

enum NameProblem {
    NAME_FINE = 0,
    NAME_EMPTY,          // no name at all, or only separators
    NAME_OUTSIDE,        // absolute (/x, C:\x, \\server\x), or led out of the folder by ".."
    NAME_CONTROL,        // a control character (U+0000 to U+001F, U+007F)
    NAME_RESERVED_CHAR,  // one of < > : " | ? *
    NAME_TRAILING,       // a part that ends in a dot or a space
    NAME_DEVICE          // a part Windows takes for a device: CON, PRN, AUX, NUL, COM1-9, LPT1-9
};

// The name in the form every system reads alike: its parts joined with "/" ("art/logo.png").
// NAME_FINE with `*normal` set, or the problem, with `*part` the part of the name at fault (for
// NAME_CONTROL, the character as U+XXXX).
NameProblem NormalBrandName(const std::string& name, std::string* normal, std::string* part);
