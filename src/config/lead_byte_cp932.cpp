// Lead-byte test for builds without the Windows code page functions: code page 932.
#include "config/text.h"

bool IsAnsiLeadByte(unsigned char c) { return IsCp932LeadByte(c); }
