// Distribution folders for the checker's tests, laid out in a fresh temporary folder.
#pragma once
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "console/cp932.h"

// installer.ini text written in UTF-8 in the tests, as the launcher's users save it: code page
// 932 with CR LF line ends.
inline std::string IniCp932(const std::string& utf8)
{
    std::string crlf;
    for (char c : utf8) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    std::string bytes;
    if (!Utf8ToCp932(crlf, &bytes))
        abort();
    return bytes;
}

inline std::string MakeTempFolder(const char* name)
{
    std::string pattern = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/" + name +
                          "_XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr)
        abort();
    return buffer.data();
}

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    FILE* file = fopen(path.c_str(), "wb");
    if (file == nullptr)
        abort();
    fwrite(bytes.data(), 1, bytes.size(), file);
    fclose(file);
}

// Creates `relative` (with '/' separators) under `root`: a folder when it ends in '/', else an
// empty file; missing folders on the way are made.
inline void MakeEntry(const std::string& root, const std::string& relative)
{
    std::string path = root;
    size_t start = 0;
    while (true) {
        size_t slash = relative.find('/', start);
        if (slash == std::string::npos)
            break;
        path = root + "/" + relative.substr(0, slash);
        mkdir(path.c_str(), 0755);
        start = slash + 1;
    }
    if (start < relative.size())
        WriteBytes(root + "/" + relative, "MZ");
}

inline void RemoveTree(const std::string& path)
{
    std::string command = "rm -rf '" + path + "'";
    if (system(command.c_str()) != 0)
        abort();
}
