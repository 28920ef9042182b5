// Holds a file open with no sharing, as another program might hold installer.ini, and checks
// from a second process that the hold really keeps other readers out.
//
//   file_locker hold PATH   open PATH for reading with no sharing, answer "locked" (or
//                           "err CODE"), and keep it open until standard input ends
//   file_locker try PATH    open PATH for reading with every sharing flag, as a reader that
//                           wants to share would, and answer "opened" or "err CODE"
#include <windows.h>

#include <stdio.h>
#include <string.h>

static int Hold(const char* path)
{
    HANDLE file = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, NULL, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE) {
        printf("err %lu\n", (unsigned long)GetLastError());
        fflush(stdout);
        return 1;
    }
    printf("locked\n");
    fflush(stdout);
    // The test ends the hold by closing our standard input.
    char chunk[64];
    while (fgets(chunk, sizeof chunk, stdin) != NULL) {
    }
    CloseHandle(file);
    printf("released\n");
    fflush(stdout);
    return 0;
}

static int Try(const char* path)
{
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE |
                              FILE_SHARE_DELETE, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                              NULL);
    if (file == INVALID_HANDLE_VALUE) {
        printf("err %lu\n", (unsigned long)GetLastError());
        fflush(stdout);
        return 1;
    }
    CloseHandle(file);
    printf("opened\n");
    fflush(stdout);
    return 0;
}

int main(int argc, char** argv)
{
    if (argc == 3 && strcmp(argv[1], "hold") == 0) return Hold(argv[2]);
    if (argc == 3 && strcmp(argv[1], "try") == 0) return Try(argv[2]);
    fprintf(stderr, "usage: file_locker hold|try PATH\n");
    return 2;
}
