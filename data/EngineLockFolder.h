#pragma once
// The embedded database engine keeps its lock files in one folder, /tmp/firebird by default. The
// account that uses the engine first creates that folder, and every other account of the machine
// then has no access to it and cannot open any database. So each account gets a lock folder of its
// own, named in FIREBIRD_LOCK, where the user has not named one.
//
// That is safe only where the engine runs in Super mode: there the engine locks the database file
// itself, and a second process is refused whatever lock folder it uses. In Classic and SuperClassic
// the processes that share a database must share a lock folder, so the engine's default is kept.
//
// No Qt here: the build's database steps use this through a small tool of their own.
#include <string>

namespace EngineLockFolder {

// Sets FIREBIRD_LOCK to the user's own folder (created with mode 0700) when it is not set and the
// engine's configured ServerMode is Super. Does its work once per process; run it before the first
// attachment and before other threads exist (it changes the environment). Returns the lock folder
// in force, empty when the engine's default is.
std::string Prepare();

// The lock folder for a user: XDG_RUNTIME_DIR/firebird where the runtime folder is the user's own,
// else "firebird-<user>" in the temporary folder (TMPDIR, else /tmp). Creates the folder with mode
// 0700, or makes an existing one of the user's 0700. Empty, with the reason in `why`, when no safe
// folder can be had (the name is taken by another user, or by something other than a folder).
struct Choice {
    std::string folder;
    std::string why;
};
Choice OwnFolder(const char *runtimeDir, const char *tempDir, const std::string &userName);

}   // namespace EngineLockFolder
