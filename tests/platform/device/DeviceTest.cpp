/*
 * Checks the static Device calls and the DeviceServices object behind them: opening addresses,
 * choosing and creating the data folder, reachability, vibration and swapping the services. Tests
 * on the DeviceTest fixture install a counting fake through Device::Use and keep a raw pointer to
 * it, so what goes in through Device can be read back from the object that received it. The opener
 * and path order tests use DeviceServices without the facade. Failures are read from the log, and
 * since draining empties it, a check sees just the lines written after the previous drain.
 */
#include "platform/device/Device.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include "platform/Engine.h"
#include "platform/device/DeviceTestSupport.h"
#include "platform/device/FileSystem.h"

namespace {

using namespace devicetest;
using platform::DataPathSources;
using platform::Device;
using platform::DeviceServices;
using platform::FileSystem;
using platform::Log;
using platform::NetworkReachability;

// Counts the launches instead of starting a program.
class CountingServices : public DeviceServices {
public:
    std::vector<std::string> launched;

protected:
    // Returning true reports a successful launch, so OpenURL can succeed with headless off and no
    // process is started.
    bool LaunchOpener(const std::string& url) override {
        launched.push_back(url);
        return true;
    }
};

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // Copies the old value before the change, because setenv may invalidate the pointer getenv
    // returned. A null value removes the variable for the test.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        // An empty old_ means the variable was not set before, which differs from set to an empty
        // string, so it is removed again.
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Just the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

class DeviceTest : public QuietLogTest {
protected:
    void SetUp() override {
        QuietLogTest::SetUp();
        auto s = std::make_unique<CountingServices>();
        // The raw pointer must be taken before the move, which leaves s empty.
        services = s.get();
        Device::Use(std::move(s));
    }
    void TearDown() override {
        // Installs plain services again, so the fake and switches such as headless do not carry
        // over into the next test.
        Device::Use(std::make_unique<DeviceServices>());
        QuietLogTest::TearDown();
    }
    CountingServices* services = nullptr;
};

TEST_F(DeviceTest, OpenUrlRefusesAnythingButWebAddresses) {
    // Covers a missing scheme, schemes other than http and https, a web scheme without a host, a
    // space or line break inside the address, and a leading dash that a program could read as an
    // option.
    const char* refused[] = {
        "",
        "example.com",
        "ftp://example.com/file",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "mailto:someone@example.com",
        "http://",
        "https:///no-host",
        "http://exa mple.com",
        "https://example.com/\nrm -rf",
        "-https://example.com",
    };
    for (const char* url : refused) {
        EXPECT_FALSE(Device::OpenURL(url)) << url;
        // Draining inside the loop ties the "refused" line to this address; a line left by an
        // earlier one cannot satisfy the check.
        auto errors = DrainErrors();
        EXPECT_TRUE(AnyContains(errors, "refused")) << url;
    }
    EXPECT_EQ(Device::lastOpenedURL(), "");
    EXPECT_TRUE(services->launched.empty());
    EXPECT_EQ(services->openedURLCount(), 0);
}

TEST_F(DeviceTest, HeadlessOpenUrlOnlyRecords) {
    ASSERT_TRUE(Device::headless());  // the default outside a desktop front-end
    // The scheme is matched without regard to case, and the address is recorded exactly as given,
    // not lowercased.
    const char* accepted[] = {"http://example.com", "https://example.com/store?id=1&x=%20#top", "HTTPS://EXAMPLE.COM/"};
    for (const char* url : accepted) {
        EXPECT_TRUE(Device::OpenURL(url)) << url;
        EXPECT_EQ(Device::lastOpenedURL(), url);
    }
    EXPECT_TRUE(services->launched.empty());
    EXPECT_EQ(services->openedURLCount(), 3);
    EXPECT_TRUE(DrainErrors().empty());

    Device::SetHeadless(false);
    EXPECT_TRUE(Device::OpenURL("https://example.com/a"));
    // The list holds one address because the three headless calls were recorded without reaching
    // LaunchOpener.
    EXPECT_EQ(services->launched, (std::vector<std::string>{"https://example.com/a"}));
}

// The desktop path for real: the opener is a script that writes down how many arguments it got
// and the first one. Shell characters in the address must reach it untouched, as one argument.
TEST(DeviceOpenerTest, StartsTheOpenerWithTheAddressAsOneArgument) {
    Log::SetEcho(false);
    TempFolder dir;
    std::string out = dir.File("seen.txt");
    std::string script = dir.File("opener.sh");
    // The script writes to a .tmp name and renames it at the end, so the wait below cannot find
    // the output half written.
    ASSERT_TRUE(FileSystem::WriteText(script, "#!/bin/sh\nprintf '%s\\n%s\\n' \"$#\" \"$1\" > \"$STACKFRONT_TEST_OPENER_OUT.tmp\"\n"
                                              "mv \"$STACKFRONT_TEST_OPENER_OUT.tmp\" \"$STACKFRONT_TEST_OPENER_OUT\"\n"));
    ASSERT_EQ(chmod(script.c_str(), 0755), 0);
    // Must be set before OpenURL, since the script inherits its environment when it starts.
    ScopedEnv env("STACKFRONT_TEST_OPENER_OUT", out.c_str());

    DeviceServices services;
    services.SetHeadless(false);
    services.SetOpener(script);
    const std::string url = "https://example.com/a;b$(touch${IFS}x)'q'&c=`id`|d*>y";
    ASSERT_TRUE(services.OpenURL(url));
    EXPECT_EQ(services.lastOpenedURL(), url);

    // The script runs on its own after OpenURL returns, so its output is awaited for up to 500 *
    // 10 ms = 5 s.
    for (int i = 0; i < 500 && !FileSystem::Exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(FileSystem::ReadText(out).value_or("(opener never ran)"), "1\n" + url + "\n");

    services.SetOpener("stackfront-no-such-opener");
    // Empties the log first, so the program name found below comes from the failed start.
    Log::Drain();
    EXPECT_FALSE(services.OpenURL("https://example.com"));
    EXPECT_TRUE(AnyContains(DrainErrors(), "stackfront-no-such-opener"));
    Log::SetEcho(true);
}

TEST(DeviceDataPathTest, SourcesApplyInOrder) {
    struct Case {
        DataPathSources in;
        std::string expected;
    };
    // The command line and the program's own variable are taken as they are, even when relative,
    // as "rel/cli" shows. The XDG folder gets "/stackfront" appended and the home folder
    // "/.local/share/stackfront". With no source at all the result is empty.
    const Case cases[] = {
        {{"/cli", "/env", "/xdg", "/home/u"}, "/cli"},
        {{"", "/env", "/xdg", "/home/u"}, "/env"},
        {{"", "", "/xdg", "/home/u"}, "/xdg/stackfront"},
        {{"", "", "relative/xdg", "/home/u"}, "/home/u/.local/share/stackfront"},  // XDG paths must be absolute
        {{"", "", "", "/home/u"}, "/home/u/.local/share/stackfront"},
        {{"", "", "", ""}, ""},
        {{"rel/cli", "/env", "", ""}, "rel/cli"},
    };
    for (auto& c : cases)
        EXPECT_EQ(DeviceServices::ResolveDataPath(c.in), c.expected)
            << c.in.commandLine << "|" << c.in.dataDirEnv << "|" << c.in.xdgDataHome << "|" << c.in.home;
}

TEST_F(DeviceTest, DataFolderFollowsEnvironmentAndOverrideAndIsCreated) {
    TempFolder dir;
    // Points HOME into the temporary folder and unsets the other two, so the real environment
    // cannot affect the result and nothing is created in the user's home.
    ScopedEnv home("HOME", dir.File("home").c_str());
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv own("STACKFRONT_DATA_DIR", nullptr);

    std::string expected = dir.File("home/.local/share/stackfront");
    EXPECT_FALSE(FileSystem::Exists(expected));
    // Asking for the path is what creates the folder; the line before shows it was not there yet.
    EXPECT_EQ(Device::persistentDataPath(), expected);
    EXPECT_TRUE(std::filesystem::is_directory(expected));

    {
        // Each source is added while the weaker ones stay set, so each step shows that the new one
        // wins and that the environment is read again on each call.
        ScopedEnv xdgSet("XDG_DATA_HOME", dir.File("xdg").c_str());
        EXPECT_EQ(Device::persistentDataPath(), dir.File("xdg/stackfront"));
        ScopedEnv ownSet("STACKFRONT_DATA_DIR", dir.File("env").c_str());
        EXPECT_EQ(Device::persistentDataPath(), dir.File("env"));
        Device::SetPersistentDataPath(dir.File("explicit/data"));
        EXPECT_EQ(Device::persistentDataPath(), dir.File("explicit/data"));
        EXPECT_TRUE(std::filesystem::is_directory(dir.File("explicit/data")));
    }
    EXPECT_TRUE(DrainErrors().empty());
}

TEST_F(DeviceTest, ReachabilityFollowsTheSwitch) {
    EXPECT_EQ(Device::internetReachability(), NetworkReachability::ReachableViaLocalArea);
    Device::SetNetworkReachable(false);
    EXPECT_EQ(Device::internetReachability(), NetworkReachability::NotReachable);
    Device::SetInternetReachability(NetworkReachability::ReachableViaCarrier);
    EXPECT_EQ(Device::internetReachability(), NetworkReachability::ReachableViaCarrier);
    // Switching the network on again gives the local area, not the carrier value set before.
    Device::SetNetworkReachable(true);
    EXPECT_EQ(Device::internetReachability(), NetworkReachability::ReachableViaLocalArea);
}

TEST_F(DeviceTest, VibrationIsCountedWithItsTime) {
    platform::Engine engine;
    EXPECT_EQ(Device::vibrationCount(), 0);
    // Five ticks make 1.25 s and the sixth 1.5 s, the time of the second vibration. 0.25 is exact
    // in binary, so the sum has no rounding error.
    for (int i = 0; i < 5; ++i) engine.Tick(0.25f);
    Device::Vibrate();
    engine.Tick(0.25f);
    Device::Vibrate();
    EXPECT_EQ(Device::vibrationCount(), 2);
    EXPECT_DOUBLE_EQ(Device::lastVibrationTime(), 1.5);
}

TEST_F(DeviceTest, UseRefusesNull) {
    Device::Use(nullptr);
    EXPECT_TRUE(AnyContains(DrainErrors(), "Device.Use"));
    // The fixture's object is still installed, so a refused null leaves Device usable.
    EXPECT_EQ(&Device::Services(), services);
}

}  // namespace
