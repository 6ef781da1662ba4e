// Facts about the computer: process ids, computer name, system page lines, machine id.
#pragma once
#include "platform/SystemFacts.h"
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the program tells about the computer it runs on: the process id of
// its log lines, the computer name of its waybills, the system page's lines
// and the identifier reported to the gateway. Nothing is remembered.

// The id of the last running process (in ascending id order) whose
// executable file name equals name, letter case ignored; 0 when none.
std::uint32_t FindProcessId(std::string_view name);
// The host name, at most 15 characters; empty when it cannot be read.
std::string GetComputerNameText();

// Each Add* appends to the list; AddMemoryStatusLines clears it first.
void AddMemoryStatusLines(std::vector<std::string> &list);
void AddUserLines(std::vector<std::string> &list);
void AddOsVersionLines(std::vector<std::string> &list);
void AddMacAddressLines(std::vector<std::string> &list);
// "pellix-" and the twelve hexadecimal digits of the last adapter by name;
// empty when there is none.
std::string GetMachineId();

// The same from facts already read.
std::uint32_t FindProcessId(std::string_view name, const std::vector<platform::ProcessEntry> &processes);
void AddMemoryStatusLines(std::vector<std::string> &list, const std::string &computerName,
                          const platform::MemoryFacts &memory);
void AddUserLines(std::vector<std::string> &list, const std::string &domain, const std::string &user);
void AddOsVersionLines(std::vector<std::string> &list, const std::optional<platform::OsFacts> &os);
void AddMacAddressLines(std::vector<std::string> &list, const std::vector<platform::NetAdapter> &adapters);
std::string GetMachineId(const std::vector<platform::NetAdapter> &adapters);
