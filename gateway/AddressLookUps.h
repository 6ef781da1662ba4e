// The gateway look-up of one receiver address's route, and the text of a failed look-up.
#pragma once
#include <string>
#include <string_view>

class TKestrinApi;
class TWaybill;

// The status text of a look-up that brought no usable answer, named by its command.
inline std::string LookUpFailureText(std::string_view command)
{
    return "無法取得 kestrin 連線資訊，請聯絡技術人員協助處理 (" + std::string(command) + ")";
}

// Where one address is delivered from: its five-digit code and the delivering
// department, as the gateway answers them (trimmed; empty where it names none).
struct TAddressRoute {
    std::string code;
    std::string deptId;
    std::string deptName;
    std::string closed;
};

// The route of the address (trimmed) for the temperature and the contract
// account; false when the call fails.
bool LookUpAddressRoute(TKestrinApi &client, const std::string &address,
                        const std::string &temperature, const std::string &account,
                        TAddressRoute &route);
// Sets the waybill's receiver code and department keys to the route.
void ApplyAddressRoute(TWaybill &waybill, const TAddressRoute &route);
