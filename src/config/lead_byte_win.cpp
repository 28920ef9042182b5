// The system's own lead-byte test, so path scanning follows the ANSI code page in force.
#include <windows.h>
#include "config/text.h"

bool IsAnsiLeadByte(unsigned char c)
{
    return IsDBCSLeadByte(c) != 0;
}
