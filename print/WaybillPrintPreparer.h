// A waybill's print keys with the download of its QR image, as every print and export sets them.
#pragma once
#include <string>

struct TConfiguration;
class TWaybill;

// Sets the print keys of a waybill from the code sections of the
// configuration and fetches its QR image from the gateway named in
// kestrin.ini. Holds a reference only: the configuration outlives it.
class TWaybillPrintPreparer {
public:
    // reporting: a report runs, which needs no images. qrFolder ends with
    // a separator.
    TWaybillPrintPreparer(const TConfiguration &config, bool reporting, std::string qrFolder);

    void Prepare(TWaybill &waybill) const;

private:
    void FetchQrImage(const TWaybill &waybill, const std::string &number) const;

    const TConfiguration &m_config;
    const bool m_reporting;
    const std::string m_qrFolder;
};
