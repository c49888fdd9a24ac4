// The scenario-script parser: any text is a script or one line saying where it is not.

#include "Fuzzing.h"

#include "platform/script/Scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    std::string error;
    const auto scenario = furrow::parseScenario(furrow::fuzz::text(data, size), "fuzz.scenario", error);
    if (!scenario) {
        furrow::fuzz::expectOneLine("parseScenario", error);
        if (!error.starts_with("fuzz.scenario:")) {
            furrow::fuzz::fail("parseScenario: the refusal does not name the file", error);
        }
    }
    return 0;
}
