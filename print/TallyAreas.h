#pragma once
// The tally areas of tallybase.ini, kept in step with the gateway's sub-bases.
class TGatewayLists;
class TIniConfig;

// Lines "area=code|order": the leading all-areas line, then the areas in the
// user's order. Holds references to the gateway lists and the section.
class TTallyAreas {
public:
    TTallyAreas(TGatewayLists &lists, TIniConfig &section);
    TTallyAreas(const TTallyAreas &) = delete;
    TTallyAreas &operator=(const TTallyAreas &) = delete;

    // Takes the gateway's sub-bases in: a renamed area keeps its place, a new
    // one goes last, one no longer listed stays. Nothing changes when the
    // gateway gives no list.
    void MergeSubBases();

private:
    TGatewayLists &m_lists;
    TIniConfig &m_section;
};

// The name of the all-areas line that leads the section.
extern const char *const kAllTallyAreas;
