// The save checks of the print options tab.
#pragma once
#include <optional>
#include <string>

// The choices of the print options tab that its save checks judge.
struct TPrintOptions {
    std::string temperature; // the sender's default temperature code
    std::string paperKind;   // the paper.ini value of the chosen default paper
    bool directPrint = false;
    std::string printerName;
};

// Why the print options cannot be saved; the first failed check wins.
struct TPrintOptionsFault {
    std::string text;
    bool isError = false; // an error box; otherwise a warning
};

// Nothing when the options may be saved.
std::optional<TPrintOptionsFault> PrintOptionsFault(const TPrintOptions &options);

// The tally-order mode that the ticked radio stands for ("0" off to "3" the
// user's own order); empty when none is ticked (index -1).
std::string TallyModeOfIndex(int index);
