// Reading installer.ini where the system's initialization-file functions are not available:
// the whole file is read and handed to the portable reader.
#include "config/profile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "config/ini_reader.h"
#include "config/text.h"

// A configuration file is a few kilobytes; anything larger than this is taken as unreadable
// rather than read into memory.
static const size_t PROFILE_MAX_FILE_SIZE = 16u * 1024u * 1024u;

// The bytes of the regular file at `path`, allocated with malloc (size 0 gives a valid pointer).
// Null when the file is missing, not a regular file, too large or cannot be read whole.
static char* ReadWholeFile(const char* path, size_t* size)
{
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    char* data = 0;
    struct stat st;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0 &&
        static_cast<unsigned long long>(st.st_size) <= PROFILE_MAX_FILE_SIZE) {
        size_t want = static_cast<size_t>(st.st_size);
        data = static_cast<char*>(malloc(want ? want : 1));
        size_t got = 0;
        while (data && got < want) {
            ssize_t n = read(fd, data + got, want - got);
            if (n <= 0) {
                free(data);
                data = 0;
                break;
            }
            got += static_cast<size_t>(n);
        }
        *size = got;
    }
    close(fd);
    return data;
}

unsigned ProfileGetInt(const char* section, const char* key, int def, const char* path)
{
    size_t size = 0;
    char* data = ReadWholeFile(path, &size);
    if (!data)
        return static_cast<unsigned>(def);
    unsigned value = IniGetInt(data, size, section, key, def);
    free(data);
    return value;
}

void ProfileGetString(const char* section, const char* key, const char* def, char* buf,
                      size_t width, const char* path)
{
    size_t size = 0;
    char* data = ReadWholeFile(path, &size);
    if (!data) {
        CopyTextCut(buf, width, def ? def : "");
        return;
    }
    IniGetString(data, size, section, key, def, buf, width);
    free(data);
}
