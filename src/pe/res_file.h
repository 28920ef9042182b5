// A compiled resource file (.res, as windres -O res writes it) read as a list of entries.
#pragma once
#include <stddef.h>
#include <stdint.h>

enum { RES_NAME_WIDTH = 64, RES_MAX_ENTRIES = 256 };

// A resource type or name: a number, or a text (kept when it is plain ASCII, as WAVE and
// VOICE01 are; any other text is marked and never matched).
struct ResId {
    bool isNumber;
    uint16_t number;
    bool ascii;
    char text[RES_NAME_WIDTH];
};

struct ResEntry {
    ResId type;
    ResId name;
    uint16_t language;
    const uint8_t* data;  // inside the file image given to ParseResFile
    uint32_t size;
};

// What is wrong with a file that is not a well-formed .res file.
enum ResProblem {
    RES_FINE = 0,
    RES_BAD_START,       // it does not begin as a 32-bit resource file
    RES_ENDS_IN_HEADER,  // it ends inside an entry's header
    RES_HEADER_CUT,      // an entry's header is cut short
    RES_ID_CUT,          // an entry's type or name is cut short
    RES_DATA_CUT,        // an entry's data runs past the end of the file
    RES_TOO_MANY         // it holds more entries than a launcher has
};

// Splits a .res image into its entries (the empty entry that opens every 32-bit .res file is
// left out). Returns the number of entries, or -1 with `*problem` set when the image is not a
// well-formed .res file.
int ParseResFile(const uint8_t* image, size_t size, ResEntry* entries, int maxEntries,
                 ResProblem* problem);

bool ResIdIs(const ResId& id, uint16_t number);
bool ResIdIs(const ResId& id, const char* text);

// The entry of that type and name in language `language`, or NULL.
const ResEntry* FindResEntry(const ResEntry* entries, int count, const ResId& type, const ResId& name,
                             uint16_t language);
ResId ResNumber(uint16_t number);
ResId ResText(const char* text);
