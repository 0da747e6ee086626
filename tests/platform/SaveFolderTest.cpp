/*
 * Checks that the save folder comes from the flag when it is given and not empty, then from
 * OSTREVANE_SAVE_DIR, then from SDL's preference folder. One test walks down that order, while
 * scoped guards change the process environment and put it back. XDG_DATA_HOME points at a
 * temporary directory, so the SDL step makes its folder there.
 */
#include "platform/SaveFolder.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

using platform::SaveFolder;
using support::TempDir;

namespace {

/// Sets an environment variable for one scope and puts the old value back.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name))
            _old = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~EnvVar() { _old ? setenv(_name, _old->c_str(), 1) : unsetenv(_name); }

private:
    const char* _name;
    // Empty if the variable was unset, so the destructor unsets it again.
    std::optional<std::string> _old;
};

} // namespace

TEST(SaveFolder, FlagThenEnvironmentThenSdlPreferenceFolder) {
    TempDir xdg;
    EnvVar home("XDG_DATA_HOME", xdg.path().c_str());
    {
        EnvVar env("OSTREVANE_SAVE_DIR", "/from/env");
        EXPECT_EQ(SaveFolder::resolve(std::string("/from/flag")), "/from/flag");
        EXPECT_EQ(SaveFolder::describeSource(std::string("/from/flag")), "--save-dir");
        EXPECT_EQ(SaveFolder::resolve(std::nullopt), "/from/env");
        EXPECT_EQ(SaveFolder::resolve(std::string()), "/from/env") << "an empty flag counts as none";
        EXPECT_EQ(SaveFolder::describeSource(std::nullopt), "OSTREVANE_SAVE_DIR");
    }
    EnvVar none("OSTREVANE_SAVE_DIR", nullptr);
    EXPECT_EQ(SaveFolder::resolve(std::nullopt), xdg.path() / "ostrevane/");
    EXPECT_TRUE(std::filesystem::is_directory(xdg / "ostrevane"));
    EXPECT_EQ(SaveFolder::describeSource(std::nullopt), "SDL");
}
