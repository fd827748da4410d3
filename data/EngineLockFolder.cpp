#include "data/EngineLockFolder.h"

#include <firebird/Interface.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <pwd.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace EngineLockFolder {
namespace {

// Whether a ServerMode value of the engine's configuration means Super (an empty value is the
// engine's default, Super).
bool isSuperMode(const std::string &serverMode)
{
    return serverMode.empty() || strcasecmp(serverMode.c_str(), "Super") == 0
        || strcasecmp(serverMode.c_str(), "ThreadedDedicated") == 0;
}

// The engine's configured ServerMode, read in a child process: the client library fixes its lock
// folder the first time it reads its configuration, so this process must not read it before
// FIREBIRD_LOCK has its final value. False (keep the default) when it cannot be read.
bool configuredSuperMode()
{
    int channel[2];
    if (pipe(channel) != 0)
        return false;
    const pid_t child = fork();
    if (child < 0) {
        close(channel[0]);
        close(channel[1]);
        return false;
    }
    if (child == 0) {
        close(channel[0]);
        std::string mode = "?";   // no such key: not a mode that we know
        if (Firebird::IMaster *master = Firebird::fb_get_master_interface()) {
            if (Firebird::IFirebirdConf *conf = master->getConfigManager()->getFirebirdConf()) {
                const unsigned key = conf->getKey("ServerMode");
                const char *value = key == ~0u ? nullptr : conf->asString(key);
                if (value)
                    mode = value;
                conf->release();
            }
        }
        const char *p = mode.c_str();
        size_t left = mode.size();
        while (left > 0) {
            const ssize_t n = write(channel[1], p, left);
            if (n <= 0)
                _exit(1);
            p += n;
            left -= size_t(n);
        }
        _exit(0);   // no exit handlers: the engine's library was only read from
    }
    close(channel[1]);
    std::string mode;
    char buffer[256];
    for (;;) {
        const ssize_t n = read(channel[0], buffer, sizeof buffer);
        if (n > 0)
            mode.append(buffer, size_t(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    close(channel[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && isSuperMode(mode);
}

std::string userName()
{
    if (const passwd *pw = getpwuid(geteuid()); pw && pw->pw_name && *pw->pw_name)
        return pw->pw_name;
    return std::to_string(geteuid());
}

std::string reason(const std::string &path, int error) { return path + ": " + std::strerror(error); }

// A folder that only this user reaches: a real folder (not a link to one) that the user owns, mode
// 0700. Made when missing; an existing one of the user's loses any access of others.
bool privateFolder(const std::string &path, std::string &why)
{
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        why = reason(path, errno);
        return false;
    }
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) {
        why = reason(path, errno);
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        why = path + " is not a folder";
        return false;
    }
    if (st.st_uid != geteuid()) {
        why = path + " belongs to another user";
        return false;
    }
    if ((st.st_mode & 07777) != 0700 && chmod(path.c_str(), 0700) != 0) {
        why = reason(path, errno);
        return false;
    }
    return true;
}

// The runtime folder is used only where it is the user's own and nobody else may write in it.
bool ownRuntimeFolder(const char *dir)
{
    struct stat st;
    return dir && dir[0] == '/' && lstat(dir, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid()
        && (st.st_mode & 022) == 0;
}

}   // namespace

Choice OwnFolder(const char *runtimeDir, const char *tempDir, const std::string &userName)
{
    Choice choice;
    std::string folder;
    if (ownRuntimeFolder(runtimeDir)) {
        folder = std::string(runtimeDir) + "/firebird";
    } else {
        const std::string temp = tempDir && tempDir[0] == '/' ? tempDir : "/tmp";
        folder = temp + "/firebird-" + userName;
    }
    if (privateFolder(folder, choice.why))
        choice.folder = folder;
    return choice;
}

std::string Prepare()
{
    static std::once_flag once;
    static std::string inForce;
    std::call_once(once, [] {
        if (const char *set = std::getenv("FIREBIRD_LOCK"); set && *set) {
            inForce = set;
            return;
        }
        if (!configuredSuperMode())
            return;
        const Choice choice = OwnFolder(std::getenv("XDG_RUNTIME_DIR"), std::getenv("TMPDIR"), userName());
        if (choice.folder.empty()) {
            std::fprintf(stderr, "The database engine keeps its default lock folder: %s\n", choice.why.c_str());
            return;
        }
        setenv("FIREBIRD_LOCK", choice.folder.c_str(), 1);
        inForce = choice.folder;
    });
    return inForce;
}

}   // namespace EngineLockFolder
