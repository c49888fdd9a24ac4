// The checked-in schema must be the one the program's declarations generate.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// Runs the built program as a child process, so the binary must exist under the build directory
// before this test starts.
TEST(SceneSchema, TheCheckedInSchemaIsTheGeneratedOne) {
    const std::string command = std::string(FURROW_BINARY_DIR) + "/app/furrow schema";
    std::string generated;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[4096];
    // A count of zero ends the loop; appending by count keeps the bytes exactly as they were
    // written.
    while (const std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) {
        generated.append(buffer, n);
    }
    // Waits for the child and checks its status first, so a crashed generator is not mistaken for
    // an outdated schema.
    ASSERT_EQ(pclose(pipe), 0);
    std::ifstream in(std::string(FURROW_SOURCE_DIR) + "/data/scenes/scene.schema.json");
    std::ostringstream checkedIn;
    checkedIn << in.rdbuf();
    // Comparing inside EXPECT_TRUE keeps both full texts out of the failure message.
    EXPECT_TRUE(generated == checkedIn.str())
        << "data/scenes/scene.schema.json is out of date; regenerate it with\n"
           "  build/dev/app/furrow schema > data/scenes/scene.schema.json";
}

} // namespace
