// The desktop message box where no dialog can be shown: the message reaches the log instead.
#include "LogCapture.h"
#include "engine/platform/SdlMessageBox.h"

#include <cstdlib>
#include <gtest/gtest.h>

TEST(SdlMessageBox, WithoutADisplayTheMessageGoesToTheLog) {
    // With no display to talk to, SDL cannot open a dialog (and the test cannot block on one).
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    LogCapture log;
    kit::SdlMessageBox box;
    box.show("Sorry, your coins aren't enough !", "Tumbrelo");
    EXPECT_EQ(log.count("[message] Tumbrelo: Sorry, your coins aren't enough !"), 1) << log.all();
}
