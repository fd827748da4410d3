// fbenv: runs a command with the database engine's lock folder chosen the way the program chooses
// it, so that the build's own database steps (isql-fb) work for every account of the machine.
//
//   fbenv COMMAND [ARGUMENT...]
#include "data/EngineLockFolder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: fbenv COMMAND [ARGUMENT...]\n");
        return 2;
    }
    EngineLockFolder::Prepare();
    execvp(argv[1], argv + 1);
    std::fprintf(stderr, "fbenv: %s: %s\n", argv[1], std::strerror(errno));
    return 127;
}
