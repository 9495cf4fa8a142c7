/*
 * Checks when HvAccessibilityLoader::isWanted says yes. The answer depends on
 * HALVANE_ACCESSIBILITY, on AT_SPI_BUS_ADDRESS and on a socket at-spi/bus_N in the runtime folder,
 * N being the display's number. The fixture points XDG_RUNTIME_DIR at a temporary folder, sets the
 * display to :97 and unsets the other two variables, so that the desktop the tests run on can't
 * change the outcome. Each test then adds a socket or scoped variables on top, and the destructor
 * closes the socket and removes the folder.
 */
#include "support/HvScopedEnvironment.h"
#include "widget/HvAccessibilityLoader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using hvtest::HvScopedEnvironment;

// A runtime folder of its own, where a bus launcher's socket may be made.
class AccessibilityBusLookup : public testing::Test
{
protected:
    AccessibilityBusLookup()
        : m_folder(std::filesystem::temp_directory_path() / ("hv-a11y-" + std::to_string(getpid())))
        , m_runtime("XDG_RUNTIME_DIR", m_folder.c_str())
    {
        std::filesystem::create_directories(m_folder / "at-spi");
    }
    ~AccessibilityBusLookup() override
    {
        if (m_socket >= 0)
            close(m_socket);
        std::filesystem::remove_all(m_folder);
    }

    void listenAt(const std::filesystem::path &path)
    {
        m_socket = socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(m_socket, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // copy() adds no terminator; the zeroed address and the byte left free at the end supply
        // it.
        path.string().copy(address.sun_path, sizeof(address.sun_path) - 1);
        ASSERT_EQ(bind(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
    }

    // Declared before m_runtime, because members are initialised in this order and m_runtime takes
    // its value from the folder's path.
    std::filesystem::path m_folder;
    HvScopedEnvironment m_runtime;
    HvScopedEnvironment m_display{"DISPLAY", ":97"};
    HvScopedEnvironment m_address{"AT_SPI_BUS_ADDRESS", nullptr};
    HvScopedEnvironment m_choice{"HALVANE_ACCESSIBILITY", nullptr};
    int m_socket = -1;
};

TEST_F(AccessibilityBusLookup, NoBusMeansNoBridge)
{
    EXPECT_FALSE(HvAccessibilityLoader::isWanted(nullptr));
    // A file of the socket's name that is no socket is not a launcher.
    std::system(("touch " + (m_folder / "at-spi/bus_97").string()).c_str());
    EXPECT_FALSE(HvAccessibilityLoader::isWanted(nullptr));
}

TEST_F(AccessibilityBusLookup, TheLauncherSocketOfTheDisplayAnnouncesTheBus)
{
    listenAt(m_folder / "at-spi/bus_97");
    EXPECT_TRUE(HvAccessibilityLoader::isWanted(nullptr));
    // Another display's launcher is not this one's.
    HvScopedEnvironment other("DISPLAY", ":96.0");
    EXPECT_FALSE(HvAccessibilityLoader::isWanted(nullptr));
}

TEST_F(AccessibilityBusLookup, TheEnvironmentDecidesFirst)
{
    struct Case
    {
        const char *address;
        const char *choice;
        bool wanted;
    };
    // A choice of "0" beats an address and "1" needs none, while "yes" decides nothing and leaves
    // it to the lookup, which finds no bus here. An empty address counts as none.
    const Case cases[] = {
        {"unix:path=/nowhere", nullptr, true},
        {"", nullptr, false},
        {"unix:path=/nowhere", "0", false},
        {nullptr, "1", true},
        {nullptr, "yes", false},
    };
    for (const Case &c : cases) {
        HvScopedEnvironment address("AT_SPI_BUS_ADDRESS", c.address);
        HvScopedEnvironment choice("HALVANE_ACCESSIBILITY", c.choice);
        EXPECT_EQ(HvAccessibilityLoader::isWanted(nullptr), c.wanted)
            << "address " << (c.address ? c.address : "(unset)") << ", choice "
            << (c.choice ? c.choice : "(unset)");
    }
}

TEST_F(AccessibilityBusLookup, NothingStartsWithoutAWindowOrAQueue)
{
    HvScopedEnvironment choice("HALVANE_ACCESSIBILITY", "1");
    EXPECT_EQ(HvAccessibilityLoader::startIfWanted(nullptr, nullptr), nullptr);
}

} // namespace
