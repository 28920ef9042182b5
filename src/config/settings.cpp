// What the launcher keeps of installer.ini's window values.
#include "config/settings.h"

int ClientSizeOrDefault(unsigned configured, int def)
{
    int value = (int)configured;
    return value > 0 ? value : def;
}
