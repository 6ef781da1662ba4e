#pragma once
// The main window with the gateway stand-in, set up as the entry commands
// need it: the account known to the gateway and the sender filled in.
#include "EntryTestKit.h"
#include "test_show_fixture.h"

class EntryWindowFixture : public GatewayWindowFixture {
protected:
    void SetUp() override
    {
        GatewayWindowFixture::SetUp();
        MatchGatewayAccounts(entrytest::kAccount);
        SetMainIni("current", "sender_name", "寄件商店");
        SetMainIni("current", "sender_address", "台北市大安區復興南路一段1號");
        SetMainIni("current", "sender_phone", "02-87654321");
    }
};
