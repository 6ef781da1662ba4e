// The program's string table, looked up by id.
#pragma once
#include <string>

// The program's string table; an unknown id gives an empty text.
std::string LoadStr(int id);
