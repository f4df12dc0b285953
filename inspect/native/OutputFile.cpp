#include "inspect/OutputFile.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

std::atomic<bool> s_interrupted { false };

void OnInterrupt(int) { s_interrupted = true; }

} // namespace

void WatchForInterrupt()
{
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
}

bool WasInterrupted() { return s_interrupted; }

void PauseForTests()
{
    const char* point = std::getenv("RAMULET_TEST_PAUSE");
    const char* signal = std::getenv("RAMULET_TEST_PAUSE_FILE");
    if (!point || std::strcmp(point, "output") != 0 || !signal)
        return;
    const int fd = open(signal, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd >= 0)
        close(fd);
    for (int waited = 0; waited < 60000 && !s_interrupted; waited += 10)
        usleep(10000);
}
