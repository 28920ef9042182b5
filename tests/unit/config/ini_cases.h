// Small initialization files and what reading one key from each must give. The same table runs
// natively through the portable reader (unit tests) and, under Wine, through the system's
// GetPrivateProfileIntA / GetPrivateProfileStringA (tests/e2e/win/ini_api_check.cpp).
// Plain C++ only: no test framework and no windows.h here.
#pragma once
#include <stddef.h>

// One read: the file is built from head, fill and tail, then one key of one section is read as an
// integer or as text, with its default and buffer width. The result expected from the portable
// reader is given, and, where the system's reader differs, its result too.
struct IniCase {
    const char* name;
    // The file: head, then fillCount copies of fill, then tail. A null head means no file at all.
    const char* head;
    // The size is kept apart from the text because UTF-16 heads hold NUL bytes, where strlen would
    // stop early.
    size_t headSize;
    // Written fillCount times between head and tail, so the 1 MB lines need no 1 MB literal.
    char fill;
    size_t fillCount;
    const char* tail;
    size_t tailSize;
    // The cases read section and key names without regard to letter case.
    const char* section;
    const char* key;
    // Picks the fields that apply: defInt and expectInt for an integer read; defString, width and
    // expectString for a text read. The macros leave the others 0 or null.
    bool isInt;
    // Given back when the key is not found, as 500 for WIDTH in most cases.
    int defInt;
    const char* defString;  // may be null: no default
    size_t width;           // string buffer width, counting the NUL
    // Compared as unsigned, so -5 is 4294967291 (2^32 - 5), and 99999999999 wraps to 1215752191,
    // its remainder after division by 2^32.
    unsigned expectInt;
    // Exactly what the buffer holds before its NUL. With width 100 this is at most 99 bytes.
    const char* expectString;
    // Null when the system's reader under Wine gives the expected result too; otherwise how it
    // differs, and what it gives instead: wineInt for an integer case, wineString for a text.
    // The guide to writing installer.ini tells authors about these differences.
    const char* wineDiffers;
    // Read only when wineDiffers is set and isInt is true.
    unsigned wineInt;
    // Read only when wineDiffers is set for a text case. It may end in INI_UNTOUCHED where the
    // system's reader leaves a byte unwritten.
    const char* wineString;
};

// sizeof - 1 drops only the literal's closing NUL and keeps inner ones. INI_FILE("") gives a file
// that exists with no bytes, unlike INI_NO_FILE.
#define INI_FILE(text) text, sizeof(text) - 1, '\0', 0, "", 0
// Builds head, fill repeated count times, then tail; the sizes again come from sizeof so that
// inner NULs count.
#define INI_LONG(head, fill, count, tail) head, sizeof(head) - 1, fill, count, tail, sizeof(tail) - 1
// A null head means no file is made, so each read must give its default.
#define INI_NO_FILE nullptr, 0, '\0', 0, "", 0
// An integer read: no default string, width 0 and no expected string, in the order of the struct's
// fields.
#define INI_INT(section, key, def, expected) section, key, true, def, nullptr, 0, expected, nullptr
// A text read: defInt and expectInt stay 0.
#define INI_STR(section, key, def, width, expected) section, key, false, 0, def, width, 0u, expected
// Both readers agree: no difference, wineInt 0 and no wineString.
#define INI_SAME nullptr, 0u, nullptr
#define INI_WINE_INT(why, value) why, value, nullptr
#define INI_WINE_STR(why, text) why, 0u, text
// A byte the system's reader leaves as the buffer held it: the checking program under Wine fills
// its buffers with this before each read.
#define INI_UNTOUCHED "\xCC"

// Building blocks for long values. TITLE of 150 bytes with width 100 expects nine INI_TEN and
// "012345678", 99 bytes, leaving one byte for the NUL.
#define INI_TEN "0123456789"
// One hundred bytes. INSTALL of 300 bytes at width 256 expects 255 bytes: two INI_HUNDRED, five
// INI_TEN and "01234".
#define INI_HUNDRED INI_TEN INI_TEN INI_TEN INI_TEN INI_TEN INI_TEN INI_TEN INI_TEN INI_TEN INI_TEN
// Nine of these plus nine more x give the 99 bytes expected from the 1 MB value at width 100.
#define INI_X10 "xxxxxxxxxx"
// Ten bytes of double-byte characters (five times katakana A in code page 932).
#define INI_KANA10 "\x83\x41\x83\x41\x83\x41\x83\x41\x83\x41"
// The default caption, and a folder name whose second byte is 0x5C, in code page 932.
#define INI_AUTO_INSTALL "\x8e\xa9\x93\xae\x83\x43\x83\x93\x83\x58\x83\x67\x81\x5b\x83\x8b"
// The double-byte case puts this after a blank, to show that a byte equal to a backslash inside a
// character passes unchanged.
#define INI_SOFUTO "\x83\x5c\x83\x74\x83\x67"

