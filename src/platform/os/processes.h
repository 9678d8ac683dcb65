#pragma once
// Processes and the network state of this machine, as the shell routines need them.

#include <QString>
#include <QStringList>

#include <vector>

namespace zx::os {

struct ProcessInfo {
    long pid = 0;
    QString name;        // the program file's name ("thunderbird")
    QString executable;  // its full path, when readable
};

// The running processes of the current user.
std::vector<ProcessInfo> userProcesses();
// SIGTERM; false when the process is gone or not ours.
bool terminateProcess(long pid);

// True when an interface other than loopback is up and running.
bool networkInterfaceUp();

}  // namespace zx::os
