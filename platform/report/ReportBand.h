// A report band: a strip of a page holding objects; a data band prints once per record.
#pragma once
#include "ReportObject.h"
#include <memory>
#include <string>
#include <vector>

namespace report {

class UserDataSet;

enum class BandKind { ReportTitle, PageHeader, Header, MasterData, Footer, PageFooter, Summary };

// A horizontal strip of a page holding objects; a master data band prints
// once per record of its data set.
struct ReportBand {
    BandKind kind = BandKind::MasterData;
    std::string name;
    double height = 0; // units
    std::string dataSetName;
    UserDataSet *dataSet = nullptr; // not owned
    std::vector<std::unique_ptr<ReportObject>> objects;
};

} // namespace report
