#pragma once
// An ad request: what a load asks the network for. Built with AdRequest::Builder.

#include <string>
#include <utility>
#include <vector>

namespace furrow {

class AdRequest {
public:
    /// The test-device id that stands for any emulator.
    static constexpr const char* TestDeviceSimulator = "SIMULATOR";

    class Builder {
    public:
        Builder& AddTestDevice(std::string deviceId) {
            testDevices_.push_back(std::move(deviceId));
            return *this;
        }
        Builder& AddKeyword(std::string keyword) {
            keywords_.push_back(std::move(keyword));
            return *this;
        }
        [[nodiscard]] AdRequest Build() const { return AdRequest(testDevices_, keywords_); }

    private:
        std::vector<std::string> testDevices_;
        std::vector<std::string> keywords_;
    };

    AdRequest() = default;

    [[nodiscard]] const std::vector<std::string>& TestDevices() const noexcept { return testDevices_; }
    [[nodiscard]] const std::vector<std::string>& Keywords() const noexcept { return keywords_; }
    /// "", or " (keywords a,b; test devices 2)" for the trace.
    [[nodiscard]] std::string describe() const;

private:
    AdRequest(std::vector<std::string> testDevices, std::vector<std::string> keywords)
        : testDevices_(std::move(testDevices))
        , keywords_(std::move(keywords)) {}

    std::vector<std::string> testDevices_;
    std::vector<std::string> keywords_;
};

} // namespace furrow
