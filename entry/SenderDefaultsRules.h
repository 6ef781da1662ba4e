// The rules the sender-defaults sheet's input must keep before it is saved.
#pragma once
#include <string>

// What the sender-defaults sheet holds when it is saved: the texts as typed
// and the codes the shown captions stand for.
struct TSenderDefaultsInput {
    std::string name;
    std::string address;
    std::string mobile;
    std::string phone;
    std::string temperatureCode;
    std::string packageSizeCode;
    // The saved paper kind of the main configuration.
    std::string paperType;
};

// The text of the first rule the input breaks, in the order the rules are
// checked; empty when every rule holds.
std::string SenderDefaultsFault(const TSenderDefaultsInput &input);
