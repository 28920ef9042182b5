// The checker's system services on Linux: POSIX files and glibc's iconv tables for code page 932.
#include "checker/host.h"

#include <dirent.h>
#include <iconv.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "checker/encoding.h"

const char HOST_SEPARATOR = '/';

bool HostReadFile(const char* path, std::string* data)
{
    struct stat st;
    if (stat(path, &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    FILE* file = fopen(path, "rb");
    if (!file)
        return false;
    data->clear();
    char chunk[65536];
    size_t n;
    while ((n = fread(chunk, 1, sizeof(chunk), file)) > 0)
        data->append(chunk, n);
    bool ok = !ferror(file);
    fclose(file);
    return ok;
}

bool HostIsDirectory(const char* path)
{
    struct stat st;
    return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

static bool SameNameIgnoringCase(const char* a, const char* b)
{
    // Names are UTF-8 here; folding ASCII letters only never touches a multi-byte sequence.
    return strcasecmp(a, b) == 0;
}

bool HostFindEntry(const char* dir, const char* name, std::string* path)
{
    std::string wanted = Cp932ToUtf8(name);
    DIR* d = opendir(dir);
    if (!d)
        return false;
    bool found = false;
    while (struct dirent* entry = readdir(d)) {
        if (SameNameIgnoringCase(entry->d_name, wanted.c_str())) {
            *path = std::string(dir) + "/" + entry->d_name;
            found = true;
            break;
        }
    }
    closedir(d);
    return found;
}

std::string HostFullPath(const char* path)
{
    char* full = realpath(path, 0);
    if (!full)
        return path;
    std::string result = full;
    free(full);
    return result;
}

// One conversion of a single character. The descriptors are opened once and kept: a file of
// some megabytes is converted character by character.
static bool Convert(iconv_t* cd, const char* from, const char* to, const char* in, size_t inSize,
                    char* out, size_t* outSize)
{
    if (*cd == reinterpret_cast<iconv_t>(-1)) {
        *cd = iconv_open(to, from);
        if (*cd == reinterpret_cast<iconv_t>(-1))
            return false;
    }
    iconv(*cd, 0, 0, 0, 0);
    char* inPtr = const_cast<char*>(in);
    size_t inLeft = inSize;
    char* outPtr = out;
    size_t outLeft = *outSize;
    size_t result = iconv(*cd, &inPtr, &inLeft, &outPtr, &outLeft);
    if (result == static_cast<size_t>(-1) || inLeft != 0)
        return false;
    *outSize = static_cast<size_t>(outPtr - out);
    return true;
}

static iconv_t g_toUnicode = reinterpret_cast<iconv_t>(-1);
static iconv_t g_toCp932 = reinterpret_cast<iconv_t>(-1);

bool HostCp932ToUnicode(const unsigned char* bytes, size_t length, unsigned* codePoint)
{
    unsigned char out[8];
    size_t outSize = sizeof(out);
    if (!Convert(&g_toUnicode, "CP932", "UTF-32LE", reinterpret_cast<const char*>(bytes), length,
                 reinterpret_cast<char*>(out), &outSize) ||
        outSize != 4)
        return false;
    *codePoint = out[0] | (out[1] << 8) | (out[2] << 16) | (static_cast<unsigned>(out[3]) << 24);
    return true;
}

bool HostUnicodeToCp932(unsigned codePoint, char* out, size_t* length)
{
    unsigned char in[4] = {static_cast<unsigned char>(codePoint & 0xFF),
                           static_cast<unsigned char>((codePoint >> 8) & 0xFF),
                           static_cast<unsigned char>((codePoint >> 16) & 0xFF),
                           static_cast<unsigned char>((codePoint >> 24) & 0xFF)};
    char buffer[8];
    size_t outSize = sizeof(buffer);
    if (!Convert(&g_toCp932, "UTF-32LE", "CP932", reinterpret_cast<const char*>(in), 4, buffer, &outSize) ||
        outSize == 0 || outSize > 2)
        return false;
    memcpy(out, buffer, outSize);
    *length = outSize;
    return true;
}

std::string HostPathToUtf8(const std::string& path)
{
    return path;
}

bool HostLocalPath(const std::string& utf8, std::string* local)
{
    *local = utf8;
    return true;
}

Language HostUserLanguage()
{
    return LanguageOfLocale(getenv("LC_ALL"), getenv("LC_MESSAGES"), getenv("LANG"));
}

OutputEncoding HostDefaultEncoding() { return OUTPUT_UTF8; }

void HostWrite(int stream, const std::string& utf8, OutputEncoding encoding)
{
    FILE* file = stream == 2 ? stderr : stdout;
    std::string bytes = utf8;
    if (encoding == OUTPUT_CP932 && !isatty(fileno(file))) {
        std::vector<unsigned> unmapped;
        if (!Utf8ToCp932Listing(utf8, &bytes, &unmapped))
            bytes = utf8;
    }
    fwrite(bytes.data(), 1, bytes.size(), file);
    fflush(file);
}
