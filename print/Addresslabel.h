// A print command's paper choice and the label template code it makes.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

class TNameValueList;

// One paper choice of a print command (paper kind, cool, collect) and the
// 8-bit template code it makes: the template's resource id, the paper id a
// waybill stores and the key of its caption in paper.ini [paper_id].
class TAddressLabel {
public:
    TAddressLabel();
    virtual ~TAddressLabel();
    TAddressLabel(const TAddressLabel &) = delete;
    TAddressLabel &operator=(const TAddressLabel &) = delete;

    std::int32_t Kind = 0;
    bool IsCool = false;
    bool IsCollect = false;
    // code=caption lines, copied from paper.ini [paper_id] by the callers.
    const std::unique_ptr<TNameValueList> Texts;

    int GetCode() const;
    std::string GetText() const;
    bool NeedsTrackingNumbers() const;
};