// The fill count for the long-line cases: such a line is far wider than any buffer. The reader
// must still cut the value and go on to the key on the next line.
static const size_t INI_MEGABYTE = 1024 * 1024;

// Each row gives the name, then the six file fields, the eight read fields and the three Wine
// fields, in the struct's order; each macro expands to exactly its share. In the double-byte cut,
// the portable reader keeps 99 bytes, ending in the first byte of a character.
static const IniCase INI_CASES[] = {
    // Section and key lines.
    {"plain key", INI_FILE("[WINDOW]\r\nWIDTH=640\r\n"), INI_INT("WINDOW", "WIDTH", 500, 640u), INI_SAME},
    {"names ignore letter case", INI_FILE("[link]\r\ninstall=/x\r\n"),
     INI_STR("LINK", "INSTALL", nullptr, 256, "/x"), INI_SAME},
    {"mixed-case names", INI_FILE("[wInDoW]\r\nHeIgHt=480\r\n"), INI_INT("WINDOW", "HEIGHT", 300, 480u), INI_SAME},
    {"blanks around name and value", INI_FILE("[WINDOW]\r\n \tTITLE \t= \t My  Setup \t\r\n"),
     INI_STR("WINDOW", "TITLE", "D", 100, "My  Setup"), INI_SAME},
    {"blanks around a section line", INI_FILE("  [WINDOW]  \r\nWIDTH=640\r\n"),
     INI_INT("WINDOW", "WIDTH", 500, 640u), INI_SAME},
    {"blanks inside the brackets", INI_FILE("[ WINDOW ]\r\nWIDTH=640\r\n"),
     INI_INT("WINDOW", "WIDTH", 500, 640u), INI_SAME},
    {"text after the closing bracket", INI_FILE("[WINDOW] ; size\r\nWIDTH=640\r\n"),
     INI_INT("WINDOW", "WIDTH", 500, 640u), INI_SAME},
    {"name is the whole name", INI_FILE("[WINDOW]\r\nWIDTHX=1\r\nWID=2\r\n[WINDOW2]\r\nWIDTH=3\r\n"),
     INI_INT("WINDOW", "WIDTH", 500, 500u), INI_SAME},
    {"equals sign inside the value", INI_FILE("[LINK]\r\nINSTALL = /a=b \r\n"),
     INI_STR("LINK", "INSTALL", nullptr, 256, "/a=b"), INI_SAME},
    {"empty value is not the default", INI_FILE("[WINDOW]\r\nTITLE=\r\n"),
     INI_STR("WINDOW", "TITLE", "D", 100, ""), INI_SAME},
    {"line without equals sign carries nothing", INI_FILE("[WINDOW]\r\nTITLE\r\n"),
     INI_STR("WINDOW", "TITLE", "D", 100, "D"), INI_SAME},
    {"key in another section", INI_FILE("[LINK]\r\nWIDTH=640\r\n[WINDOW]\r\nHEIGHT=480\r\n"),
     INI_INT("WINDOW", "WIDTH", 500, 500u), INI_SAME},
    {"key before any section", INI_FILE("TITLE=loose\r\n[WINDOW]\r\nWIDTH=640\r\n"),
     INI_STR("WINDOW", "TITLE", "D", 100, "D"), INI_SAME},
    {"section with no keys before another", INI_FILE("[WINDOW]\r\n[LINK]\r\nWIDTH=640\r\n"),
     INI_INT("WINDOW", "WIDTH", 500, 500u), INI_SAME},
    {"missing section", INI_FILE("[LINK]\r\nINSTALL=/x\r\n"), INI_INT("WINDOW", "WIDTH", 500, 500u), INI_SAME},
    {"first of two equal keys", INI_FILE("[LINK]\r\nINSTALL=/first\r\ninstall=/second\r\n"),
     INI_STR("LINK", "INSTALL", nullptr, 256, "/first"), INI_SAME},
    {"first of two equal sections", INI_FILE("[WINDOW]\r\nWIDTH=640\r\n[window]\r\nWIDTH=800\r\n"),
     INI_INT("WINDOW", "WIDTH", 500, 640u), INI_SAME},
    {"second occurrence of a section is not searched",
     INI_FILE("[WINDOW]\r\nWIDTH=640\r\n[LINK]\r\n[WINDOW]\r\nHEIGHT=480\r\n"),
     INI_INT("WINDOW", "HEIGHT", 300, 300u), INI_SAME},

    // Comments, empty lines, line ends.
    {"comment line", INI_FILE("[WINDOW]\r\n;TITLE=no\r\nTITLE=yes\r\n"),
     INI_STR("WINDOW", "TITLE", "D", 100, "yes"), INI_SAME},
    {"commented-out key", INI_FILE("[WINDOW]\r\n; WIDTH=640\r\n"), INI_INT("WINDOW", "WIDTH", 500, 500u), INI_SAME},
    {"empty lines", INI_FILE("\r\n\r\n[WINDOW]\r\n\r\n\r\nWIDTH=640\r\n\r\n"),
     INI_INT("WINDOW", "WIDTH", 500, 640u), INI_SAME},
    {"lone LF line ends", INI_FILE("[WINDOW]\nWIDTH=640\nHEIGHT=480\n"), INI_INT("WINDOW", "HEIGHT", 300, 480u), INI_SAME},
    {"mixed line ends keep no CR", INI_FILE("[WINDOW]\nWIDTH=640\r\nTITLE=abc\r\nHEIGHT=1\n"),
     INI_STR("WINDOW", "TITLE", "D", 100, "abc"), INI_SAME},
    {"lone CR line ends", INI_FILE("[WINDOW]\rWIDTH=640\rHEIGHT=480\r"), INI_INT("WINDOW", "HEIGHT", 300, 480u), INI_SAME},
    {"last line without line end", INI_FILE("[WINDOW]\r\nTITLE=abc"), INI_STR("WINDOW", "TITLE", "D", 100, "abc"), INI_SAME},

    // Quotation marks.
    {"double quotes and blanks", INI_FILE("[WINDOW]\r\nTITLE = \"  My Setup  \" \r\n"),
     INI_STR("WINDOW", "TITLE", "D", 100, "  My Setup  "), INI_SAME},
    {"single quotes", INI_FILE("[WINDOW]\r\nTITLE='abc'\r\n"), INI_STR("WINDOW", "TITLE", "D", 100, "abc"), INI_SAME},
    {"empty quoted value", INI_FILE("[WINDOW]\r\nTITLE=\"\"\r\n"), INI_STR("WINDOW", "TITLE", "D", 100, ""), INI_SAME},
    {"different marks are kept", INI_FILE("[WINDOW]\r\nTITLE=\"abc'\r\n"),
     INI_STR("WINDOW", "TITLE", "D", 100, "\"abc'"), INI_SAME},
    {"opening mark alone is kept", INI_FILE("[WINDOW]\r\nTITLE=\"abc\r\n"),
     INI_STR("WINDOW", "TITLE", "D", 100, "\"abc"), INI_SAME},
    {"a single mark is kept", INI_FILE("[WINDOW]\r\nTITLE=\"\r\n"), INI_STR("WINDOW", "TITLE", "D", 100, "\""), INI_SAME},
    {"inner marks are kept", INI_FILE("[WINDOW]\r\nTITLE=a\"b\"c\r\n"),
     INI_STR("WINDOW", "TITLE", "D", 100, "a\"b\"c"), INI_SAME},
    {"quoted value exactly filling the buffer", INI_FILE("[WINDOW]\r\nTITLE=\"abcd\"\r\n"),
     INI_STR("WINDOW", "TITLE", "D", 5, "abcd"),
     INI_WINE_STR("drops the last inner byte when the quoted text is exactly width - 1 bytes",
                  "abc")},
    {"quoted value cut", INI_FILE("[WINDOW]\r\nTITLE=\"abcd\"\r\n"), INI_STR("WINDOW", "TITLE", "D", 4, "abc"), INI_SAME},

    // Integer values.
    {"integer with trailing text", INI_FILE("[WINDOW]\r\nWIDTH=640px\r\n"), INI_INT("WINDOW", "WIDTH", 500, 640u), INI_SAME},
    {"integer not a number", INI_FILE("[WINDOW]\r\nWIDTH=abc\r\n"), INI_INT("WINDOW", "WIDTH", 500, 0u), INI_SAME},
    {"switch written as a word", INI_FILE("[SSS]\r\nLAUNCH=yes\r\n"), INI_INT("SSS", "LAUNCH", 0, 0u), INI_SAME},
    {"negative integer", INI_FILE("[WINDOW]\r\nWIDTH=-5\r\n"), INI_INT("WINDOW", "WIDTH", 500, 4294967291u), INI_SAME},
    {"minus one", INI_FILE("[SWITCH]\r\nMSGBOX=-1\r\n"), INI_INT("SWITCH", "MSGBOX", 0, 4294967295u), INI_SAME},
    {"minus sign alone", INI_FILE("[WINDOW]\r\nWIDTH=-\r\n"), INI_INT("WINDOW", "WIDTH", 500, 0u), INI_SAME},
    {"digits stop at a blank", INI_FILE("[WINDOW]\r\nWIDTH= 6 40 \r\n"), INI_INT("WINDOW", "WIDTH", 500, 6u), INI_SAME},
    {"leading zeros", INI_FILE("[WINDOW]\r\nWIDTH=0640\r\n"), INI_INT("WINDOW", "WIDTH", 500, 640u), INI_SAME},
    {"quoted integer", INI_FILE("[WINDOW]\r\nWIDTH=\"640\"\r\n"), INI_INT("WINDOW", "WIDTH", 500, 640u), INI_SAME},
    {"integer wider than 32 bits wraps", INI_FILE("[WINDOW]\r\nWIDTH=99999999999\r\n"),
     INI_INT("WINDOW", "WIDTH", 500, 1215752191u), INI_SAME},
    {"empty integer value", INI_FILE("[WINDOW]\r\nWIDTH=\r\n"), INI_INT("WINDOW", "WIDTH", 500, 0u),
     INI_WINE_INT("gives the default, not 0, for an empty value", 500u)},
    {"blank integer value", INI_FILE("[SSS]\r\nLAUNCH= \t \r\n"), INI_INT("SSS", "LAUNCH", 7, 0u),
     INI_WINE_INT("gives the default, not 0, for a value that is empty once trimmed", 7u)},
    {"plus sign", INI_FILE("[WINDOW]\r\nWIDTH=+640\r\n"), INI_INT("WINDOW", "WIDTH", 500, 0u),
     INI_WINE_INT("accepts a plus sign (+640 gives 640)", 640u)},
    {"hexadecimal prefix", INI_FILE("[WINDOW]\r\nWIDTH=0x10\r\n"), INI_INT("WINDOW", "WIDTH", 500, 0u),
     INI_WINE_INT("reads a 0x prefix as hexadecimal (0x10 gives 16)", 16u)},

    // Widths and cuts.
    {"TITLE of 150 bytes", INI_FILE("[WINDOW]\r\nTITLE=" INI_HUNDRED INI_TEN INI_TEN INI_TEN INI_TEN INI_TEN "\r\n"),
     INI_STR("WINDOW", "TITLE", INI_AUTO_INSTALL, 100,
             INI_TEN INI_TEN INI_TEN INI_TEN INI_TEN INI_TEN INI_TEN INI_TEN INI_TEN "012345678"),
     INI_SAME},
    {"INSTALL of 300 bytes", INI_FILE("[LINK]\r\nINSTALL=" INI_HUNDRED INI_HUNDRED INI_HUNDRED "\r\n"),
     INI_STR("LINK", "INSTALL", nullptr, 256, INI_HUNDRED INI_HUNDRED INI_TEN INI_TEN INI_TEN INI_TEN INI_TEN "01234"),
     INI_SAME},
    {"value exactly filling the buffer", INI_FILE("[WINDOW]\r\nTITLE=abcd\r\n"), INI_STR("WINDOW", "TITLE", "D", 5, "abcd"), INI_SAME},
    {"width of one", INI_FILE("[WINDOW]\r\nTITLE=abcd\r\n"), INI_STR("WINDOW", "TITLE", "D", 1, ""), INI_SAME},
    {"double-byte value passes unchanged", INI_FILE("[WINDOW]\r\nTITLE=" INI_AUTO_INSTALL " " INI_SOFUTO "\r\n"),
     INI_STR("WINDOW", "TITLE", "D", 100, INI_AUTO_INSTALL " " INI_SOFUTO), INI_SAME},
    {"double-byte TITLE cut inside a character",
     INI_FILE("[WINDOW]\r\nTITLE=" INI_KANA10 INI_KANA10 INI_KANA10 INI_KANA10 INI_KANA10 INI_KANA10 INI_KANA10
              INI_KANA10 INI_KANA10 INI_KANA10 INI_KANA10 INI_KANA10 INI_KANA10 INI_KANA10 INI_KANA10 "\r\n"),
     INI_STR("WINDOW", "TITLE", "D", 100,
             INI_KANA10 INI_KANA10 INI_KANA10 INI_KANA10 INI_KANA10 INI_KANA10 INI_KANA10 INI_KANA10 INI_KANA10
             "\x83\x41\x83\x41\x83\x41\x83\x41\x83"),
     INI_WINE_STR("converts whole characters only: writes 98 bytes, leaves the 99th as it was and puts the NUL after it",
                  INI_KANA10 INI_KANA10 INI_KANA10 INI_KANA10 INI_KANA10 INI_KANA10 INI_KANA10 INI_KANA10 INI_KANA10
                  "\x83\x41\x83\x41\x83\x41\x83\x41" INI_UNTOUCHED)},

    // Defaults.
    {"no file: integer default", INI_NO_FILE, INI_INT("WINDOW", "WIDTH", 500, 500u), INI_SAME},
    {"no file: caption default", INI_NO_FILE, INI_STR("WINDOW", "TITLE", INI_AUTO_INSTALL, 100, INI_AUTO_INSTALL), INI_SAME},
    {"no file: null default", INI_NO_FILE, INI_STR("LINK", "INSTALL", nullptr, 256, ""), INI_SAME},
    {"empty file", INI_FILE(""), INI_INT("WINDOW", "HEIGHT", 300, 300u), INI_SAME},
    {"missing key: default cut", INI_FILE("[WINDOW]\r\n"), INI_STR("WINDOW", "TITLE", "abcdef", 4, "abc"), INI_SAME},
    {"missing key: default copied as given", INI_FILE("[WINDOW]\r\n"),
     INI_STR("WINDOW", "TITLE", " \"abc\" ", 100, " \"abc\" "),
     INI_WINE_STR("trims the trailing blanks of a default and removes quotes enclosing it (gives ' \"abc\"' here)",
                  " \"abc\"")},

    // Byte-order marks.
    {"UTF-8 mark before the first section", INI_FILE("\xEF\xBB\xBF[WINDOW]\r\nWIDTH=640\r\n"),
     INI_INT("WINDOW", "WIDTH", 500, 640u), INI_SAME},
    {"UTF-8 mark: text passes as bytes", INI_FILE("\xEF\xBB\xBF[WINDOW]\r\nTITLE=\xe8\x87\xaa\xe5\x8b\x95\r\n"),
     INI_STR("WINDOW", "TITLE", "D", 100, "\xe8\x87\xaa\xe5\x8b\x95"),
     INI_WINE_STR("decodes a UTF-8 file and gives the text in code page 932 (\\x8e\\xa9\\x93\\xae)",
                  "\x8e\xa9\x93\xae")},
    {"UTF-16 LE file", INI_FILE("\xff\xfe[\000W\000I\000N\000D\000O\000W\000]\000\r\000\n\000T\000I\000T\000L\000E\000="
                                "\000S\000e\000t\000u\000p\000\r\000\n\000"),
     INI_STR("WINDOW", "TITLE", "D", 100, "Setup"), INI_SAME},
    {"UTF-16 LE file: non-ASCII becomes ?",
     INI_FILE("\xff\xfe[\000W\000I\000N\000D\000O\000W\000]\000\r\000\n\000T\000I\000T\000L\000E\000=\000A\000"
              "\xea\x81\xd5R=\xd8\000\xde" "B\000\r\000\n\000"),
     INI_STR("WINDOW", "TITLE", "D", 100, "A???B"),
     INI_WINE_STR("converts a UTF-16 file to code page 932: A, the bytes of the two kanji, ?? for the surrogate pair, B",
                  "A\x8e\xa9\x93\xae??B")},

    // Lines longer than any buffer.
    {"1 MB value cut", INI_LONG("[WINDOW]\r\nTITLE=", 'x', INI_MEGABYTE, "\r\nWIDTH=640\r\n"),
     INI_STR("WINDOW", "TITLE", "D", 100, INI_X10 INI_X10 INI_X10 INI_X10 INI_X10 INI_X10 INI_X10 INI_X10 INI_X10 "xxxxxxxxx"),
     INI_SAME},
    {"key after a 1 MB value", INI_LONG("[WINDOW]\r\nTITLE=", 'x', INI_MEGABYTE, "\r\nWIDTH=640\r\n"),
     INI_INT("WINDOW", "WIDTH", 500, 640u), INI_SAME},
    {"key after a 1 MB comment", INI_LONG("[WINDOW]\r\n;", 'x', INI_MEGABYTE, "\r\nWIDTH=640\r\n"),
     INI_INT("WINDOW", "WIDTH", 500, 640u), INI_SAME},
};

// Worked out from the array's size, so a row added to the table is counted without other changes.
static const size_t INI_CASE_COUNT = sizeof(INI_CASES) / sizeof(INI_CASES[0]);
