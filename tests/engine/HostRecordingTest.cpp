// The recording host bridge and message box: every call kept as it was made, answers scripted.
#include "engine/platform/RecordingHostBridge.h"
#include "engine/platform/RecordingMessageBox.h"

#include <gtest/gtest.h>

namespace {

// Class paths in JNI form, with slashes between the packages.
constexpr std::string_view creative = "com/veltaworks/wrapper/CreativeWrapper";
constexpr std::string_view video = "com/veltaworks/wrapper/VideoWrapper";

TEST(RecordingHostBridge, KeepsEachCallWithItsSignatureAndArgument) {
    kit::RecordingHostBridge host;
    EXPECT_TRUE(host.callVoid(creative, "hideBanner"));
    EXPECT_TRUE(host.callVoidString(creative, "logEvent", "SceneMenu"));
    // With nothing scripted a bool call answers false, and it is still recorded, as the count of
    // four below shows.
    EXPECT_FALSE(host.callBool(video, "isVideoAvailable"));
    EXPECT_TRUE(host.callVoidString(video, "playVideo", "1-1"));

    const auto& calls = host.calls();
    // Stops the test here on a wrong count, as the checks below index up to 3.
    ASSERT_EQ(calls.size(), 4u);
    auto expect = [&](size_t i, std::string_view cls, std::string_view method, std::string_view sig,
                      std::string_view arg) {
        EXPECT_EQ(calls[i].classPath, cls) << i;
        EXPECT_EQ(calls[i].method, method) << i;
        EXPECT_EQ(calls[i].signature, sig) << i;
        EXPECT_EQ(calls[i].argument, arg) << i;
    };
    // The signatures are JNI descriptors: V returns nothing, Z returns a boolean, and the String
    // form takes one string. A call without an argument records an empty one.
    expect(0, creative, "hideBanner", "()V", "");
    expect(1, creative, "logEvent", "(Ljava/lang/String;)V", "SceneMenu");
    expect(2, video, "isVideoAvailable", "()Z", "");
    expect(3, video, "playVideo", "(Ljava/lang/String;)V", "1-1");
    EXPECT_EQ(host.count(creative, "logEvent"), 1);
    // The same method name on the other class does not count.
    EXPECT_EQ(host.count(video, "logEvent"), 0);

    host.clearCalls();
    EXPECT_TRUE(host.calls().empty());
}

TEST(RecordingHostBridge, AnswersArePerClassAndMethodWithADefault) {
    kit::RecordingHostBridge host;
    host.setAnswer(video, "isVideoAvailable", true);
    EXPECT_TRUE(host.callBool(video, "isVideoAvailable"));
    // The answer was set for the video class only, so the same method here falls back to the
    // default, still false.
    EXPECT_FALSE(host.callBool(creative, "isVideoAvailable"));
    EXPECT_FALSE(host.callBool(video, "isSomethingElse"));

    host.setDefaultAnswer(true);
    EXPECT_TRUE(host.callBool(creative, "isVideoAvailable"));
    // A scripted false must win over the default, which is now true.
    host.setAnswer(video, "isVideoAvailable", false);
    EXPECT_FALSE(host.callBool(video, "isVideoAvailable"));
    host.clearCalls();
    // The default is still true, so false can only come from the scripted answer.
    EXPECT_FALSE(host.callBool(video, "isVideoAvailable")) << "clearing the calls keeps the script";
}

TEST(RecordingMessageBox, KeepsTextAndTitle) {
    kit::RecordingMessageBox box;
    box.show("Sorry, your coins aren't enough !", "Info");
    box.show("Video is not available", "");
    // Guards the indexing below; messages are kept in the order they were shown.
    ASSERT_EQ(box.messages().size(), 2u);
    EXPECT_EQ(box.messages()[0].text, "Sorry, your coins aren't enough !");
    EXPECT_EQ(box.messages()[0].title, "Info");
    EXPECT_EQ(box.messages()[1].text, "Video is not available");
    box.clear();
    EXPECT_TRUE(box.messages().empty());
}

} // namespace
