#pragma once

#include "browser_host.h"
#include "tour/robot.h"

#include <thread>

namespace demo {

/// Has a robot go through the whole program while this object lives, check each step, and leave pictures in the folder
/// "screenshots" of the product. The tour spans three processes: each plays the act for its number of restarts.
class Tour {
public:
    Tour(BrowserHost& host, int restarts);
    /// The program's message loop must have ended.
    ~Tour();

    /// For a process that ends without a restart, when it has shut everything down.
    static void ReportEnd(int restarts);

private:
    Robot m_oRobot;
    std::thread m_oThread;
};

} // namespace demo
