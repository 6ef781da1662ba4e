// Where a printed waybill stands in the upload, as its row keeps it in last_error.
#pragma once
#include <string>

enum class UploadState : int {
    // Printed, not sent yet.
    NotSent = 0,
    Sent = 1,
    // The first attempt failed; the upload sends it again.
    WaitingResend = 2,
    // The second attempt failed too; only the failed-upload resend brings it
    // back to waiting.
    ResendFailed = 3,
};

// The state as last_error holds it and the statements spell it: one digit.
inline std::string UploadDigit(UploadState state)
{
    return std::string(1, char('0' + int(state)));
}
