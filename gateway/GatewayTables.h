// The gateway's tables the start-up keeps: product names, special zip codes and days off.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class TGatewayLists;
class TIniConfig;
class TLogger;

// Each table is replaced by the gateway's list; a gateway that gives none
// leaves it as it was. Holds references to the gateway lists and the logger,
// which outlive it.
class TGatewayTables {
public:
    TGatewayTables(TGatewayLists &lists, TLogger &logger, std::uint32_t processId);
    TGatewayTables(const TGatewayTables &) = delete;
    TGatewayTables &operator=(const TGatewayTables &) = delete;

    // "code-name" lines as keys with their code; the current product becomes
    // the "其他" line when it is no longer listed.
    bool LoadProductNames(TIniConfig &productNames, TIniConfig &current);
    bool LoadSpecialZips(TIniConfig &specialZips);
    bool LoadOffDates(std::vector<std::string> &offDates);

private:
    TGatewayLists &m_lists;
    TLogger &m_logger;
    const std::uint32_t m_processId;
};
